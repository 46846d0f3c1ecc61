// Message boxes: recorded and answered by the test's script; nothing is shown and nothing waits.
#include <windows.h>

#include "shown_messages.h"

WINPLAT_API int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    winplat::control::ShownMessage m{};
    m.road = winplat::control::MessageRoad::kMessageBox;
    m.owner = hWnd;
    m.session = 0;
    m.caption = lpCaption ? lpCaption : u"Error";  // Windows' caption when none is given
    m.text = lpText ? lpText : u"";
    m.style = uType;
    m.wait = true;
    return winplat::user::ShowMessage(m);
}
