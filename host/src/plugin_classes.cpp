// The plug-in base classes that the host defines out of line, and its heap.
#include <iparamb2.h>
#include <utilapi.h>

#include <cstdlib>
#include <new>

void* MaxHeapOperators::operator new(std::size_t size)
{
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void MaxHeapOperators::operator delete(void* pointer) { std::free(pointer); }

void* MaxHeapOperators::operator new[](std::size_t size) { return operator new(size); }

void MaxHeapOperators::operator delete[](void* pointer) { operator delete(pointer); }

ClassDesc::~ClassDesc() = default;
ClassDesc2::ClassDesc2() = default;
ClassDesc2::~ClassDesc2() = default;
IUtil::~IUtil() = default;
UtilityObj::~UtilityObj() = default;
