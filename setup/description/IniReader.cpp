/*
 * Reads the setup description through the Windows private-profile calls. The reader holds the file
 * path, the current section and key, and one growable value buffer that every read overwrites.
 * Text, Numbered and KeyList fill that buffer, and Field and FieldNumber cut fields from whatever
 * was read last, so a field must be taken before the next read. A null section keeps the last one.
 */
#include "IniReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "WizardModule.h"

namespace setup {

void CopyCut(WCHAR* destination, int size, const WCHAR* text) {
    int i = 0;
    // A null text copies nothing and leaves an empty destination.
    for (; text && text[i] && i < size - 1; ++i) destination[i] = text[i];
    destination[i] = 0;
}

int DecimalNumber(const WCHAR* text) {
    while (*text == u' ' || *text == u'\t') ++text;
    bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') ++text;
    unsigned value = 0;
    // Digits build up in an unsigned value so that overflow wraps; "-12" gives 0u - 12, which
    // converts back to -12.
    for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + (*text - u'0');
    return static_cast<int>(negative ? 0u - value : value);
}

bool IniReader::Open(const WCHAR* fileName) {
    WCHAR module[256];
    DWORD length = GetModuleFileNameW(WizardModule(), module, 256);
    if (length == 0 || length >= 256) return false;
    std::u16string file(module, length);
    size_t slash = file.find_last_of(u"\\/");
    size_t nameStart =
        slash == std::u16string::npos ? (file.size() >= 2 && file[1] == u':' ? 2 : 0) : slash + 1;
    std::u16string path = file.substr(0, nameStart);
    if (fileName && *fileName) {
        path += fileName;
    } else {
        std::u16string base = file.substr(nameStart);
        // Only the last extension is dropped, so "Setup.dll" becomes "Setup.INI".
        path += base.substr(0, base.find_last_of(u'.')) + u".INI";
    }
    if (path.size() >= MAX_PATH) return false;
    CopyCut(path_, MAX_PATH, path.c_str());
    return true;
}

void IniReader::SetSection(const WCHAR* section) {
    // This skips a copy onto itself when a caller passes the current section back.
    if (section && section != section_) CopyCut(section_, kNameCharacters, section);
}

void IniReader::SetKey(const WCHAR* key) {
    if (key != key_) CopyCut(key_, kNameCharacters, key);
}

DWORD IniReader::ReadValue(const WCHAR* key) {
    ClearValue();
    DWORD got = GetPrivateProfileStringW(section_, key, u"", value_.get(), capacity_, path_);
    // A value or a list ends in a terminator after the characters counted; a list cut short
    // fills the buffer (the count is then the capacity less 2).
    written_ = std::min(capacity_, got + 2);
    return got;
}

void IniReader::ClearValue() {
    std::memset(value_.get(), 0, written_ * sizeof(WCHAR));
    written_ = 0;
}

const WCHAR* IniReader::Text(const WCHAR* section, const WCHAR* key) {
    SetSection(section);
    SetKey(key);
    DWORD got = ReadValue(key_);
    // For a single value the platform reports capacity less 1 when it had to cut the value, so a
    // cut value is dropped rather than returned in part.
    if (got == 0 || got >= capacity_ - 1) value_[0] = 0;  // missing, or too long to be whole
    return value_.get();
}

const WCHAR* IniReader::Numbered(const WCHAR* section, const WCHAR* key, int n) {
    SetSection(section);
    WCHAR name[kNameCharacters];
    CopyCut(name, kNameCharacters, key);
    char number[16];
    std::snprintf(number, sizeof number, "%d", n);
    int length = 0;
    while (name[length]) ++length;
    for (const char* digit = number; *digit && length < kNameCharacters - 1; ++digit)
        name[length++] = static_cast<WCHAR>(*digit);
    name[length] = 0;
    return Text(nullptr, name);
}

INT IniReader::Integer(const WCHAR* section, const WCHAR* key, INT fallback) {
    SetSection(section);
    SetKey(key);
    return static_cast<INT>(GetPrivateProfileIntW(section_, key_, fallback, path_));
}

INT IniReader::Switch(const WCHAR* section, const WCHAR* key, INT fallback) {
    return Integer(section, key, fallback) != 0 ? 1 : 0;
}

const WCHAR* IniReader::KeyList(const WCHAR* section) {
    SetSection(section);
    while (ReadValue(nullptr) >= capacity_ - 2) {
        // The list may be cut: read it again in a buffer 1,024 characters larger.
        WCHAR* larger = new (std::nothrow) WCHAR[capacity_ + 1024]();
        if (!larger) {
            // When the larger buffer cannot be had, the partly read list is cleared, so the result
            // is empty rather than cut.
            ClearValue();
            break;
        }
        value_.reset(larger);
        capacity_ += 1024;
        // The value-initialising new already zeroed the new buffer, so the next read has nothing
        // to clear.
        written_ = 0;
    }
    return value_.get();
}

int IniReader::FieldCount() const {
    return setup::FieldCount(value_.get(), u',');
}

const WCHAR* IniReader::Field(int n) {
    return ExtractField(field_, value_.get(), n, u',', kTrimField);
}

int IniReader::FieldNumber(int n) {
    return DecimalNumber(Field(n));
}

}  // namespace setup
