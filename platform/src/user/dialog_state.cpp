// The dialog manager's records of the dialogs alive.
#include <winplat/strings.h>

#include <map>
#include <mutex>

#include "dialogs.h"

namespace winplat::user {
namespace {
// One mutex guards the map; each function holds it only for its own lookup.
std::mutex dialogsMutex;
std::map<HWND, DialogState> dialogs;
}  // namespace

void AddDialog(HWND dialog, DialogState state) {
    std::lock_guard lock(dialogsMutex);
    // A second record for the same handle replaces the first.
    dialogs[dialog] = std::move(state);
}

void RemoveDialog(HWND dialog) {
    HFONT font = nullptr;
    {
        std::lock_guard lock(dialogsMutex);
        auto found = dialogs.find(dialog);
        if (found == dialogs.end()) return;
        font = found->second.font;
        dialogs.erase(found);
    }
    // The font is deleted after the lock is released; the record owned it.
    if (font) DeleteObject(font);
}

std::optional<DialogState> DialogOf(HWND dialog) {
    std::lock_guard lock(dialogsMutex);
    auto found = dialogs.find(dialog);
    if (found == dialogs.end()) return std::nullopt;
    // A copy: later changes, such as EndDialogState, are not seen through it.
    return found->second;
}

bool EndDialogState(HWND dialog, INT_PTR result) {
    std::lock_guard lock(dialogsMutex);
    auto found = dialogs.find(dialog);
    if (found == dialogs.end()) return false;
    // ended and result change together under the lock, so DialogOf never sees one without the
    // other.
    found->second.ended = true;
    found->second.result = result;
    return true;
}

void SetDefaultId(HWND dialog, WORD id) {
    std::lock_guard lock(dialogsMutex);
    auto found = dialogs.find(dialog);
    if (found != dialogs.end()) found->second.defaultId = id;
}

std::u16string TemplateName(LPCWSTR name) {
    // E.g. MAKEINTRESOURCE(101) gives u"#101".
    if (IS_INTRESOURCE(name))
        return u"#" + FromUtf8(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    return name;
}

}  // namespace winplat::user
