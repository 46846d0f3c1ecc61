// CString: the class library's wide text, a value over std::u16string with the members the
// wizard uses (formatting, loading from the module's string table, trimming, comparing, a
// writable buffer for calls that fill one). Comparisons are by UTF-16 code units, as the
// platform's lstrcmpW does; CompareNoCase ignores the case of ASCII letters.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

class CString {
  public:
    CString() = default;
    CString(LPCWSTR text) : text_(text ? text : u"") {}
    CString(LPCWSTR text, int length) : text_(text ? std::u16string(text, Clamp(length)) : u"") {}
    CString(std::u16string_view text) : text_(text) {}
    CString(WCHAR c, int count = 1) : text_(Clamp(count), c) {}

    operator LPCWSTR() const { return text_.c_str(); }
    LPCWSTR GetString() const { return text_.c_str(); }
    std::u16string_view View() const { return text_; }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    WCHAR GetAt(int index) const;
    WCHAR operator[](int index) const { return GetAt(index); }

    // printf-style formatting with the platform's formatter (its types and its limit of 1024
    // characters).
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    // The string `id` of the module's string table; false (and empty) when it has none.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE instance, UINT id);

    // White space (space, tab, CR, LF, VT, FF) off either end, or the given characters.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(LPCWSTR characters);

    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;
    int Find(LPCWSTR part, int start = 0) const;
    int Find(WCHAR c, int start = 0) const;
    int ReverseFind(WCHAR c) const;
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int count) const;
    CString& MakeUpper();
    CString& MakeLower();

    // A buffer of at least `minLength` characters and a terminator holding the text; after
    // writing into it, ReleaseBuffer(-1) takes the text up to its terminator (within the
    // buffer), ReleaseBuffer(n) the first n characters.
    LPWSTR GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(LPCWSTR text);
    CString& operator+=(const CString& more);
    CString& operator+=(LPCWSTR more);
    CString& operator+=(WCHAR c);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend auto operator<=>(const CString& a, const CString& b) { return a.text_ <=> b.text_; }

  private:
    static size_t Clamp(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }
    std::u16string text_;
    size_t buffered_ = 0;  // the length GetBuffer made writable, for ReleaseBuffer
};
