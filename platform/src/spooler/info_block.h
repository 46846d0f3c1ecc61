// The spooler's way of answering GetPrinterW and GetPrinterDriverW: one block that holds the
// structure and, behind it, the DEVMODE and the strings its pointers name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace winplat::spooler {

class InfoBlock {
  public:
    // `fixed` is the structure with every pointer field still to be set.
    InfoBlock(const void* fixed, size_t fixedSize);

    // A terminated string for the pointer at `fieldOffset`; an empty text leaves it null.
    void AddString(size_t fieldOffset, std::u16string_view text);
    // Names each followed by a terminator, then one more terminator; no names leave it null.
    void AddStringList(size_t fieldOffset, const std::vector<std::u16string>& names);
    // Bytes (8-byte aligned) for the pointer at `fieldOffset`; no bytes leave it null.
    void AddBytes(size_t fieldOffset, const std::vector<BYTE>& bytes);

    DWORD Size() const;
    // The size-query protocol: stores the size needed in *needed, then fails with
    // ERROR_INSUFFICIENT_BUFFER when the caller's buffer is missing or too small, else fills it.
    BOOL Answer(LPBYTE buffer, DWORD bufferSize, LPDWORD needed) const;

  private:
    struct Piece {
        size_t fieldOffset;
        std::vector<BYTE> bytes;
        size_t alignment;
    };
    std::vector<BYTE> fixed_;
    std::vector<Piece> pieces_;
};

}  // namespace winplat::spooler
