#include "IniReader.h"

#include <new>
#include <string>

#include "WizardModule.h"

namespace setup {

void CopyCut(WCHAR* destination, int size, const WCHAR* text) {
    int i = 0;
    for (; text && text[i] && i < size - 1; ++i) destination[i] = text[i];
    destination[i] = 0;
}

int DecimalNumber(const WCHAR* text) {
    while (*text == u' ' || *text == u'\t') ++text;
    bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') ++text;
    unsigned value = 0;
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
        path += base.substr(0, base.find_last_of(u'.')) + u".INI";
    }
    if (path.size() >= MAX_PATH) return false;
    CopyCut(path_, MAX_PATH, path.c_str());
    return true;
}

void IniReader::SetSection(const WCHAR* section) {
    if (section && section != section_) CopyCut(section_, kNameCharacters, section);
}

void IniReader::SetKey(const WCHAR* key) {
    if (key != key_) CopyCut(key_, kNameCharacters, key);
}

const WCHAR* IniReader::Text(const WCHAR* section, const WCHAR* key) {
    SetSection(section);
    SetKey(key);
    DWORD capacity = static_cast<DWORD>(value_.size());
    value_.assign(capacity, 0);
    DWORD got = GetPrivateProfileStringW(section_, key_, u"", value_.data(), capacity, path_);
    if (got == 0 || got >= capacity - 1) value_[0] = 0;  // missing, or too long to be whole
    return value_.data();
}

const WCHAR* IniReader::Numbered(const WCHAR* section, const WCHAR* key, int n) {
    SetSection(section);
    std::u16string numbered(key ? key : u"");
    for (char c : std::to_string(n)) numbered += static_cast<char16_t>(c);
    WCHAR name[kNameCharacters];
    CopyCut(name, kNameCharacters, numbered.c_str());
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
    for (;;) {
        DWORD capacity = static_cast<DWORD>(value_.size());
        value_.assign(capacity, 0);
        DWORD got =
            GetPrivateProfileStringW(section_, nullptr, u"", value_.data(), capacity, path_);
        if (got < capacity - 2) return value_.data();
        try {
            value_.resize(capacity + 1024);  // the list may be cut: read it again in more room
        } catch (const std::bad_alloc&) {
            value_.assign(capacity, 0);
            return value_.data();
        }
    }
}

int IniReader::FieldCount() const {
    return setup::FieldCount(value_.data(), u',');
}

const WCHAR* IniReader::Field(int n) {
    return ExtractField(field_, value_.data(), n, u',', kTrimField);
}

int IniReader::FieldNumber(int n) {
    return DecimalNumber(Field(n));
}

}  // namespace setup
