// Global and local memory (one heap, as on 32- and 64-bit Windows). A fixed block's handle is
// its address; a moveable block gets a handle in the kernel half of the address space, which no
// user pointer can equal and which faults when it is used as an address.
#include <sys/mman.h>
#include <windows.h>
#include <winplat/control/memory.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "state.h"

namespace {

struct Block {
    void* address;
    SIZE_T size;
    bool moveable;
    unsigned locks;
};

std::mutex memoryMutex;
std::map<HGLOBAL, Block> blocks;
uintptr_t nextMoveableHandle = 0xFFFF800000000010u;
int failCountdown = 0;  // > 0: fails when it reaches 0; kEveryAllocation: fails always
size_t allocationCalls = 0;

bool ShouldFail() {
    ++allocationCalls;
    if (failCountdown == winplat::control::kEveryAllocation) return true;
    return failCountdown > 0 && --failCountdown == 0;
}

// Blocks from this size on (a page image) are backed by the host's huge pages where it offers
// them, so that walking such a block across its rows does not miss the address translation
// cache at every row.
constexpr SIZE_T kHugeBlock = SIZE_T{4} << 20;
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

void AskForHugePages(void* address, SIZE_T bytes) {
    const uintptr_t start =
        (reinterpret_cast<uintptr_t>(address) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(address) + bytes) & ~(kHugePage - 1);
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

HGLOBAL Allocate(UINT flags, SIZE_T bytes) {
    std::lock_guard lock(memoryMutex);
    void* address = ShouldFail()              ? nullptr
                    : (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                              : std::malloc(bytes ? bytes : 1);
    if (!address) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (bytes >= kHugeBlock) AskForHugePages(address, bytes);
    bool moveable = (flags & GMEM_MOVEABLE) != 0;
    HGLOBAL handle = address;
    if (moveable) {
        handle = reinterpret_cast<HGLOBAL>(nextMoveableHandle);
        nextMoveableHandle += 16;
    }
    blocks.emplace(handle, Block{address, bytes, moveable, 0});
    return handle;
}

HGLOBAL Free(HGLOBAL handle) {
    if (!handle) return nullptr;
    std::lock_guard lock(memoryMutex);
    auto it = blocks.find(handle);
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    std::free(it->second.address);
    blocks.erase(it);
    return nullptr;
}

}  // namespace

WINPLAT_API HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    return Allocate(uFlags, dwBytes);
}

WINPLAT_API LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
    std::lock_guard lock(memoryMutex);
    auto it = blocks.find(hMem);
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (it->second.moveable) ++it->second.locks;
    return it->second.address;
}

// Nonzero while the block stays locked; a fixed block has no lock count.
WINPLAT_API BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
    std::lock_guard lock(memoryMutex);
    auto it = blocks.find(hMem);
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Block& b = it->second;
    if (!b.moveable) return FALSE;
    if (b.locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b.locks == 0) {
        SetLastError(NO_ERROR);
        return FALSE;
    }
    return TRUE;
}

WINPLAT_API HGLOBAL WINAPI GlobalHandle(LPCVOID pMem) {
    std::lock_guard lock(memoryMutex);
    for (const auto& [handle, block] : blocks)
        if (block.address == pMem) return handle;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

WINPLAT_API SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
    std::lock_guard lock(memoryMutex);
    auto it = blocks.find(hMem);
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
}

WINPLAT_API HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
    return Free(hMem);
}

WINPLAT_API HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    return Allocate(uFlags, uBytes);
}

WINPLAT_API HLOCAL WINAPI LocalFree(HLOCAL hMem) {
    return Free(hMem);
}

WINPLAT_API SIZE_T WINAPI LocalSize(HLOCAL hMem) {
    return GlobalSize(hMem);
}

namespace winplat::kernel {

size_t LiveMemoryBlocks() {
    std::lock_guard lock(memoryMutex);
    return blocks.size();
}

size_t AllocationCalls() {
    std::lock_guard lock(memoryMutex);
    return allocationCalls;
}

void FailAllocation(int nth) {
    std::lock_guard lock(memoryMutex);
    failCountdown = nth;
}

}  // namespace winplat::kernel
