// The control interface's look at the application side's fonts.
#include <winplat/control/gdi.h>

#include "fonts.h"
#include "objects.h"

namespace winplat::control {

std::string FontFamily(HFONT font) {
    std::optional<gdi::FontObject> f = gdi::FindFont(font);
    return f ? gdi::ResolvedFamily(f->logfont) : std::string();
}

}  // namespace winplat::control
