// Clip objects: trivial (the whole surface), one rectangle, or a list of rectangles that the
// engine keeps and enumerates.
#include <windows.h>

#include <algorithm>
#include <unordered_map>

#include "clip.h"
#include "engine.h"

namespace winplat::gdi {
namespace {

// The rectangles SetClipRegion gave one clip object, and the position where CLIPOBJ_bEnum carries
// on.
struct Region {
    std::vector<RECTL> rects;
    size_t next = 0;  // enumeration position
};

// Keyed by the address EngCreateClip returns; a clip object absent here is unknown to every
// function below, which then returns early or fails.
std::unordered_map<const CLIPOBJ*, std::unique_ptr<Region>> regions;

Region* FindRegion(const CLIPOBJ* pco) {
    auto it = regions.find(pco);
    return it == regions.end() ? nullptr : it->second.get();
}

}  // namespace

void SetClipRegion(CLIPOBJ* pco, const std::vector<RECTL>& rects) {
    std::lock_guard lock(EngineMutex());
    Region* region = FindRegion(pco);
    if (!region) return;
    // Empty rectangles are dropped; bounds becomes the union of the rest, or all zeros when none
    // remain, and zero or one rectangle is marked DC_RECT.
    region->rects.clear();
    for (const RECTL& r : rects)
        if (!IsEmpty(r)) region->rects.push_back(r);
    RECTL bounds{0, 0, 0, 0};
    for (size_t i = 0; i < region->rects.size(); ++i) {
        const RECTL& r = region->rects[i];
        bounds = i == 0 ? r
                        : RECTL{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    pco->rclBounds = bounds;
    pco->iDComplexity = region->rects.size() > 1 ? DC_COMPLEX : DC_RECT;
    pco->iFComplexity = region->rects.size() > 1 ? FC_COMPLEX : FC_RECT;
}

ClipList::ClipList(const SURFOBJ& dst, const CLIPOBJ* pco, RECTL bounds) {
    // The surface caps the call's bounds first, so every piece and the extent lie within dst.
    RECTL limit = Intersect(bounds, {0, 0, dst.sizlBitmap.cx, dst.sizlBitmap.cy});
    if (IsEmpty(limit)) return;
    std::vector<RECTL> pieces;
    if (!pco || pco->iDComplexity == DC_TRIVIAL) {
        pieces.push_back(limit);
    } else {
        std::lock_guard lock(EngineMutex());
        // A DC_RECT object, or a complex one with an empty or unknown list, is clipped by
        // rclBounds alone.
        Region* region = pco->iDComplexity == DC_COMPLEX ? FindRegion(pco) : nullptr;
        if (region && !region->rects.empty()) {
            for (const RECTL& r : region->rects) pieces.push_back(Intersect(r, limit));
        } else {
            pieces.push_back(Intersect(pco->rclBounds, limit));
        }
    }
    // Pieces that the limit empties are skipped; extent_ starts as the first kept piece and grows
    // to the union of all.
    for (const RECTL& r : pieces) {
        if (IsEmpty(r)) continue;
        extent_ = rects_.empty()
                      ? r
                      : RECTL{std::min(extent_.left, r.left), std::min(extent_.top, r.top),
                              std::max(extent_.right, r.right), std::max(extent_.bottom, r.bottom)};
        rects_.push_back(r);
    }
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API CLIPOBJ* APIENTRY EngCreateClip(void) {
    auto* pco = new CLIPOBJ{};
    pco->iDComplexity = DC_TRIVIAL;
    pco->iMode = TC_RECTANGLES;
    std::lock_guard lock(EngineMutex());
    regions.emplace(pco, std::make_unique<Region>());
    return pco;
}

WINPLAT_API VOID APIENTRY EngDeleteClip(CLIPOBJ* pco) {
    std::lock_guard lock(EngineMutex());
    // Only objects made by EngCreateClip are freed, so deleting the same pointer twice does
    // nothing the second time.
    if (regions.erase(pco) > 0) delete pco;
}

WINPLAT_API ULONG APIENTRY CLIPOBJ_cEnumStart(CLIPOBJ* pco, BOOL bAll, ULONG iType,
                                              ULONG iDirection, ULONG cLimit) {
    std::lock_guard lock(EngineMutex());
    Region* region = FindRegion(pco);
    if (!region) return 0xFFFFFFFF;
    region->next = 0;
    // A clip object that is not DC_COMPLEX is enumerated as the single rectangle rclBounds.
    if (pco->iDComplexity != DC_COMPLEX) return 1;
    return static_cast<ULONG>(region->rects.size());
}

WINPLAT_API BOOL APIENTRY CLIPOBJ_bEnum(CLIPOBJ* pco, ULONG cj, ULONG* pul) {
    if (!pul || cj < sizeof(ENUMRECTS)) return FALSE;
    auto* out = reinterpret_cast<ENUMRECTS*>(pul);
    out->c = 0;
    std::lock_guard lock(EngineMutex());
    Region* region = FindRegion(pco);
    if (!region) return FALSE;
    std::vector<RECTL> all =
        pco->iDComplexity == DC_COMPLEX ? region->rects : std::vector<RECTL>{pco->rclBounds};
    // With room for 3 and a list of 5, the first call writes 3 and returns TRUE, the next writes 2
    // and returns FALSE.
    size_t room = (cj - offsetof(ENUMRECTS, arcl)) / sizeof(RECTL);
    auto* rects =
        reinterpret_cast<RECTL*>(reinterpret_cast<BYTE*>(pul) + offsetof(ENUMRECTS, arcl));
    while (out->c < room && region->next < all.size()) rects[out->c++] = all[region->next++];
    return region->next < all.size();
}
