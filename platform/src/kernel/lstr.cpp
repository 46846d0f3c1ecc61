// The lstr* string functions, for UTF-16 and 8-bit strings. A null string counts as empty.
// Comparisons are ordinal (by code unit); the case-insensitive ones fold the Latin letters of
// ASCII and Latin-1.
#include <windows.h>
#include <winplat/strings.h>

namespace {

// Counts code units up to the terminator; a null string has length 0.
template <typename Char>
int Length(const Char* s) {
    if (!s) return 0;
    int n = 0;
    while (s[n]) ++n;
    return n;
}

template <typename Char>
Char* Copy(Char* to, const Char* from) {
    // A null destination returns null without writing; a null source copies an empty string.
    if (!to) return nullptr;
    int n = Length(from);
    for (int i = 0; i < n; ++i) to[i] = from[i];
    to[n] = 0;
    return to;
}

// Copies at most max-1 characters and always terminates (when max > 0).
template <typename Char>
Char* CopyBounded(Char* to, const Char* from, int max) {
    // With max 4, "hello" becomes "hel" plus a terminator; with max 1 only the terminator is
    // written; a max of 0 or less writes nothing.
    if (!to || max <= 0) return to;
    int i = 0;
    for (; from && i < max - 1 && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
    return to;
}

template <typename Char>
Char* Append(Char* to, const Char* from) {
    if (!to) return nullptr;
    // Copying starts at the destination's terminator, which the source's first character
    // overwrites.
    Copy(to + Length(to), from);
    return to;
}

unsigned Same(unsigned c) {
    return c;
}
unsigned FoldLatin1(unsigned c) {
    // Code units 0xC0 through 0xDE, except 0xD7, move up by 32 to their lowercase form; all others
    // are folded by LowerAscii.
    return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : winplat::LowerAscii(c);
}

template <typename Char, typename Unsigned>
int Compare(const Char* a, const Char* b, unsigned (*fold)(unsigned)) {
    // A null argument compares as the empty string.
    static const Char empty[1] = {0};
    if (!a) a = empty;
    if (!b) b = empty;
    for (;; ++a, ++b) {
        // Going through the unsigned type makes 8-bit bytes above 0x7F count as 128 to 255 rather
        // than as negative values.
        unsigned x = fold(static_cast<Unsigned>(*a)), y = fold(static_cast<Unsigned>(*b));
        // The first differing unit decides the result, which is only ever -1, 0 or 1; a prefix
        // sorts first because its terminator 0 is smaller than any character.
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

}  // namespace

WINPLAT_API int WINAPI lstrlenW(LPCWSTR lpString) {
    return Length(lpString);
}
WINPLAT_API LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2) {
    return Copy(lpString1, lpString2);
}
WINPLAT_API LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength) {
    return CopyBounded(lpString1, lpString2, iMaxLength);
}
WINPLAT_API LPWSTR WINAPI lstrcatW(LPWSTR lpString1, LPCWSTR lpString2) {
    return Append(lpString1, lpString2);
}
WINPLAT_API int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
    return Compare<WCHAR, char16_t>(lpString1, lpString2, Same);
}
WINPLAT_API int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
    return Compare<WCHAR, char16_t>(lpString1, lpString2, FoldLatin1);
}

WINPLAT_API int WINAPI lstrlenA(LPCSTR lpString) {
    return Length(lpString);
}
WINPLAT_API LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
    return Copy(lpString1, lpString2);
}
WINPLAT_API LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
    return CopyBounded(lpString1, lpString2, iMaxLength);
}
WINPLAT_API LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
    return Append(lpString1, lpString2);
}
// 8-bit strings are UTF-8 here, so only ASCII letters fold.
WINPLAT_API int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
    return Compare<CHAR, unsigned char>(lpString1, lpString2, Same);
}
WINPLAT_API int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
    return Compare<CHAR, unsigned char>(lpString1, lpString2, winplat::LowerAscii<unsigned>);
}
