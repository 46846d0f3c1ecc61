// Message boxes: recorded and answered by the test's script; nothing is shown and nothing waits.
#include <windows.h>

#include "shown_messages.h"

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
    return winplat::user::ShowMessage(winplat::user::BoxMessage(hWnd, lpText, lpCaption, uType));
}
