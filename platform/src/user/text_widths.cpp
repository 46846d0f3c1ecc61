// Messages that carry text, converted between a sender's and a procedure's text widths: the
// 8-bit width is the host's UTF-8, the wide one UTF-16.
#include <winplat/strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "delivery.h"
#include "text_copy.h"

namespace winplat::user {
namespace {

enum class TextRole {
    kNone,
    kIn,      // lParam is a terminated string the procedure reads
    kOut,     // wParam is the buffer's size in characters, lParam the buffer
    kCreate,  // lParam is a CREATESTRUCT with the window's and class's names
};

TextRole RoleOf(UINT message) {
    switch (message) {
        case WM_SETTEXT:
            return TextRole::kIn;
        case WM_GETTEXT:
            return TextRole::kOut;
        case WM_NCCREATE:
        case WM_CREATE:
            return TextRole::kCreate;
        default:
            return TextRole::kNone;
    }
}

LRESULT WideToAnsi(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (RoleOf(message)) {
        case TextRole::kIn: {
            if (IS_INTRESOURCE(lParam)) break;
            std::string text = ToUtf8(reinterpret_cast<LPCWSTR>(lParam));
            return procedure(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        }
        case TextRole::kOut: {
            std::string text(wParam * 3 + 1, '\0');
            LRESULT n =
                procedure(window, message, text.size(), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
            return CopyCut<WCHAR>(FromUtf8(text), reinterpret_cast<LPWSTR>(lParam), wParam);
        }
        case TextRole::kCreate: {
            if (!lParam) break;
            auto* wide = reinterpret_cast<CREATESTRUCTW*>(lParam);
            bool named = wide->lpszName && !IS_INTRESOURCE(wide->lpszName);
            std::string name = named ? ToUtf8(wide->lpszName) : std::string();
            std::string className =
                IS_INTRESOURCE(wide->lpszClass) ? std::string() : ToUtf8(wide->lpszClass);
            CREATESTRUCTA ansi;
            std::memcpy(&ansi, wide, sizeof ansi);
            ansi.lpszName = named ? name.c_str() : reinterpret_cast<LPCSTR>(wide->lpszName);
            ansi.lpszClass = IS_INTRESOURCE(wide->lpszClass)
                                 ? reinterpret_cast<LPCSTR>(wide->lpszClass)
                                 : className.c_str();
            return procedure(window, message, wParam, reinterpret_cast<LPARAM>(&ansi));
        }
        case TextRole::kNone:
            break;
    }
    return procedure(window, message, wParam, lParam);
}

LRESULT AnsiToWide(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (RoleOf(message)) {
        case TextRole::kIn: {
            if (IS_INTRESOURCE(lParam)) break;
            std::u16string text = FromUtf8(reinterpret_cast<LPCSTR>(lParam));
            return procedure(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        }
        case TextRole::kOut: {
            std::u16string text(wParam + 1, u'\0');
            LRESULT n =
                procedure(window, message, text.size(), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
            return CopyCut<char>(ToUtf8(text), reinterpret_cast<LPSTR>(lParam), wParam);
        }
        case TextRole::kCreate: {
            if (!lParam) break;
            auto* ansi = reinterpret_cast<CREATESTRUCTA*>(lParam);
            bool named = ansi->lpszName && !IS_INTRESOURCE(ansi->lpszName);
            std::u16string name = named ? FromUtf8(ansi->lpszName) : u"";
            std::u16string className =
                IS_INTRESOURCE(ansi->lpszClass) ? u"" : FromUtf8(ansi->lpszClass);
            CREATESTRUCTW wide;
            std::memcpy(&wide, ansi, sizeof wide);
            wide.lpszName = named ? name.c_str() : reinterpret_cast<LPCWSTR>(ansi->lpszName);
            wide.lpszClass = IS_INTRESOURCE(ansi->lpszClass)
                                 ? reinterpret_cast<LPCWSTR>(ansi->lpszClass)
                                 : className.c_str();
            return procedure(window, message, wParam, reinterpret_cast<LPARAM>(&wide));
        }
        case TextRole::kNone:
            break;
    }
    return procedure(window, message, wParam, lParam);
}

}  // namespace

LRESULT CallInWidth(WNDPROC procedure, bool procedureAnsi, bool senderAnsi, HWND window,
                    UINT message, WPARAM wParam, LPARAM lParam) {
    if (!procedure) return 0;
    if (procedureAnsi == senderAnsi) return procedure(window, message, wParam, lParam);
    return procedureAnsi ? WideToAnsi(procedure, window, message, wParam, lParam)
                         : AnsiToWide(procedure, window, message, wParam, lParam);
}

}  // namespace winplat::user
