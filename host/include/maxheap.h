// Stand-in for the host's heap operators: plug-in classes that the host may
// free are allocated and freed through the host's own heap.
#pragma once

#include "maxtypes.h"

#include <cstddef>

class HOSTAPI MaxHeapOperators {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer);
    static void* operator new[](std::size_t size);
    static void operator delete[](void* pointer);
};
