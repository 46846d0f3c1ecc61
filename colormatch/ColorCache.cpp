#include "ColorCache.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace colormatch {

static_assert(std::atomic_ref<uint64_t>::is_always_lock_free);

std::unique_ptr<ColorCache> ColorCache::Create(unsigned slotBits) {
    // calloc hands back fresh zeroed pages for a large table, so that a page of few colours
    // touches few of them.
    auto* slots = static_cast<uint64_t*>(std::calloc(size_t{1} << slotBits, sizeof(uint64_t)));
    if (!slots) return nullptr;
    ColorCache* cache = new (std::nothrow) ColorCache(slots, slotBits);
    if (!cache) std::free(slots);
    return std::unique_ptr<ColorCache>(cache);
}

ColorCache::~ColorCache() {
    std::free(slots_);
}

void ColorCache::Clear() {
    std::memset(slots_, 0, (size_t{1} << slotBits_) * sizeof(uint64_t));
}

}  // namespace colormatch
