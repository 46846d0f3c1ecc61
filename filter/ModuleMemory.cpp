#include "ModuleMemory.h"

#include <windows.h>

namespace filter {

void* AllocModuleBlock(size_t bytes) {
    HGLOBAL handle = GlobalAlloc(GMEM_FIXED, bytes);
    if (!handle) return nullptr;
    void* block = GlobalLock(handle);
    if (!block) GlobalFree(handle);
    return block;
}

bool FreeModuleBlock(void* block) {
    if (!block) return true;
    HGLOBAL handle = GlobalHandle(block);
    if (!handle) return false;
    // FALSE from GlobalUnlock means the lock count reached 0, which is expected here.
    GlobalUnlock(handle);
    return GlobalFree(handle) == nullptr;
}

}  // namespace filter
