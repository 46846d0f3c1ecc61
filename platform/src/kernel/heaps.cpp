// Private heaps: a heap is a set of blocks that HeapDestroy releases together. Each heap and
// each of its blocks is a global-memory block, so that tests count them with the others and
// make their allocation fail the same way.
#include <windows.h>

#include <mutex>
#include <new>
#include <set>

namespace {

struct Heap {
    std::set<void*> blocks;
};

std::mutex heapsMutex;
std::set<Heap*> heaps;

Heap* LiveHeap(HANDLE handle) {
    auto it = heaps.find(static_cast<Heap*>(handle));
    return it == heaps.end() ? nullptr : *it;
}

}  // namespace

WINPLAT_API HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T) {
    void* place = GlobalAlloc(GMEM_FIXED, sizeof(Heap));
    if (!place) return nullptr;
    Heap* heap = new (place) Heap;
    std::lock_guard lock(heapsMutex);
    heaps.insert(heap);
    return heap;
}

WINPLAT_API BOOL WINAPI HeapDestroy(HANDLE hHeap) {
    Heap* heap = nullptr;
    {
        std::lock_guard lock(heapsMutex);
        heap = LiveHeap(hHeap);
        if (heap) heaps.erase(heap);
    }
    if (!heap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (void* block : heap->blocks) GlobalFree(block);
    heap->~Heap();
    GlobalFree(heap);
    return TRUE;
}

WINPLAT_API LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
    std::lock_guard lock(heapsMutex);
    Heap* heap = LiveHeap(hHeap);
    if (!heap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* block = GlobalAlloc((dwFlags & HEAP_ZERO_MEMORY) ? GPTR : GMEM_FIXED, dwBytes);
    if (block) heap->blocks.insert(block);
    return block;
}

WINPLAT_API BOOL WINAPI HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem) {
    if (!lpMem) return TRUE;
    std::lock_guard lock(heapsMutex);
    Heap* heap = LiveHeap(hHeap);
    if (!heap || !heap->blocks.erase(lpMem)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    GlobalFree(lpMem);
    return TRUE;
}
