/*
 * Describes the plug-in's single utility class to the host: fixed names, a fixed class id, and
 * creation that hands back one static utility object.
 */
#include "plugin/zentrova_class_desc.h"

#include "plugin/module_state.h"

namespace zv {

namespace {
ZentrovaClassDesc classDesc;
}  // namespace

int ZentrovaClassDesc::IsPublic() { return 1; }

// Every Create returns the same static object, whatever the loading flag; its DeleteThis frees
// nothing.
void* ZentrovaClassDesc::Create(BOOL) { return TheUtility(); }

const MCHAR* ZentrovaClassDesc::ClassName() { return L"Zentrova Platform"; }

const MCHAR* ZentrovaClassDesc::NonLocalizedClassName() { return L"Zentrova Platform"; }

const MCHAR* ZentrovaClassDesc::InternalName() { return L"ZentrovaPlatform"; }

SClass_ID ZentrovaClassDesc::SuperClassID() { return UTILITY_CLASS_ID; }

Class_ID ZentrovaClassDesc::ClassID() { return Class_ID(0x7f3a1c9e, 0x4b2d6e11); }

const MCHAR* ZentrovaClassDesc::Category() { return L"Ostravel"; }

HINSTANCE ZentrovaClassDesc::HInstance() { return ModuleInstance(); }

ZentrovaClassDesc* TheClassDesc() { return &classDesc; }

}  // namespace zv
