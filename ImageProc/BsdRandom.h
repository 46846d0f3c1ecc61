// The 4.3BSD random() additive feedback generator (degree 31, separation 3) with its own
// 32-bit state, started from the generator's published default state. It is not the C
// library's random(), whose default state and results differ.
#pragma once

#include <cstdint>

namespace ipxv20p {

class BsdRandom {
  public:
    BsdRandom() { Reset(); }

    // Back to the default state, the one the generator has before any seeding.
    void Reset();
    // The next result: the updated state word shifted right by one (31 bits).
    uint32_t Next();

  private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;

    uint32_t state_[kDegree];
    int front_ = 0;
    int rear_ = 0;
};

}  // namespace ipxv20p
