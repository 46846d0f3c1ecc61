/*
 * Keeps thirty-one state words and two indices; each Next adds the rear word into the front word,
 * returns that word halved and advances both indices, so Reset fixes the whole sequence that
 * follows.
 */
#include "BsdRandom.h"

#include <algorithm>
#include <iterator>

namespace ipxv20p {

namespace {

constexpr uint32_t kDefaultState[] = {
    0x9a319039, 0x32d9c024, 0x9b663182, 0x5da1f342, 0xde3b81e0, 0xdf0a6fb5, 0xf103bc02, 0x48f340fb,
    0x7449e56b, 0xbeb1dbb0, 0xab5c5918, 0x946554fd, 0x8c2e680f, 0xeb3d799f, 0xb11ee0b7, 0x2d436b86,
    0xda672e2a, 0x1588ca88, 0xe369735d, 0x904f35f7, 0xd7158fd6, 0x6fa6f051, 0x616e6b96, 0xac94efdc,
    0x36413f93, 0xc622c298, 0xf5a42ab8, 0x8a88d77b, 0xf5ad9d0e, 0x8999220b, 0x27fb47b9,
};

}  // namespace

void BsdRandom::Reset() {
    static_assert(std::size(kDefaultState) == kDegree);
    std::copy(std::begin(kDefaultState), std::end(kDefaultState), state_);
    // Front starts three ahead of rear, and since both advance together the gap stays three modulo
    // 31.
    front_ = kSeparation;
    rear_ = 0;
}

uint32_t BsdRandom::Next() {
    state_[front_] += state_[rear_];
    const uint32_t result = state_[front_] >> 1;
    if (++front_ == kDegree) {
        front_ = 0;
        ++rear_;
    } else if (++rear_ == kDegree) {
        rear_ = 0;
    }
    return result;
}

}  // namespace ipxv20p
