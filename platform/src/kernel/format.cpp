// The wsprintf family: %[-][#][0][width][.precision][h|l]type with the types d, i, u, x, X,
// c (wide), C (8-bit), s (wide), S (8-bit) and %%; "h" makes c and s 8-bit, "l" makes them
// wide. Integers are 32-bit, as LONG and DWORD are.
#include "format.h"

#include <windows.h>
#include <winplat/strings.h>
#include <winplat/wcrt.h>

#include <string>

namespace winplat::kernel {
namespace {

// The settings parsed from one % specification; the defaults mean no flags, no width and no
// precision.
struct Conversion {
    bool left = false;
    bool zero = false;
    bool prefix = false;
    size_t width = 0;
    int precision = -1;  // -1: none
    char size = 0;       // 'h', 'l' or 0
};

// Collects output, storing only the first `capacity_` characters but counting all of them, so
// Length reports the full text length and callers can detect truncation; with capacity 3, putting
// "hello" stores "hel" and Length returns 5.
class Sink {
  public:
    Sink(WCHAR* out, size_t capacity) : out_(out), capacity_(capacity) {}
    void Put(WCHAR c) {
        if (length_ < capacity_) out_[length_] = c;
        ++length_;
    }
    void Put(std::u16string_view text) {
        for (WCHAR c : text) Put(c);
    }
    void Pad(size_t n, WCHAR c) {
        for (size_t i = 0; i < n; ++i) Put(c);
    }
    size_t Length() const { return length_; }

  private:
    WCHAR* out_;
    size_t capacity_;
    size_t length_ = 0;
};

// Writes `body` (with its sign or prefix in front) into a field of the conversion's width,
// padded with blanks or zeros as the conversion's flags ask.
void PutField(Sink& sink, const Conversion& conv, std::u16string_view lead,
              std::u16string_view body, bool zeroPadAllowed) {
    size_t length = lead.size() + body.size();
    // The padding fills the gap between the text and the width, or is 0 when the text is already
    // wider; with width 6, lead "-" and body "42", pad is 3.
    size_t pad = conv.width > length ? conv.width - length : 0;
    if (conv.left) {
        sink.Put(lead);
        sink.Put(body);
        sink.Pad(pad, u' ');
    } else if (conv.zero && zeroPadAllowed) {
        sink.Put(lead);
        sink.Pad(pad, u'0');
        sink.Put(body);
    } else {
        sink.Pad(pad, u' ');
        sink.Put(lead);
        sink.Put(body);
    }
}

// Builds the digits most significant first by inserting each remainder at the front, then
// left-fills with zeros up to the precision (at least 1 when there is none). So 0 with no
// precision prints "0", 0 with precision 0 prints nothing, and 255 in base 16 with precision 4
// gives "00ff".
std::u16string Digits(uint32_t value, unsigned base, bool upper, int precision) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string text;
    while (value != 0) {
        text.insert(text.begin(), static_cast<char16_t>(digits[value % base]));
        value /= base;
    }
    size_t minimum = precision < 0 ? 1 : static_cast<size_t>(precision);
    if (text.size() < minimum) text.insert(0, minimum - text.size(), u'0');
    return text;
}

void PutInteger(Sink& sink, const Conversion& conv, char type, va_list* args) {
    // Every integer type reads a 32-bit argument; "h" then narrows it to 16 bits, sign-extending
    // for d and i and zero-extending otherwise, so %hu of -1 prints 65535.
    int32_t raw = va_arg(*args, int32_t);
    if (conv.size == 'h')
        raw = type == 'd' || type == 'i' ? static_cast<int16_t>(raw) : static_cast<uint16_t>(raw);
    std::u16string lead;
    uint32_t magnitude = static_cast<uint32_t>(raw);
    unsigned base = 10;
    if (type == 'd' || type == 'i') {
        if (raw < 0) {
            lead = u"-";
            // Negating in unsigned arithmetic keeps INT32_MIN representable: its magnitude comes
            // out as 2147483648.
            magnitude = 0u - magnitude;
        }
    } else if (type == 'x' || type == 'X') {
        base = 16;
        // "#" adds 0x or 0X only to nonzero values, so %#x of 0 prints "0".
        if (conv.prefix && magnitude != 0) lead = type == 'x' ? u"0x" : u"0X";
    }
    // The last argument allows zero padding only when no precision was given; with a precision the
    // 0 flag has no effect.
    PutField(sink, conv, lead, Digits(magnitude, base, type == 'X', conv.precision),
             conv.precision < 0);
}

void PutString(Sink& sink, const Conversion& conv, bool wide, va_list* args) {
    std::u16string text;
    if (wide) {
        const WCHAR* s = va_arg(*args, const WCHAR*);
        // A null pointer prints "(null)" rather than being read.
        text = s ? std::u16string(s) : std::u16string(u"(null)");
    } else {
        const char* s = va_arg(*args, const char*);
        // 8-bit strings are taken as UTF-8 and converted to UTF-16 before they are measured or
        // cut.
        text = s ? FromUtf8(s) : std::u16string(u"(null)");
    }
    // The precision cuts the text to that many UTF-16 code units; %.3s of "hello" prints "hel".
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
        text.resize(static_cast<size_t>(conv.precision));
    // Strings and characters always pad with blanks, never zeros.
    PutField(sink, conv, u"", text, false);
}

void PutCharacter(Sink& sink, const Conversion& conv, bool wide, va_list* args) {
    int c = va_arg(*args, int);
    // An 8-bit character keeps only the low byte of its argument, which becomes the code unit
    // directly.
    std::u16string text(1, wide ? static_cast<WCHAR>(c) : static_cast<WCHAR>(c & 0xFF));
    PutField(sink, conv, u"", text, false);
}

}  // namespace

