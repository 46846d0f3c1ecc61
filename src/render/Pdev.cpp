/*
 * Checks device records by their leading mark, their size field and their trailing mark, and turns
 * the handles GDI passes in into PDEV pointers.
 */
#include "Pdev.h"

#include <cstring>

namespace render {

BOOL IsValidPdev(const void* pdev) {
    if (!pdev) return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(pdev);
    WORD mark = 0;
    DWORD size = 0;
    // Fields are read by memcpy at fixed offsets, so nothing is read through a PDEV before the
    // marks and the size have matched.
    std::memcpy(&mark, bytes, sizeof mark);
    if (mark != kPdevMark) return FALSE;
    std::memcpy(&size, bytes + offsetof(PDEV, size), sizeof size);
    if (size != sizeof(PDEV)) return FALSE;
    // The trailing mark sits at sizeof(PDEV) - 2, where the static_assert in Pdev.h pins it.
    std::memcpy(&mark, bytes + sizeof(PDEV) - 2, sizeof mark);
    return mark == kPdevMark;
}

PDEV* CheckedPdev(DHPDEV dhpdev) {
    PDEV* pdev = reinterpret_cast<PDEV*>(dhpdev);
    if (IsValidPdev(pdev)) return pdev;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Does no check; callers that need a valid record use CheckedPdev.
PDEV* PdevOfSurface(const SURFOBJ* surface) {
    return surface ? reinterpret_cast<PDEV*>(surface->dhpdev) : nullptr;
}

}  // namespace render
