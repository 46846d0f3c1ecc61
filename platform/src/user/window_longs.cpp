// Window longs: the window's own fields at negative indexes, its extra bytes (where a dialog
// keeps DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER) at offsets from 0.
#include <windows.h>

#include <cstring>

#include "window_table.h"

namespace winplat::user {
namespace {

// Reads or writes `size` bytes of a window long; with `write`, stores `value` and returns the
// previous one.
LONG_PTR Access(HWND handle, int index, size_t size, bool write, LONG_PTR value, bool ansi) {
    // The lock is held through the read and the write, so a read-and-replace is one step for other
    // threads.
    auto lock = LockWindows();
    Window* w = FindWindowLocked(handle);
    // An unknown handle answers 0.
    if (!w) return 0;
    // Returns the slot's old value and stores the new one converted to the slot's own type.
    auto field = [&](auto& slot) -> LONG_PTR {
        LONG_PTR previous = static_cast<LONG_PTR>(slot);
        if (write) slot = static_cast<std::remove_reference_t<decltype(slot)>>(value);
        return previous;
    };
    switch (index) {
        // A new procedure also records whether the A or the W setter stored it.
        case GWLP_WNDPROC: {
            LONG_PTR previous = reinterpret_cast<LONG_PTR>(w->procedure);
            if (write) {
                w->procedure = reinterpret_cast<WNDPROC>(value);
                w->ansi = ansi;
            }
            return previous;
        }
        case GWLP_HINSTANCE: {
            LONG_PTR previous = reinterpret_cast<LONG_PTR>(w->instance);
            if (write) w->instance = reinterpret_cast<HINSTANCE>(value);
            return previous;
        }
        case GWLP_HWNDPARENT: {
            // Reads the parent of a child window and the owner of any other window. A write
            // changes only the owner, and only of a window without a parent.
            LONG_PTR previous = reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
            if (write && !w->parent) w->owner = reinterpret_cast<HWND>(value);
            return previous;
        }
        case GWLP_ID:
            return field(w->id);
        // Styles are cut to 32 bits even through the LONG_PTR calls.
        case GWL_STYLE:
            return static_cast<LONG>(field(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG>(field(w->exStyle));
        case GWLP_USERDATA:
            return field(w->userData);
        default:
            break;
    }
    // Any other index is an offset into the extra bytes, and the whole access must lie inside
    // them. With 8 extra bytes, offset 4 fits a LONG (4 + 4 = 8) but not an 8-byte LONG_PTR (4 + 8
    // = 12). Negative indexes not handled above fail here.
    if (index < 0 || static_cast<size_t>(index) + size > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR previous = 0;
    BYTE* slot = w->extra.data() + index;
    // A LONG access touches only 4 bytes, and the old value is sign-extended. memcpy allows
    // offsets that are not aligned.
    if (size == sizeof(LONG)) {
        LONG narrow;
        std::memcpy(&narrow, slot, sizeof narrow);
        previous = narrow;
        narrow = static_cast<LONG>(value);
        if (write) std::memcpy(slot, &narrow, sizeof narrow);
    } else {
        std::memcpy(&previous, slot, sizeof previous);
        if (write) std::memcpy(slot, &value, sizeof value);
    }
    return previous;
}

}  // namespace
}  // namespace winplat::user

using winplat::user::Access;

// The A and W reads give the same result; the flag matters only when a procedure is written.
WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
    return Access(hWnd, nIndex, sizeof(LONG_PTR), false, 0, false);
}

WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) {
    return Access(hWnd, nIndex, sizeof(LONG_PTR), false, 0, true);
}

WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    SetLastError(0);  // a previous value of 0 is told from a failure by the error
    return Access(hWnd, nIndex, sizeof(LONG_PTR), true, dwNewLong, false);
}

WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    SetLastError(0);
    return Access(hWnd, nIndex, sizeof(LONG_PTR), true, dwNewLong, true);
}

WINPLAT_API LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
    return static_cast<LONG>(Access(hWnd, nIndex, sizeof(LONG), false, 0, false));
}

WINPLAT_API LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    SetLastError(0);
    return static_cast<LONG>(Access(hWnd, nIndex, sizeof(LONG), true, dwNewLong, false));
}

// The id field of the window; 0 for an unknown handle.
WINPLAT_API int WINAPI GetDlgCtrlID(HWND hWnd) {
    return static_cast<int>(GetWindowLongPtrW(hWnd, GWLP_ID));
}
