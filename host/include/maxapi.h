// Stand-in for the host's core interface.
#pragma once

#include "maxtypes.h"

class INode;

class HOSTAPI Interface {
public:
    virtual ~Interface() = default;
    virtual TimeValue GetTime();
    virtual void SetTime(TimeValue t, BOOL redraw = TRUE);
    virtual Interval GetAnimRange();
    virtual INode* GetRootNode();
    virtual HWND GetMAXHWnd();
    virtual const MSTR& GetCurFilePath();
    virtual const MSTR& GetCurFileName();
    virtual const MCHAR* GetDir(int which);
};

class HOSTAPI Interface13 : public Interface {};

HOSTAPI Interface* GetCOREInterface();
HOSTAPI Interface13* GetCOREInterface13();
