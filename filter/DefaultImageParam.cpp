/*
 * Builds the parameter block the module starts with: the whole block is zeroed, then each energy
 * table is filled from a curve through four knots that is linear between them.
 */
#include "DefaultImageParam.h"

#include <cstring>
#include <iterator>

namespace filter {
namespace {

struct Knot {
    int level;
    int energy;
};
constexpr Knot kEnergyCurve[] = {{0, 0}, {32, 300}, {128, 464}, {255, 717}};

uint16_t EnergyAt(int level) {
    for (size_t k = 1; k < std::size(kEnergyCurve); ++k) {
        const Knot a = kEnergyCurve[k - 1];
        const Knot b = kEnergyCurve[k];
        // The first segment whose right knot is at or past the level is used, with truncating
        // integer division; level 80, for example, falls in (32, 300)–(128, 464) and gives 300 +
        // 164 x 48 / 96 = 382.
        if (level <= b.level)
            return static_cast<uint16_t>(a.energy + (b.energy - a.energy) * (level - a.level) /
                                                        (b.level - a.level));
    }
    // Levels above 255 take the last knot's energy.
    return static_cast<uint16_t>(kEnergyCurve[std::size(kEnergyCurve) - 1].energy);
}

}  // namespace

ImageParam MakeDefaultImageParam() {
    ImageParam param;
    std::memset(&param, 0, sizeof param);
    for (auto& table : param.energyTables)
        for (int level = 0; level < 256; ++level) table[level] = EnergyAt(level);
    return param;
}

}  // namespace filter
