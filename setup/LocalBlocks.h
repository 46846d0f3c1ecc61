// Zero-filled blocks of the local heap, copies of texts in such blocks, and a wait: what the
// wizard's records keep their owned texts and lists in.
#pragma once

#include <windows.h>

namespace setup {

// A zero-filled block, or null when memory runs out.
void* AllocateBlock(SIZE_T bytes);
// Releases a block (null is allowed); always null, for the caller's pointer.
void* FreeBlock(void* block);
// Zero-fills the whole block; 1, or 0 for null or an empty block.
int ClearBlock(void* block);

// A new text block of n characters and a terminator holding the text's characters up to its
// terminator, at most n (all zero when the text is null); null when memory runs out.
WCHAR* CopyText(const WCHAR* text, int n);
// A copy of the text in a new block; null when the text is null or empty.
WCHAR* CopyText(const WCHAR* text);

void SleepFor(DWORD milliseconds);

}  // namespace setup
