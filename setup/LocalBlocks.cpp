/*
 * Local-heap helpers: zero-filled fixed blocks, text copies kept in them, and a plain wait.
 */
#include "LocalBlocks.h"

#include <cstring>

namespace setup {

void* AllocateBlock(SIZE_T bytes) {
    return LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, bytes);
}

void* FreeBlock(void* block) {
    if (block) LocalFree(block);
    return nullptr;
}

int ClearBlock(void* block) {
    // LocalSize reports the block's whole size, so the clear covers all of it, including any slack
    // beyond what was asked for.
    SIZE_T size = block ? LocalSize(block) : 0;
    if (size == 0) return 0;
    std::memset(block, 0, size);
    return 1;
}

WCHAR* CopyText(const WCHAR* text, int n) {
    if (n < 0) n = 0;
    // The block has room for n characters plus a terminator. Because the allocation is
    // zero-filled, the copy ends terminated even when the text stops early.
    auto* copy = static_cast<WCHAR*>(AllocateBlock((static_cast<SIZE_T>(n) + 1) * sizeof(WCHAR)));
    if (!copy) return nullptr;
    for (int i = 0; text && i < n && text[i]; ++i) copy[i] = text[i];
    return copy;
}

WCHAR* CopyText(const WCHAR* text) {
    // An empty text returns null, not an empty block.
    if (!text || !*text) return nullptr;
    return CopyText(text, lstrlenW(text));
}

void SleepFor(DWORD milliseconds) {
    Sleep(milliseconds);
}

}  // namespace setup
