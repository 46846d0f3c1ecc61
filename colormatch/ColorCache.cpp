#include "ColorCache.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace colormatch {

static_assert(std::atomic_ref<uint64_t>::is_always_lock_free);

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t TableBytes(unsigned slotBits) {
    return (size_t{1} << slotBits) * sizeof(uint64_t);
}

// Fresh zeroed memory from the system. A table of a whole huge page or more is asked to be
// backed by huge pages where the host offers them: colours land all over the table, and with
// small pages nearly every look-up of a page of many colours would miss the address
// translation cache, which a prefetch cannot hide.
void* FreshTable(size_t bytes) {
    void* slots = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (slots == MAP_FAILED) return nullptr;
    if (bytes >= kHugePage) madvise(slots, bytes, MADV_HUGEPAGE);
    return slots;
}

}  // namespace

std::unique_ptr<ColorCache> ColorCache::Create(unsigned slotBits) {
    auto* slots = static_cast<uint64_t*>(FreshTable(TableBytes(slotBits)));
    if (!slots) return nullptr;
    ColorCache* cache = new (std::nothrow) ColorCache(slots, slotBits);
    if (!cache) munmap(slots, TableBytes(slotBits));
    return std::unique_ptr<ColorCache>(cache);
}

ColorCache::~ColorCache() {
    munmap(slots_, TableBytes(slotBits_));
}

void ColorCache::Clear() {
    std::memset(slots_, 0, TableBytes(slotBits_));
}

}  // namespace colormatch
