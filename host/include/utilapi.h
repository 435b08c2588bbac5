// Stand-in for the host's utility plug-ins: objects the host's utility panel
// starts and ends.
#pragma once

#include "maxheap.h"

class Interface;

class HOSTAPI IUtil : public MaxHeapOperators {
public:
    virtual ~IUtil();
    virtual void CloseUtility() = 0;
};

class HOSTAPI UtilityObj : public MaxHeapOperators {
public:
    virtual ~UtilityObj();
    virtual void BeginEditParams(Interface* ip, IUtil* iu) = 0;
    virtual void EndEditParams(Interface* ip, IUtil* iu) = 0;
    virtual void SelectionSetChanged(Interface* ip, IUtil* iu) {}
    virtual void DeleteThis() = 0;
    virtual void SetStartupParam(MSTR param) {}
};
