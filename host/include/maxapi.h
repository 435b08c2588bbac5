// Stand-in for the host's core interface.
#pragma once

#include "maxtypes.h"

class INode;
class LogSys;
class ILayerManager;
class Texmap;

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
    // The host's log; never null.
    virtual LogSys* Log();
    // Exports the scene to `name` with the exporter that `exporterID` names, or,
    // without one, the exporter registered for the name's extension. Non-zero
    // when the exporter reported success.
    virtual int ExportToFile(const MCHAR* name, BOOL suppressPrompts = FALSE, DWORD options = 0,
                             Class_ID* exporterID = nullptr);
    // The host's "save changes?" prompt: TRUE when the caller may go on.
    virtual BOOL CheckForSave();
    // Opens a scene file in place of the current one.
    virtual int LoadFromFile(const MCHAR* name, BOOL refresh = TRUE);
    // The environment map (may be null) and the switch for rendering it.
    virtual Texmap* GetEnvironmentMap();
    virtual BOOL GetUseEnvironmentMap();
    // The background colour at `t` (components normally 0 to 1); narrows `valid`.
    virtual Point3 GetBackGround(TimeValue t, Interval& valid);
};

class HOSTAPI Interface13 : public Interface {
public:
    // Null when the host offers no layer manager.
    virtual ILayerManager* GetLayerManager();
};

// The scene's time configuration: ticks in one frame, whole frames per second.
HOSTAPI int GetTicksPerFrame();
HOSTAPI int GetFrameRate();

HOSTAPI Interface* GetCOREInterface();
HOSTAPI Interface13* GetCOREInterface13();
