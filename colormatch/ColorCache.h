// What a colour world knows about colours it met: a direct-mapped table of fixed size from a
// 24-bit colour to a 32-bit value. The world keeps one for the samples each colour converts to,
// so that each distinct colour of a page goes through the floating-point transform once, and one
// a thread for the conversions of a chunk of pixels under way. A slot holds one colour; a colour
// that lands on a taken slot replaces it, so the table never grows, and a colour it no longer
// holds is simply converted again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace colormatch {

class ColorCache {
  public:
    // A table of 2^slotBits slots of 8 bytes, or null without memory for it.
    static std::unique_ptr<ColorCache> Create(unsigned slotBits);
    ~ColorCache();
    ColorCache(const ColorCache&) = delete;
    ColorCache& operator=(const ColorCache&) = delete;

    // The value stored for `colour` (bits 0..23); false when the table does not hold the colour.
    // Threads may find and store at once: a slot is read and written whole.
    bool Find(uint32_t colour, uint32_t& value) const {
        const uint64_t slot = std::atomic_ref(Slot(colour)).load(std::memory_order_relaxed);
        if (static_cast<uint32_t>(slot >> 32) != (colour | kHeld)) return false;
        value = static_cast<uint32_t>(slot);
        return true;
    }
    void Store(uint32_t colour, uint32_t value) {
        std::atomic_ref(Slot(colour))
            .store(uint64_t{colour | kHeld} << 32 | value, std::memory_order_relaxed);
    }
    // Starts fetching the slot of `colour` into the processor's cache, for a Find soon after.
    void Prefetch(uint32_t colour) const { __builtin_prefetch(&Slot(colour)); }
    // Forgets every colour (not while other threads use the table).
    void Clear();

  private:
    static constexpr uint32_t kHeld = 1u << 24;  // marks a slot in use; an empty slot is 0

    ColorCache(uint64_t* slots, unsigned slotBits) : slots_(slots), slotBits_(slotBits) {}

    // Neighbouring colours of a gradient are spread over the table by a multiplicative hash.
    uint64_t& Slot(uint32_t colour) const {
        return slots_[(colour * 0x9E3779B1u) >> (32 - slotBits_)];
    }

    uint64_t* slots_;
    unsigned slotBits_;
};

}  // namespace colormatch
