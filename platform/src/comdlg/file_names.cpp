// GetOpenFileNameA/W and GetSaveFileNameA/W: the record's inputs are read, the scripted user
// answers, and the chosen path and filter are written back the way Windows writes them. 8-bit texts
// are UTF-8, as everywhere in this layer.
#include <commdlg.h>
#include <winplat/strings.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "comdlg/chooser.h"

namespace winplat::comdlg {
namespace {

// A null text becomes the empty string, so an absent title, folder, extension or filter list is
// recorded as empty.
std::u16string Widen(const WCHAR* text) {
    return text ? std::u16string(text) : std::u16string();
}
std::u16string Widen(const CHAR* text) {
    return text ? FromUtf8(text) : std::u16string();
}
// The second parameter only chooses the overload by the buffer's character type: a WCHAR buffer
// takes the UTF-16 path as it is, a CHAR buffer its UTF-8 form.
std::u16string Encode(std::u16string path, WCHAR) {
    return path;
}
std::string Encode(const std::u16string& path, CHAR) {
    return ToUtf8(path);
}

// A filter list: pairs of NUL-ended texts, ended by an empty one.
template <class C>
std::u16string WidenFilter(const C* filter) {
    if (!filter) return {};
    // For "Text\0*.txt\0\0" end stops at index 10, the first NUL followed by another; the parts
    // then start at 0 and 5, and the next start, 11, is past end, which ends the loop.
    const C* end = filter;
    while (end[0] || end[1]) ++end;
    std::u16string list;
    for (const C* part = filter; part <= end; part += std::char_traits<C>::length(part) + 1) {
        // Parts are rejoined with one NUL each and the closing double NUL is dropped, so a list of
        // just "\0\0" gives the empty string, which GetFileName reads as no filter.
        if (!list.empty()) list.push_back(0);
        list += Widen(part);
    }
    return list;
}

template <class C>
std::u16string WidenBounded(const C* text, DWORD limit) {
    // Stops at the first NUL or at limit, so a buffer not NUL-ended within nMaxFile is read no
    // further than its size.
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    return Widen(std::basic_string<C>(text, n).c_str());
}

// Fail(0) is the cancel result: FALSE with an extended error of 0.
BOOL Fail(DWORD code) {
    SetExtendedError(code);
    return FALSE;
}

// Writes the chosen path, its offsets and its file name; a path that does not fit leaves the
// size it needs, in characters with its NUL, in the buffer's first WORD.
template <class Ofn, class C>
BOOL WriteChoice(Ofn* ofn, const std::basic_string<C>& path) {
    // The offsets and the size written on overflow are WORDs, so paths of 0xFFFF characters or
    // more are refused.
    if (path.empty() || path.size() >= 0xFFFF) return Fail(FNERR_INVALIDFILENAME);
    size_t needed = path.size() + 1;
    if (needed > ofn->nMaxFile) {
        // A CHAR buffer of one character cannot take the WORD and is left as it is; any WCHAR
        // buffer can.
        if (ofn->nMaxFile * sizeof(C) >= sizeof(WORD)) {
            WORD size = static_cast<WORD>(needed);
            std::memcpy(ofn->lpstrFile, &size, sizeof size);
        }
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    std::copy(path.begin(), path.end(), ofn->lpstrFile);
    ofn->lpstrFile[path.size()] = 0;
    std::basic_string_view<C> view(path);
    constexpr C separators[] = {C('\\'), C('/'), 0};
    size_t slash = view.find_last_of(separators);
    size_t name = slash == view.npos ? 0 : slash + 1;
    // For "C:\x\file.txt" the name starts at 5 and nFileExtension is 10; in "C:\a.b\file" the dot
    // at 4 lies before the name at 7, so nFileExtension is 11, the NUL; a trailing dot gives 0.
    size_t dot = view.find_last_of(C('.'));
    ofn->nFileOffset = static_cast<WORD>(name);
    if (dot == view.npos || dot < name)
        ofn->nFileExtension = static_cast<WORD>(path.size());  // no extension: the NUL
    else
        ofn->nFileExtension = dot + 1 == path.size() ? 0 : static_cast<WORD>(dot + 1);
    // The title is copied only when the name and its NUL fit; otherwise it is left untouched and
    // the call still succeeds.
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > path.size() - name) {
        std::copy(path.begin() + name, path.end(), ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[path.size() - name] = 0;
    }
    SetExtendedError(0);
    return TRUE;
}

template <class Ofn>
BOOL GetFileName(Ofn* ofn, bool save) {
    using C = std::remove_cvref_t<decltype(*ofn->lpstrFile)>;
    if (!ofn) return Fail(CDERR_INITIALIZATION);
    if (ofn->lStructSize != sizeof(Ofn) && ofn->lStructSize != offsetof(Ofn, pvReserved))
        return Fail(CDERR_STRUCTSIZE);
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) return Fail(CDERR_INITIALIZATION);
    if (ofn->Flags & (OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK)) return Fail(CDERR_INITIALIZATION);
    control::FileChooserCall call{};
    call.save = save;
    call.owner = ofn->hwndOwner;
    call.filter = WidenFilter(ofn->lpstrFilter);
    call.filterIndex = ofn->nFilterIndex;
    call.initialFile = WidenBounded(ofn->lpstrFile, ofn->nMaxFile);
    call.initialFolder = Widen(ofn->lpstrInitialDir);
    call.title = Widen(ofn->lpstrTitle);
    call.flags = ofn->Flags;
    call.defaultExtension = Widen(ofn->lpstrDefExt);
    call.bufferSize = ofn->nMaxFile;
    // Read here because call is moved into RunChooser on the next line.
    bool filtered = !call.filter.empty();
    Answer answer = RunChooser(std::move(call));
    switch (answer.kind) {
        case Answer::Kind::kPath:
            // A failed write returns FALSE with WriteChoice's extended error and leaves
            // nFilterIndex as it was.
            if (!WriteChoice(ofn, Encode(answer.path, C{}))) return FALSE;
            // A non-zero answered index replaces the program's; 0 keeps it, except that 0 with a
            // filter list becomes 1.
            if (answer.filterIndex != 0)
                ofn->nFilterIndex = answer.filterIndex;
            else if (ofn->nFilterIndex == 0 && filtered)
                ofn->nFilterIndex = 1;  // the first filter was shown
            return TRUE;
        case Answer::Kind::kFailure:
            return Fail(answer.code);
        case Answer::Kind::kCancel:
            break;
    }
    return Fail(0);
}

}  // namespace
}  // namespace winplat::comdlg

WINPLAT_API BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) {
    return winplat::comdlg::GetFileName(ofn, false);
}
WINPLAT_API BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    return winplat::comdlg::GetFileName(ofn, false);
}
WINPLAT_API BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn) {
    return winplat::comdlg::GetFileName(ofn, true);
}
WINPLAT_API BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW ofn) {
    return winplat::comdlg::GetFileName(ofn, true);
}
WINPLAT_API DWORD WINAPI CommDlgExtendedError(void) {
    return winplat::comdlg::ExtendedError();
}
