// Stand-in for the host's animatable and reference classes.
#pragma once

#include "maxtypes.h"

class IParamBlock2;

class HOSTAPI Animatable {
public:
    Animatable();
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;
    virtual ~Animatable();

    virtual void GetClassName(MSTR& s, bool localized = true) const;
    virtual Class_ID ClassID();
    virtual SClass_ID SuperClassID();
    virtual int NumSubs();
    virtual Animatable* SubAnim(int i);
    virtual int NumParamBlocks();
    virtual IParamBlock2* GetParamBlock(int i);

    static AnimHandle GetHandleByAnim(Animatable* anim);
    static Animatable* GetAnimByHandle(AnimHandle handle);
};

class HOSTAPI ReferenceMaker : public Animatable {
public:
    // Frees an object the plug-in was handed to own (a converted mesh, say).
    void DeleteMe();
    virtual int NumRefs();
    virtual class ReferenceTarget* GetReference(int i);
};

class HOSTAPI ReferenceTarget : public ReferenceMaker {};
typedef ReferenceTarget* RefTargetHandle;
