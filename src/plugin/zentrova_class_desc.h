// The one class the plug-in file offers: the utility "Zentrova Platform" in
// the category "Ostravel".
#pragma once

#include <max.h>

namespace zv {

class ZentrovaClassDesc : public ClassDesc2 {
public:
    int IsPublic() override;
    void* Create(BOOL loading = FALSE) override;
    const MCHAR* ClassName() override;
    const MCHAR* NonLocalizedClassName() override;
    const MCHAR* InternalName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const MCHAR* Category() override;
    HINSTANCE HInstance() override;
};

// The static descriptor that LibClassDesc(0) answers.
ZentrovaClassDesc* TheClassDesc();

// The static utility object that Create answers; never allocated or freed.
UtilityObj* TheUtility();

}  // namespace zv
