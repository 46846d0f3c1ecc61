// Pattern brushes realised by the engine, and the brush reader of the drawing functions.
#include "brushes.h"

#include <unordered_map>

#include "engine.h"

namespace winplat::gdi {
namespace {

// Each Pattern owns the BRUSHOBJ it hands out, so the object's address stays fixed for as long as
// its map entry lives and serves as the key that Load and DeletePatternBrush look up.
struct Pattern {
    BRUSHOBJ obj{};
    LONG width = 0, height = 0;
    std::vector<uint32_t> colors;
};

std::unordered_map<const BRUSHOBJ*, std::unique_ptr<Pattern>> patterns;

}  // namespace

BRUSHOBJ* CreatePatternBrush(LONG width, LONG height, const uint32_t* colors) {
    if (width <= 0 || height <= 0 || !colors) return nullptr;
    auto p = std::make_unique<Pattern>();
    // The value 0xFFFFFFFF marks the brush as a pattern; Load treats any other value as a solid
    // colour.
    p->obj.iSolidColor = 0xFFFFFFFF;
    p->width = width;
    p->height = height;
    p->colors.assign(colors, colors + static_cast<size_t>(width) * height);
    BRUSHOBJ* pbo = &p->obj;
    // The pointer is taken before the move, because p is empty afterwards; the map is shared with
    // Load and DeletePatternBrush, so it is changed only under the engine mutex.
    std::lock_guard lock(EngineMutex());
    patterns.emplace(pbo, std::move(p));
    return pbo;
}

void DeletePatternBrush(BRUSHOBJ* pbo) {
    std::lock_guard lock(EngineMutex());
    patterns.erase(pbo);
}

bool BrushSource::Load(const BRUSHOBJ* pbo, const POINTL* origin) {
    if (!pbo) return false;
    if (pbo->iSolidColor != 0xFFFFFFFF) {
        solid_ = pbo->iSolidColor & 0xFFFFFF;
        return true;
    }
    std::lock_guard lock(EngineMutex());
    auto it = patterns.find(pbo);
    if (it == patterns.end()) return false;
    // The colours are copied, so deleting the brush later leaves this source unchanged; a null
    // origin lays the pattern from (0, 0).
    pattern_ = it->second->colors;
    width_ = it->second->width;
    height_ = it->second->height;
    origin_ = origin ? *origin : POINTL{0, 0};
    return true;
}

}  // namespace winplat::gdi
