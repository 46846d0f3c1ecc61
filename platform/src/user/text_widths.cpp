// Messages that carry text, converted between a sender's and a procedure's text widths: the
// 8-bit width is the host's UTF-8, the wide one UTF-16. The item messages of list boxes and
// combo boxes carry text only when the control keeps strings; an owner-drawn one without
// strings gets its numbers unchanged, as in Windows.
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
    kIn,          // lParam is a terminated string the procedure reads
    kOut,         // wParam is the buffer's size in characters, lParam the buffer
    kCreate,      // lParam is a CREATESTRUCT with the window's and class's names
    kItemIn,      // lParam is an item's text
    kItemOut,     // wParam is an item's index, lParam a buffer as long as the item's text
    kItemLength,  // the length of an item's text, wParam its index
};

// The messages that tell an item's text and its length, for a list box or a combo box.
struct ItemMessages {
    UINT text;
    UINT length;
};
constexpr ItemMessages kListItems{LB_GETTEXT, LB_GETTEXTLEN};
constexpr ItemMessages kComboItems{CB_GETLBTEXT, CB_GETLBTEXTLEN};

TextRole RoleOf(UINT message) {
    switch (message) {
        case WM_SETTEXT:
            return TextRole::kIn;
        case WM_GETTEXT:
            return TextRole::kOut;
        case WM_NCCREATE:
        case WM_CREATE:
            return TextRole::kCreate;
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return TextRole::kItemIn;
        case LB_GETTEXT:
        case CB_GETLBTEXT:
            return TextRole::kItemOut;
        case LB_GETTEXTLEN:
        case CB_GETLBTEXTLEN:
            return TextRole::kItemLength;
        default:
            return TextRole::kNone;
    }
}

bool IsListMessage(UINT message) {
    return message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT;
}

// Whether the window is a list box (for LB_ messages) or a combo box (for CB_ messages) that
// keeps its items' texts.
bool KeepsItemTexts(HWND window, UINT message) {
    WCHAR name[16] = {};
    GetClassNameW(window, name, 16);
    bool list = IsListMessage(message);
    if (lstrcmpiW(name, list ? u"ListBox" : u"ComboBox") != 0) return false;
    LONG style = GetWindowLongW(window, GWL_STYLE);
    return list ? !(style & LBS_OWNERDRAWFIXED) || (style & LBS_HASSTRINGS)
                : !(style & CBS_OWNERDRAWFIXED) || (style & CBS_HASSTRINGS);
}

TextRole ItemRoleOf(HWND window, UINT message) {
    TextRole role = RoleOf(message);
    bool item =
        role == TextRole::kItemIn || role == TextRole::kItemOut || role == TextRole::kItemLength;
    return item && !KeepsItemTexts(window, message) ? TextRole::kNone : role;
}

// An item's text in the procedure's width, asked with the length then the text message; the
// procedure's error (LB_ERR) when there is no such item.
template <class C>
LRESULT ReadItem(WNDPROC procedure, HWND window, UINT message, WPARAM index,
                 std::basic_string<C>& text) {
    ItemMessages asks = IsListMessage(message) ? kListItems : kComboItems;
    LRESULT length = procedure(window, asks.length, index, 0);
    if (length < 0) return length;
    text.assign(static_cast<size_t>(length) + 1, C{});
    LRESULT n = procedure(window, asks.text, index, reinterpret_cast<LPARAM>(text.data()));
    if (n < 0) return n;
    text.resize(std::min(static_cast<size_t>(n), text.size() - 1));
    return n;
}

// Answers an item's text or length in the sender's width `To` from the procedure's `From`.
template <class From, class To, class Convert>
LRESULT ItemInSenderWidth(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam, Convert convert) {
    std::basic_string<From> text;
    LRESULT read = ReadItem(procedure, window, message, wParam, text);
    if (read < 0) return read;
    std::basic_string<To> converted = convert(text);
    if (RoleOf(message) == TextRole::kItemOut)
        std::copy(converted.c_str(), converted.c_str() + converted.size() + 1,
                  reinterpret_cast<To*>(lParam));
    return static_cast<LRESULT>(converted.size());
}

LRESULT WideToAnsi(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (ItemRoleOf(window, message)) {
        case TextRole::kIn:
        case TextRole::kItemIn: {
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
        case TextRole::kItemOut:
            if (!lParam) break;
            [[fallthrough]];
        case TextRole::kItemLength:
            return ItemInSenderWidth<char, WCHAR>(procedure, window, message, wParam, lParam,
                                                  [](const std::string& t) { return FromUtf8(t); });
        case TextRole::kNone:
            break;
    }
    return procedure(window, message, wParam, lParam);
}

LRESULT AnsiToWide(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (ItemRoleOf(window, message)) {
        case TextRole::kIn:
        case TextRole::kItemIn: {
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
        case TextRole::kItemOut:
            if (!lParam) break;
            [[fallthrough]];
        case TextRole::kItemLength:
            return ItemInSenderWidth<WCHAR, char>(
                procedure, window, message, wParam, lParam,
                [](const std::u16string& t) { return ToUtf8(t); });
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
