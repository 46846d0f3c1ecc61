// Message boxes and beeps: recorded and answered by the test's script; nothing is shown and
// nothing waits, so a box on a worker thread never holds up the thread that runs the dialogs.
#include <windows.h>
#include <winplat/strings.h>

#include "scripted/scripted.h"

namespace winplat::user {
namespace {

// The record of a message box; a box always waits for its answer.
control::ShownMessage BoxMessage(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    control::ShownMessage m{};
    m.road = control::MessageRoad::kMessageBox;
    m.owner = owner;
    m.session = 0;
    m.caption = caption ? caption : u"Error";  // Windows' caption when none is given
    m.text = text ? text : u"";
    m.style = style;
    m.wait = true;
    return m;
}

}  // namespace
}  // namespace winplat::user

WINPLAT_API int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    return winplat::scripted::ShowMessage(
        winplat::user::BoxMessage(hWnd, lpText, lpCaption, uType));
}

WINPLAT_API int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    std::u16string text = lpText ? winplat::FromUtf8(lpText) : u"";
    std::u16string caption = lpCaption ? winplat::FromUtf8(lpCaption) : u"";
    return MessageBoxW(hWnd, text.c_str(), lpCaption ? caption.c_str() : nullptr, uType);
}

WINPLAT_API BOOL WINAPI MessageBeep(UINT uType) {
    winplat::control::ShownMessage m{};
    m.road = winplat::control::MessageRoad::kBeep;
    m.style = uType;
    winplat::scripted::ShowMessage(m);
    return TRUE;
}
