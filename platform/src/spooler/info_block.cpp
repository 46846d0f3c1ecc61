/*
 * Builds a size-query answer as one contiguous buffer: a copy of the fixed structure, then each
 * added piece in the order it was added, each aligned to its own alignment. Size and Answer walk
 * the pieces with the same arithmetic, so the size reported matches the layout written. Answer
 * writes each piece's address into the pointer field at its offset, so those pointers are valid
 * only inside the caller's buffer.
 */
#include "info_block.h"

#include <cstring>

namespace winplat::spooler {
namespace {
// Rounds n up to a multiple of alignment: n 13 with alignment 8 gives (13 + 7) / 8 * 8 = 16.
size_t AlignUp(size_t n, size_t alignment) {
    return (n + alignment - 1) / alignment * alignment;
}
}  // namespace

InfoBlock::InfoBlock(const void* fixed, size_t fixedSize)
    : fixed_(static_cast<const BYTE*>(fixed), static_cast<const BYTE*>(fixed) + fixedSize) {}

void InfoBlock::AddString(size_t fieldOffset, std::u16string_view text) {
    if (text.empty()) return;
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    pieces_.push_back({fieldOffset, std::move(bytes), alignof(char16_t)});
}

void InfoBlock::AddStringList(size_t fieldOffset, const std::vector<std::u16string>& names) {
    if (names.empty()) return;
    std::u16string list;
    for (const auto& name : names) {
        list += name;
        list += u'\0';
    }
    list += u'\0';
    std::vector<BYTE> bytes(list.size() * sizeof(char16_t));
    std::memcpy(bytes.data(), list.data(), bytes.size());
    pieces_.push_back({fieldOffset, std::move(bytes), alignof(char16_t)});
}

void InfoBlock::AddBytes(size_t fieldOffset, const std::vector<BYTE>& bytes) {
    if (bytes.empty()) return;
    pieces_.push_back({fieldOffset, bytes, 8});
}

DWORD InfoBlock::Size() const {
    size_t size = fixed_.size();
    // Example: a 20-byte structure, then "ab" (6 bytes, 2-aligned) reaches 26, then 4 bytes
    // 8-aligned give AlignUp(26, 8) + 4 = 36.
    for (const auto& piece : pieces_) size = AlignUp(size, piece.alignment) + piece.bytes.size();
    return static_cast<DWORD>(size);
}

BOOL InfoBlock::Answer(LPBYTE buffer, DWORD bufferSize, LPDWORD needed) const {
    if (!needed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *needed = Size();
    if (!buffer || bufferSize < *needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, fixed_.data(), fixed_.size());
    size_t at = fixed_.size();
    for (const auto& piece : pieces_) {
        at = AlignUp(at, piece.alignment);
        std::memcpy(buffer + at, piece.bytes.data(), piece.bytes.size());
        void* pointer = buffer + at;
        std::memcpy(buffer + piece.fieldOffset, &pointer, sizeof pointer);
        at += piece.bytes.size();
    }
    return TRUE;
}

}  // namespace winplat::spooler
