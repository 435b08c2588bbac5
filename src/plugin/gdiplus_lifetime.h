// GDI+ runs while the host has the plug-in initialised: the panel's banner
// is decoded with it.
#pragma once

namespace zv {

// Starts GDI+ (version 1); a failure leaves it stopped and is not reported.
void StartGdiplus();

// Deletes the banner bitmap, then stops GDI+ when it runs. A second call does nothing.
void StopGdiplus();

}  // namespace zv
