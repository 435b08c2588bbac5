// The confirmed, permanent geometry bake of Export && Send.
#pragma once

namespace zv {

// Ungroups every group, then collapses every geometry object to an editable
// poly with its transform reset. Undo is off; a script error is shown by the host.
void RunBakeGeometryScript();

}  // namespace zv
