// The reader of the setup description: one private-profile file beside the wizard library,
// read a value, a numbered key, an integer, a field or a section's key list at a time. Every
// name and value is cut to its buffer, so no file can make the reader write past one.
#pragma once

#include <windows.h>

#include <memory>

#include "TextFields.h"

namespace setup {

class IniReader {
  public:
    // Texts below this length are read; a value of 4,095 characters or more reads as empty.
    static constexpr DWORD kValueCharacters = 4096;
    static constexpr int kNameCharacters = 128;

    // Opens the reader for `fileName` in the wizard library's folder (its base name with
    // ".INI" when the name is null or empty); false when the library's file name cannot be
    // read or the path does not fit.
    bool Open(const WCHAR* fileName);

    // Reads a text value of the section (null: the current one) into the value buffer, which
    // the result points to; the section becomes the current one.
    const WCHAR* Text(const WCHAR* section, const WCHAR* key);
    // Reads the numbered key "<key><n>" ("Name3") of the section.
    const WCHAR* Numbered(const WCHAR* section, const WCHAR* key, int n);
    INT Integer(const WCHAR* section, const WCHAR* key, INT fallback);
    // A switch: any nonzero integer counts as 1.
    INT Switch(const WCHAR* section, const WCHAR* key, INT fallback);
    // The key names of the section as a multi-string, in file order (empty when it has none).
    const WCHAR* KeyList(const WCHAR* section);

    // The fields of the last value read.
    int FieldCount() const;
    const WCHAR* Field(int n);
    // Field n read as a number: its leading decimal digits after blanks and a sign; 0 without.
    int FieldNumber(int n);

    const WCHAR* Path() const { return path_; }

  private:
    void SetSection(const WCHAR* section);
    void SetKey(const WCHAR* key);
    // Reads the current section's key (null: its key names) into the cleared value buffer;
    // what the platform returns.
    DWORD ReadValue(const WCHAR* key);
    // Clears the value buffer. Only the characters that the last read may have written are
    // cleared: the rest is still zero.
    void ClearValue();

    WCHAR path_[MAX_PATH] = {};
    WCHAR section_[kNameCharacters] = {};
    WCHAR key_[kNameCharacters] = {};
    std::unique_ptr<WCHAR[]> value_ = std::make_unique<WCHAR[]>(kValueCharacters);
    DWORD capacity_ = kValueCharacters;
    DWORD written_ = 0;  // the leading characters of the value buffer that may not be zero
    WCHAR field_[kFieldCharacters] = {};
};

// Reads a field's number: leading blanks, an optional sign and decimal digits; 0 without.
int DecimalNumber(const WCHAR* text);

// Copies at most size - 1 characters of the text and terminates (size > 0).
void CopyCut(WCHAR* destination, int size, const WCHAR* text);

}  // namespace setup
