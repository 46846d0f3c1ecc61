// CString's members over its std::u16string.
#include <afxwin.h>

#include <winplat/strings.h>

#include <cstdarg>

namespace {

// The same six characters isspace accepts in the C locale.
bool IsWhite(WCHAR c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Only a to z are changed; every other code unit is returned as is.
WCHAR UpperAscii(WCHAR c) {
    return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - u'a' + u'A') : c;
}

}  // namespace

// An out-of-range index gives 0 instead of failing.
WCHAR CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : 0;
}

void CString::Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR format, va_list args) {
    // The result is held in a fixed buffer of 1024 characters. A null format or a negative count
    // leaves the string empty.
    WCHAR out[1024] = {};
    int n = format ? wvsprintfW(out, format, args) : 0;
    text_.assign(out, n > 0 ? static_cast<size_t>(n) : 0);
}

BOOL CString::LoadString(UINT id) {
    return LoadString(AfxGetResourceHandle(), id);
}

BOOL CString::LoadString(HINSTANCE instance, UINT id) {
    LPCWSTR found = nullptr;
    // With a buffer length of 0, LoadStringW stores a read-only pointer to the resource text and
    // returns its length. That text is not null-terminated, so only n characters are copied.
    int n = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&found), 0);
    text_.assign(found && n > 0 ? std::u16string_view(found, static_cast<size_t>(n)) : u"");
    return n > 0;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < text_.size() && IsWhite(text_[n])) ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = text_.size();
    while (n > 0 && IsWhite(text_[n - 1])) --n;
    text_.resize(n);
    return *this;
}

// For "xxabcx" with "x": first = 2 and the last kept character is at 4, so the string is cut to
// "xxabc" and then to "abc". A string made only of set characters is cleared. A null set trims
// nothing.
CString& CString::Trim(LPCWSTR characters) {
    std::u16string_view set = characters ? characters : u"";
    size_t first = text_.find_first_not_of(set);
    if (first == std::u16string::npos) {
        text_.clear();
    } else {
        text_.erase(text_.find_last_not_of(set) + 1);
        text_.erase(0, first);
    }
    return *this;
}

int CString::Compare(LPCWSTR other) const {
    // Compares code units. A null argument compares as the empty string.
    return text_.compare(other ? other : u"");
}

int CString::CompareNoCase(LPCWSTR other) const {
    std::u16string_view b = other ? other : u"";
    // Both sides are passed through winplat::LowerAscii before comparing. Over the common length
    // the first difference decides; after that the shorter string sorts first, so "abc" against
    // "ABCD" gives -1.
    for (size_t i = 0; i < text_.size() && i < b.size(); ++i) {
        WCHAR x = winplat::LowerAscii(text_[i]), y = winplat::LowerAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return text_.size() == b.size() ? 0 : (text_.size() < b.size() ? -1 : 1);
}

int CString::Find(LPCWSTR part, int start) const {
    // start may equal the length, where only an empty part is found. A negative start, a start
    // past the end or a null part gives -1.
    if (!part || start < 0 || start > GetLength()) return -1;
    size_t at = text_.find(part, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(WCHAR c, int start) const {
    WCHAR part[2] = {c, 0};
    return Find(part, start);
}

int CString::ReverseFind(WCHAR c) const {
    size_t at = text_.rfind(c);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
    return CString(std::u16string_view(text_).substr(0, Clamp(count)));
}

CString CString::Mid(int first, int count) const {
    // from is capped at the size, so substr never throws. A negative count takes the rest of the
    // string.
    size_t from = std::min(Clamp(first), text_.size());
    size_t n = count < 0 ? std::u16string::npos : static_cast<size_t>(count);
    return CString(std::u16string_view(text_).substr(from, n));
}

CString CString::Right(int count) const {
    // n is capped at the size, so size minus n cannot wrap.
    size_t n = std::min(Clamp(count), text_.size());
    return CString(std::u16string_view(text_).substr(text_.size() - n));
}

CString& CString::MakeUpper() {
    for (auto& c : text_) c = UpperAscii(c);
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : text_) c = winplat::LowerAscii(c);
    return *this;
}

LPWSTR CString::GetBuffer(int minLength) {
    // Never shrinks the text: the size grows to at least minLength. buffered_ records that size
    // for ReleaseBuffer.
    buffered_ = std::max(text_.size(), Clamp(minLength));
    text_.resize(buffered_);
    return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
    size_t limit = std::max(buffered_, text_.size());
    // A negative length uses winplat::BoundedLength within the limit. A given length is capped at
    // the limit, so GetBuffer(10) followed by ReleaseBuffer(20) leaves 10 characters.
    size_t n = newLength < 0 ? winplat::BoundedLength(text_.c_str(), limit)
                             : std::min(static_cast<size_t>(newLength), limit);
    text_.resize(n);
    buffered_ = 0;
}

CString& CString::operator=(LPCWSTR text) {
    text_.assign(text ? text : u"");
    return *this;
}

CString& CString::operator+=(const CString& more) {
    text_ += more.text_;
    return *this;
}

CString& CString::operator+=(LPCWSTR more) {
    if (more) text_ += more;
    return *this;
}

CString& CString::operator+=(WCHAR c) {
    text_ += c;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    // Copies a, then appends b.
    CString sum = a;
    return sum += b;
}

CString operator+(const CString& a, LPCWSTR b) {
    CString sum = a;
    return sum += b;
}

CString operator+(LPCWSTR a, const CString& b) {
    CString sum = a;
    return sum += b;
}
