// Window classes: registered per instance (global classes for every instance), found by name
// without regard to case or by the atom RegisterClass returned.
#include <windows.h>
#include <winplat/strings.h>

#include <mutex>
#include <vector>

#include "control_state.h"
#include "window_table.h"

namespace winplat::user {
namespace {

// Atoms are handed out upward from here and are not reused after UnregisterClassW.
constexpr ATOM kFirstAtom = 0xC000;

struct Registered {
    ATOM atom;
    // Windows made from the class can share this pointer; UnregisterClassW takes a use count above
    // one as windows still alive.
    std::shared_ptr<const WindowClass> windowClass;
};

// Ready before any library's initialisation runs, as the common controls register their
// classes while the library loads.
constinit std::mutex classesMutex;
constinit std::vector<Registered> classes;
constinit ATOM nextAtom = kFirstAtom;

// An integer-resource name is compared with the atom; a string is compared with the class name
// ignoring ASCII case, so "Button" matches "BUTTON".
bool Names(const Registered& r, LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return r.atom == reinterpret_cast<ULONG_PTR>(name);
    return EqualIgnoringAsciiCase<WCHAR>(r.windowClass->name, name);
}

// A class serves the instance that registered it and, with CS_GLOBALCLASS, every instance.
bool Serves(const Registered& r, HINSTANCE instance) {
    return r.windowClass->instance == instance || (r.windowClass->style & CS_GLOBALCLASS);
}

ATOM Register(WindowClass c) {
    // FromRecord turns a null or atom name into an empty one, so it is refused here along with a
    // missing procedure or negative window extra bytes.
    if (!c.procedure || c.name.empty() || c.windowExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(classesMutex);
    // Duplicates are checked only within the same instance: two instances may each register "Foo",
    // and a global class does not block a local one of its name.
    for (const auto& r : classes)
        if (Names(r, c.name.c_str()) && r.windowClass->instance == c.instance) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    // Each registration takes the next atom: the first class gets 0xC000, the next 0xC001.
    ATOM atom = nextAtom++;
    classes.push_back({atom, std::make_shared<const WindowClass>(std::move(c))});
    return atom;
}

WindowClass FromRecord(const WNDCLASSEXW& w, bool ansi) {
    // Class extra bytes, menu name and small icon are not carried into WindowClass.
    return WindowClass{w.lpszClassName && !IS_INTRESOURCE(w.lpszClassName) ? w.lpszClassName : u"",
                       w.hInstance,
                       w.style,
                       w.lpfnWndProc,
                       ansi,
                       w.cbWndExtra,
                       w.hIcon,
                       w.hCursor,
                       w.hbrBackground};
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    // RegisterSystemClasses runs before every lookup, so built-in class names can be found even on
    // the first call.
    RegisterSystemClasses();
    if (name == WC_DIALOG) name = u"#32770";
    std::lock_guard lock(classesMutex);
    std::shared_ptr<const WindowClass> global;
    for (const auto& r : classes) {
        if (!Names(r, name)) continue;
        // A class of the exact instance wins at once; otherwise the last matching class that
        // serves the instance is kept, so a caller's own "Edit" beats a global "Edit".
        if (r.windowClass->instance == instance) return r.windowClass;
        if (Serves(r, instance)) global = r.windowClass;
    }
    return global;
}

}  // namespace winplat::user

using winplat::user::FromRecord;

WINPLAT_API ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpWndClass) {
    if (!lpWndClass || lpWndClass->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return winplat::user::Register(FromRecord(*lpWndClass, false));
}

WINPLAT_API ATOM WINAPI RegisterClassW(const WNDCLASSW* c) {
    if (!c) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The record is widened with no small icon and then handled like an extended registration.
    WNDCLASSEXW w{sizeof(WNDCLASSEXW), c->style,        c->lpfnWndProc,   c->cbClsExtra,
                  c->cbWndExtra,       c->hInstance,    c->hIcon,         c->hCursor,
                  c->hbrBackground,    c->lpszMenuName, c->lpszClassName, nullptr};
    return winplat::user::Register(FromRecord(w, false));
}

WINPLAT_API ATOM WINAPI RegisterClassA(const WNDCLASSA* c) {
    // An atom or null name is refused because the ANSI name must be converted to UTF-16 before
    // registering.
    if (!c || !c->lpszClassName || IS_INTRESOURCE(c->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // w points into name's buffer, so name must live until Register returns; FromRecord copies it
    // into the WindowClass.
    std::u16string name = winplat::FromUtf8(c->lpszClassName);
    WNDCLASSEXW w{sizeof(WNDCLASSEXW), c->style,     c->lpfnWndProc, c->cbClsExtra,
                  c->cbWndExtra,       c->hInstance, c->hIcon,       c->hCursor,
                  c->hbrBackground,    nullptr,      name.c_str(),   nullptr};
    return winplat::user::Register(FromRecord(w, true));
}

WINPLAT_API BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
    using namespace winplat::user;
    std::lock_guard lock(classesMutex);
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        // Only the registering instance can unregister a class; CS_GLOBALCLASS does not widen this
        // match.
        if (!Names(*it, lpClassName) || it->windowClass->instance != hInstance) continue;
        if (it->windowClass.use_count() > 1) {  // windows of the class still hold it
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        classes.erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

WINPLAT_API BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass,
                                        LPWNDCLASSEXW lpwcx) {
    auto c = winplat::user::FindClass(lpszClass, hInstance);
    // A null output record also reports ERROR_CLASS_DOES_NOT_EXIST; on success class extra bytes,
    // menu name and small icon come back zero or null, and the class name is the caller's own
    // pointer.
    if (!c || !lpwcx) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *lpwcx = WNDCLASSEXW{sizeof(WNDCLASSEXW), c->style,    c->procedure, 0,
                         c->windowExtra,      c->instance, c->icon,      c->cursor,
                         c->background,       nullptr,     lpszClass,    nullptr};
    return TRUE;
}
