// The utility object: the host's begin-edit opens the panel, end-edit closes it.
#include "panel/panel_window.h"
#include "plugin/module_state.h"
#include "plugin/zentrova_class_desc.h"

namespace zv {

namespace {

class ZentrovaUtility : public UtilityObj {
public:
    void BeginEditParams(Interface*, IUtil*) override
    {
        Interface* core = GetCOREInterface();
        OpenPanel(ModuleInstance(), core ? core->GetMAXHWnd() : nullptr);
    }

    void EndEditParams(Interface*, IUtil*) override { ClosePanel(); }

    // The object is static: nothing to free.
    void DeleteThis() override {}
};

ZentrovaUtility utility;

}  // namespace

UtilityObj* TheUtility() { return &utility; }

}  // namespace zv
