/*
 * Tests the global, local and heap allocators. LiveMemoryBlocks checks that each test leaves the
 * number of live blocks where it found it, and AllocationFailure makes chosen allocations fail.
 * Fixed blocks serve as their own handles, while moveable blocks give an address only while
 * locked. Bad or freed handles fail with an error instead of doing harm, and destroying a heap
 * releases its remaining blocks with it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/memory.h>

#include <cstring>

namespace {

using winplat::control::LiveMemoryBlocks;

TEST(Memory, FixedBlocksAreTheirOwnHandles) {
    size_t before = LiveMemoryBlocks();
    HGLOBAL h = GlobalAlloc(GPTR, 64);
    ASSERT_NE(h, nullptr);
    // A GPTR block is fixed, so locking it returns the handle itself.
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalHandle(h), h);
    EXPECT_EQ(GlobalSize(h), 64u);
    EXPECT_EQ(std::memcmp(h, std::string(64, '\0').data(), 64), 0);  // zero-filled
    EXPECT_FALSE(GlobalUnlock(h));                                   // no lock count
    EXPECT_EQ(LiveMemoryBlocks(), before + 1);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

TEST(Memory, MoveableBlocksAreLockedForTheirAddress) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    // A moveable block's address differs from its handle, and GlobalHandle maps the address back
    // to the handle.
    EXPECT_NE(static_cast<void*>(p), h);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_TRUE(GlobalUnlock(h));  // still locked once
    // This unlock releases the last lock and returns FALSE with NO_ERROR. Setting 99 first shows
    // that the error is really set, not left over from an earlier call.
    SetLastError(99);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    // A further unlock of a block that is no longer locked fails with ERROR_NOT_LOCKED.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(Memory, BadHandlesFailWithoutHarm) {
    int local = 0;
    // A stack address that no allocator handed out.
    HGLOBAL bogus = &local;
    EXPECT_EQ(GlobalLock(bogus), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(bogus), 0u);
    EXPECT_EQ(GlobalHandle(&local), nullptr);
    EXPECT_EQ(GlobalFree(bogus), bogus);  // a failed free returns the handle
    HLOCAL h = LocalAlloc(LPTR, 4);
    EXPECT_EQ(LocalFree(h), nullptr);
    EXPECT_EQ(LocalFree(h), h);  // freed twice
    EXPECT_EQ(LocalFree(nullptr), nullptr);
}

TEST(Memory, AllocationsFailWhenTestsSaySo) {
    size_t before = LiveMemoryBlocks();
    {
        // Only the third allocation from here on fails, and local and global calls count together.
        // So the LocalAlloc and the moveable GlobalAlloc succeed, the GMEM_FIXED call fails, and
        // the fourth succeeds again.
        winplat::control::AllocationFailure third(3);
        HLOCAL first = LocalAlloc(LMEM_FIXED, 8);
        HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 8);
        EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 8), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        HLOCAL fourth = LocalAlloc(LPTR, 8);
        EXPECT_NE(first, nullptr);
        EXPECT_NE(second, nullptr);
        EXPECT_NE(fourth, nullptr);
        LocalFree(first);
        GlobalFree(second);
        LocalFree(fourth);
    }
    {
        // Every allocation fails while this object lives. Leaving the scope restores normal
        // allocation, which the allocation after the block checks.
        winplat::control::AllocationFailure all(winplat::control::kEveryAllocation);
        EXPECT_EQ(LocalAlloc(LPTR, 1), nullptr);
        EXPECT_EQ(GlobalAlloc(GHND, 1), nullptr);
    }
    HLOCAL again = LocalAlloc(LPTR, 1);
    EXPECT_NE(again, nullptr);
    LocalFree(again);
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

TEST(Memory, AHeapReleasesAllItsBlocksAtOnce) {
    const size_t before = LiveMemoryBlocks();
    HANDLE heap = HeapCreate(0, 64, 0);
    ASSERT_NE(heap, nullptr);
    auto* zeroed = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 32));
    void* plain = HeapAlloc(heap, 0, 16);
    void* freed = HeapAlloc(heap, 0, 8);
    ASSERT_TRUE(zeroed && plain && freed);
    EXPECT_EQ(std::memcmp(zeroed, std::string(32, '\0').data(), 32), 0);
    EXPECT_TRUE(HeapFree(heap, 0, freed));
    EXPECT_FALSE(HeapFree(heap, 0, freed));  // no longer the heap's
    // Freeing a null pointer succeeds and does nothing.
    EXPECT_TRUE(HeapFree(heap, 0, nullptr));
    // The heap counts as a block, and so do the zeroed and plain blocks that are still held.
    EXPECT_EQ(LiveMemoryBlocks(), before + 3);  // the heap and its two blocks
    EXPECT_TRUE(HeapDestroy(heap));
    EXPECT_EQ(LiveMemoryBlocks(), before);
    EXPECT_FALSE(HeapDestroy(heap));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A destroyed heap hands out nothing.
    EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
}

TEST(Memory, HeapsFailLikeOtherAllocations) {
    const size_t before = LiveMemoryBlocks();
    {
        // Creating a heap counts as an allocation, so the first failure hits HeapCreate itself.
        winplat::control::AllocationFailure first(1);
        EXPECT_EQ(HeapCreate(0, 0, 0), nullptr);
    }
    HANDLE heap = HeapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);
    {
        // Allocating from a heap is counted too, and fails on the chosen allocation.
        winplat::control::AllocationFailure first(1);
        EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
    }
    EXPECT_TRUE(HeapDestroy(heap));
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

}  // namespace