// Formats into a va_copy of `args`, so the caller's list is left as it was and can be ended by the
// caller.
size_t FormatWide(WCHAR* out, size_t capacity, const WCHAR* format, va_list args) {
    Sink sink(out, capacity);
    // A null format yields an empty result: nothing is written and 0 is returned.
    if (!format) return 0;
    va_list ap;  // a copy the helpers can share by pointer on every ABI
    va_copy(ap, args);
    for (const WCHAR* p = format; *p;) {
        if (*p != u'%') {
            sink.Put(*p++);
            continue;
        }
        ++p;
        Conversion conv;
        // Flags may come in any order and may repeat.
        for (;; ++p) {
            if (*p == u'-')
                conv.left = true;
            else if (*p == u'0')
                conv.zero = true;
            else if (*p == u'#')
                conv.prefix = true;
            else
                break;
        }
        while (*p >= u'0' && *p <= u'9') conv.width = conv.width * 10 + (*p++ - u'0');
        // A "." with no digits after it sets the precision to 0.
        if (*p == u'.') {
            conv.precision = 0;
            for (++p; *p >= u'0' && *p <= u'9'; ++p)
                conv.precision = conv.precision * 10 + (*p - u'0');
        }
        // At most one size letter is taken; a second one would be read as the type.
        if (*p == u'h' || *p == u'l') conv.size = static_cast<char>(*p++);
        WCHAR type = *p;
        // A format that ends inside a specification stops there, and the partial specification
        // prints nothing.
        if (type == 0) break;
        ++p;
        switch (type) {
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
                PutInteger(sink, conv, static_cast<char>(type), &ap);
                break;
            case u's':
                // %s is wide unless "h" is given; %S below is 8-bit unless "l" is given, and %c
                // and %C follow the same rule.
                PutString(sink, conv, conv.size != 'h', &ap);
                break;
            case u'S':
                PutString(sink, conv, conv.size == 'l', &ap);
                break;
            case u'c':
                PutCharacter(sink, conv, conv.size != 'h', &ap);
                break;
            case u'C':
                PutCharacter(sink, conv, conv.size == 'l', &ap);
                break;
            default:  // %% and unknown types print the character itself
                sink.Put(type);
                break;
        }
    }
    va_end(ap);
    return sink.Length();
}

}  // namespace winplat::kernel

namespace {
constexpr size_t kWsprintfLimit = 1024;  // characters, the terminator included
}

WINPLAT_API int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist) {
    // A null output buffer returns 0 without formatting anything.
    if (!lpOut) return 0;
    // The capacity leaves one slot for the terminator; a 2000-character result stores 1023
    // characters, is terminated at index 1023 and returns 1023.
    size_t n = winplat::kernel::FormatWide(lpOut, kWsprintfLimit - 1, lpFmt, arglist);
    if (n > kWsprintfLimit - 1) n = kWsprintfLimit - 1;
    lpOut[n] = 0;
    return static_cast<int>(n);
}

WINPLAT_API int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...) {
    va_list args;
    va_start(args, lpFmt);
    int n = wvsprintfW(lpOut, lpFmt, args);
    va_end(args);
    return n;
}

WINPLAT_API int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args) {
    // A null buffer with count 0 passes through, but it still returns -1 unless the result is
    // empty, since nothing can be stored.
    if (!buffer && count > 0) return -1;
    size_t n = winplat::kernel::FormatWide(buffer, count, format, args);
    // The text and its terminator fit: terminate it and return its length.
    if (n < count) {
        buffer[n] = 0;
        return static_cast<int>(n);
    }
    // With count 5: "abcd" gives "abcd" plus a terminator and returns 4; "abcde" fills the buffer
    // with no terminator and returns 5; "abcdef" stores "abcde" and returns -1.
    return n == count ? static_cast<int>(n) : -1;
}

WINPLAT_API int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    int n = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return n;
}
