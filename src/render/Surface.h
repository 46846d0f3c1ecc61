// The device surface GDI draws on, the band bitmap behind it and the work buffers.
#pragma once

#include "Pdev.h"

namespace render {

// The hooks of the device surface: every drawing operation except synchronisation.
inline constexpr FLONG kDeviceSurfaceHooks =
    HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_PLGBLT | HOOK_TEXTOUT | HOOK_PAINT | HOOK_STROKEPATH |
    HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | HOOK_LINETO | HOOK_COPYBITS | HOOK_STRETCHBLTROP |
    HOOK_TRANSPARENTBLT | HOOK_ALPHABLEND | HOOK_GRADIENTFILL;
static_assert(kDeviceSurfaceHooks == 0x3A5FF);

// Whitens the band bitmap.
void EraseBand(PDEV& pdev);

// Releases the surfaces and buffers; each handle is cleared, so a second call releases nothing.
void FreeSurfaceResources(PDEV& pdev);

}  // namespace render
