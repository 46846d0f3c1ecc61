// Security descriptors from their text form. The layer does not enforce security, so a
// descriptor keeps the checked text and the number of its access-control entries; the grammar
// is checked in full for the parts that the package uses: owner, group, the discretionary and
// the system access-control lists with their flags, and entries of the form
// (type;flags;rights;object guid;inherited object guid;account).
#include <sddl.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "descriptor.h"

namespace winplat::security {
namespace {

constexpr DWORD kMagic = 0x4C444453;  // "SDDL"

struct Header {
    DWORD magic;
    DWORD entries;
    DWORD length;  // characters of the text that follows
};

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Consumes a run of two-letter codes from `codes`; true when the whole of `s` is such a run.
bool IsCodeRun(std::u16string_view s, std::initializer_list<std::u16string_view> codes) {
    while (!s.empty()) {
        bool found = false;
        for (auto code : codes) {
            if (StartsWith(s, code)) {
                s.remove_prefix(code.size());
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

bool IsDigits(std::u16string_view s) {
    if (s.empty()) return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool IsHexNumber(std::u16string_view s) {
    if (!StartsWith(s, u"0x") && !StartsWith(s, u"0X")) return false;
    s.remove_prefix(2);
    if (s.empty() || s.size() > 8) return false;
    for (char16_t c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// An account: a well-known alias or a numeric S-1-... identifier.
bool IsAccount(std::u16string_view s) {
    static constexpr std::u16string_view aliases[] = {
        u"AN", u"AO", u"AU", u"BA", u"BG", u"BO", u"BU", u"CA", u"CG", u"CO",
        u"DA", u"DC", u"DD", u"DG", u"DU", u"EA", u"ED", u"IU", u"LA", u"LG",
        u"LS", u"NO", u"NS", u"NU", u"PA", u"PO", u"PS", u"PU", u"RC", u"RD",
        u"RE", u"RS", u"RU", u"SA", u"SO", u"SU", u"SY", u"WD", u"WR", u"AC"};
    for (auto alias : aliases)
        if (s == alias) return true;
    if (!StartsWith(s, u"S-1-")) return false;
    s.remove_prefix(4);
    size_t parts = 0;
    while (!s.empty()) {
        size_t dash = s.find(u'-');
        if (!IsDigits(s.substr(0, dash))) return false;
        ++parts;
        s = dash == std::u16string_view::npos ? std::u16string_view() : s.substr(dash + 1);
        if (dash != std::u16string_view::npos && s.empty()) return false;
    }
    return parts >= 1;
}

bool IsGuid(std::u16string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex) return false;
    }
    return true;
}

bool IsEntry(std::u16string_view entry) {
    std::u16string_view fields[6];
    for (int i = 0; i < 6; ++i) {
        size_t semi = entry.find(u';');
        if ((semi == std::u16string_view::npos) != (i == 5)) return false;
        fields[i] = entry.substr(0, semi);
        entry = semi == std::u16string_view::npos ? std::u16string_view() : entry.substr(semi + 1);
    }
    static constexpr std::u16string_view types[] = {u"A",  u"D",  u"AU", u"AL", u"OA",
                                                    u"OD", u"OU", u"OL", u"ML"};
    bool typeKnown = false;
    for (auto t : types) typeKnown = typeKnown || fields[0] == t;
    bool objectEntry = fields[0].size() == 2 && fields[0][0] == u'O';
    auto guidOk = [&](std::u16string_view g) { return g.empty() || (objectEntry && IsGuid(g)); };
    return typeKnown && IsCodeRun(fields[1], {u"OI", u"CI", u"NP", u"IO", u"ID", u"SA", u"FA"}) &&
           !fields[2].empty() &&
           (IsHexNumber(fields[2]) ||
            IsCodeRun(fields[2], {u"GA", u"GR", u"GW", u"GX", u"RC", u"SD", u"WD", u"WO", u"RP",
                                  u"WP", u"CC", u"DC", u"LC", u"SW", u"LO", u"DT", u"CR", u"FA",
                                  u"FR", u"FW", u"FX", u"KA", u"KR", u"KW", u"KX"})) &&
           guidOk(fields[3]) && guidOk(fields[4]) && IsAccount(fields[5]);
}

// Parses an access-control list after "D:" or "S:"; returns the entries it holds.
std::optional<DWORD> ParseList(std::u16string_view& s) {
    while (!s.empty() && s[0] != u'(') {
        if (StartsWith(s, u"NO_ACCESS_CONTROL"))
            s.remove_prefix(17);
        else if (StartsWith(s, u"AI") || StartsWith(s, u"AR"))
            s.remove_prefix(2);
        else if (s[0] == u'P')
            s.remove_prefix(1);
        else
            break;
    }
    DWORD entries = 0;
    while (!s.empty() && s[0] == u'(') {
        size_t close = s.find(u')');
        if (close == std::u16string_view::npos || !IsEntry(s.substr(1, close - 1)))
            return std::nullopt;
        s.remove_prefix(close + 1);
        ++entries;
    }
    return entries;
}

// The number of entries of a whole descriptor text, or nothing when it is malformed.
std::optional<DWORD> Parse(std::u16string_view s) {
    if (s.empty()) return std::nullopt;
    DWORD entries = 0;
    bool seen[4] = {};
    while (!s.empty()) {
        if (s.size() < 2 || s[1] != u':') return std::nullopt;
        char16_t part = s[0];
        int index = part == u'O' ? 0 : part == u'G' ? 1 : part == u'D' ? 2 : part == u'S' ? 3 : -1;
        if (index < 0 || seen[index]) return std::nullopt;
        seen[index] = true;
        s.remove_prefix(2);
        if (index < 2) {
            size_t end = s.find_first_of(u":");
            // The account runs up to the next component ("G:", "D:", "S:") or the end.
            size_t length = end == std::u16string_view::npos ? s.size() : end - 1;
            if (!IsAccount(s.substr(0, length))) return std::nullopt;
            s.remove_prefix(length);
        } else {
            auto n = ParseList(s);
            if (!n) return std::nullopt;
            entries += *n;
        }
    }
    return entries;
}

}  // namespace

std::optional<std::u16string> DescriptorText(PSECURITY_DESCRIPTOR descriptor) {
    if (!descriptor) return std::nullopt;
    DWORD error = GetLastError();
    SIZE_T size = GlobalSize(descriptor);  // only the layer's own blocks are looked into
    SetLastError(error);
    if (size < sizeof(Header)) return std::nullopt;
    Header header;
    std::memcpy(&header, descriptor, sizeof header);
    if (header.magic != kMagic || size < sizeof(Header) + header.length * sizeof(WCHAR))
        return std::nullopt;
    std::u16string text(header.length, u'\0');
    std::memcpy(text.data(), static_cast<const char*>(descriptor) + sizeof(Header),
                header.length * sizeof(WCHAR));
    return text;
}

}  // namespace winplat::security

WINPLAT_API BOOL WINAPI ConvertStringSecurityDescriptorToSecurityDescriptorW(
    LPCWSTR StringSecurityDescriptor, DWORD StringSDRevision,
    PSECURITY_DESCRIPTOR* SecurityDescriptor, PULONG SecurityDescriptorSize) {
    using namespace winplat::security;
    if (!StringSecurityDescriptor || !SecurityDescriptor) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (StringSDRevision != SDDL_REVISION_1) {
        SetLastError(ERROR_UNKNOWN_REVISION);
        return FALSE;
    }
    std::u16string_view text(StringSecurityDescriptor);
    auto entries = Parse(text);
    if (!entries) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SIZE_T size = sizeof(Header) + text.size() * sizeof(WCHAR);
    void* block = LocalAlloc(LPTR, size);
    if (!block) return FALSE;  // LocalAlloc set the error
    Header header{kMagic, *entries, static_cast<DWORD>(text.size())};
    std::memcpy(block, &header, sizeof header);
    std::memcpy(static_cast<char*>(block) + sizeof header, text.data(),
                text.size() * sizeof(WCHAR));
    *SecurityDescriptor = block;
    if (SecurityDescriptorSize) *SecurityDescriptorSize = static_cast<ULONG>(size);
    return TRUE;
}
