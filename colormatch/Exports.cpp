// The library's entry points over its process-wide state: the open profiles, the colour world
// and the match status. The state starts empty when the library is loaded and is released when
// it is unloaded.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "ColorMatch.h"
#include "ColorWorld.h"
#include "IccProfile.h"
#include "LibraryContext.h"

using namespace colormatch;

namespace colormatch {
namespace {

struct LibraryState {
    // Declared first, so that it goes last, after every profile and the world in it.
    LibraryContext context;
    // The failure of the last colour world that could not be built; kept until unloaded.
    int32_t matchStatus = 0;
    // Every profile opened and not yet released, the colour world's two included.
    std::vector<std::unique_ptr<IccProfile>> profiles;
    // Declared after the profiles, so that it goes first when the library is unloaded.
    std::unique_ptr<ColorWorld> world;
};

LibraryState state;

const ColorWorldHandle kWorldHandle = reinterpret_cast<ColorWorldHandle>(1);

ProfileHandle HandleOf(IccProfile* profile) {
    return reinterpret_cast<ProfileHandle>(profile);
}

// The open profile a handle names; null for a null, released or foreign handle.
IccProfile* Find(const ProfileHandle* handle) {
    if (!handle) return nullptr;
    for (auto& p : state.profiles)
        if (HandleOf(p.get()) == *handle) return p.get();
    return nullptr;
}

bool HeldByWorld(const IccProfile* profile) {
    return state.world &&
           (state.world->Source() == profile || state.world->Destination() == profile);
}

void Release(const IccProfile* profile) {
    std::erase_if(state.profiles, [&](const auto& p) { return p.get() == profile; });
}

// Ends the colour world and releases its profiles, except those the next world takes.
void EndWorld(const IccProfile* keep1 = nullptr, const IccProfile* keep2 = nullptr) {
    if (!state.world) return;
    const IccProfile* source = state.world->Source();
    const IccProfile* destination = state.world->Destination();
    state.world.reset();
    for (const IccProfile* p : {source, destination})
        if (p && p != keep1 && p != keep2) Release(p);
}

// What a match call returns when it cannot convert: the sticky failure, or -3 without a world.
int32_t MatchRefusal() {
    if (state.matchStatus != 0) return state.matchStatus;
    if (!state.world || state.world->Status() != 0) return SDKCM_WORLD_FAILED;
    return SDKCM_SUCCESS;
}

size_t PixelCount(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace
}  // namespace colormatch

WINPLAT_EXPORT int32_t SDKCMOpenProfile(const char* path, ProfileHandle* profile) {
    if (!path || !profile) return SDKCM_SOURCE_FAILED;
    try {
        std::unique_ptr<IccProfile> opened = IccProfile::Open(path, state.context.Id());
        if (!opened) return SDKCM_SOURCE_FAILED;
        state.profiles.push_back(std::move(opened));
    } catch (const std::bad_alloc&) {
        return SDKCM_SOURCE_FAILED;
    }
    *profile = HandleOf(state.profiles.back().get());
    return SDKCM_SUCCESS;
}

WINPLAT_EXPORT void SDKCMCloseProfile(ProfileHandle* profile) {
    IccProfile* p = Find(profile);
    if (p && !HeldByWorld(p)) Release(p);
}

WINPLAT_EXPORT void SDKCMCreatLUT(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, intptr_t) {}

WINPLAT_EXPORT ColorWorldHandle SDKCMCreateColorWorld(int32_t, ProfileHandle* source, void*,
                                                      ProfileHandle* destination, const uint8_t*) {
    IccProfile* from = Find(source);
    IccProfile* to = Find(destination);
    EndWorld(from, to);
    int32_t status;
    try {
        state.world = std::make_unique<ColorWorld>(from, to);
        status = state.world->Status();
    } catch (const std::bad_alloc&) {
        // No world holds the two profiles then; they stay open under their handles.
        state.world.reset();
        status = SDKCM_WORLD_FAILED;
    }
    if (status != SDKCM_SUCCESS) state.matchStatus = status;
    return kWorldHandle;
}

WINPLAT_EXPORT void SDKCMDisposeColorWorld(ColorWorldHandle) {
    EndWorld();
}

WINPLAT_EXPORT int32_t SDKCMMatchPixelMap(ColorWorldHandle, const PixelMap* source,
                                          PixelMap* destination) {
    if (int32_t refusal = MatchRefusal()) return refusal;
    size_t pixels = PixelCount(source->width, source->height);
    if (pixels == 0) return SDKCM_SUCCESS;
    state.world->Convert(colormatch::InterleavedRun(source->data, source->components),
                         colormatch::InterleavedRun(destination->data, destination->components),
                         pixels);
    return SDKCM_SUCCESS;
}

WINPLAT_EXPORT int32_t SDKCMMatchPlaneMap(ColorWorldHandle, const PlaneMap* source,
                                          PlaneMap* destination) {
    if (int32_t refusal = MatchRefusal()) return refusal;
    if (source->components != state.world->InSamples()) return SDKCM_SOURCE_COMPONENTS;
    if (destination->components != state.world->OutSamples()) return SDKCM_DESTINATION_COMPONENTS;
    size_t pixels = PixelCount(source->width, source->height);
    if (pixels == 0) return SDKCM_SUCCESS;
    state.world->Convert(colormatch::PlanarRun(source->planes, source->components),
                         colormatch::PlanarRun(destination->planes, destination->components),
                         pixels);
    return SDKCM_SUCCESS;
}

WINPLAT_EXPORT int32_t SDKCMGetNumsOfInPixComp(ColorWorldHandle) {
    return state.world ? state.world->InSamples() : 0;
}

WINPLAT_EXPORT int32_t SDKCMGetNumsOfOutPixComp(ColorWorldHandle) {
    return state.world ? state.world->OutSamples() : 0;
}

WINPLAT_EXPORT void* SDKCMGetPartialProfileElement(void*, int32_t, int32_t, void*, void*) {
    return nullptr;
}

WINPLAT_EXPORT void SDKCMGetProfileHeader(const ProfileHandle* profile, ProfileHeader* header) {
    if (const IccProfile* p = Find(profile); p && header) *header = p->Header();
}

WINPLAT_EXPORT void* SDKCMConvertColorWorldToIPB(void*, void*) {
    return nullptr;
}

WINPLAT_EXPORT void SDKCMGetTagTableInfo(void*, void*, void*) {}

WINPLAT_EXPORT int32_t SDKCMMatchMakeIccLut(int32_t channels, uint8_t* table) {
    if (state.matchStatus != 0) return state.matchStatus;
    if (channels != 3) return SDKCM_SOURCE_FAILED;
    if (int32_t refusal = MatchRefusal()) return refusal;
    // The table is filled with the colour of each entry, c0 varying fastest, and converted in
    // place as one page.
    constexpr size_t kColours = size_t{1} << 24;
    for (size_t c = 0; c < kColours; ++c)
        for (size_t k = 0; k < 3; ++k) table[3 * c + k] = static_cast<uint8_t>(c >> 8 * k);
    state.world->Convert(colormatch::InterleavedRun(table, 3), colormatch::InterleavedRun(table, 3),
                         kColours);
    return SDKCM_SUCCESS;
}

WINPLAT_EXPORT int32_t SDKCMMatchPixelMapIccLut(const PixelMap* source, PixelMap* destination,
                                                const uint8_t* table) {
    if (state.matchStatus != 0) return state.matchStatus;
    size_t pixels = PixelCount(source->width, source->height);
    const uint8_t* from = source->data;
    uint8_t* to = destination->data;
    for (size_t i = 0; i < 3 * pixels; i += 3) {
        const uint8_t* entry = table + (from[i] + 256 * from[i + 1] + 65536 * from[i + 2]) * 3;
        to[i] = entry[0];
        to[i + 1] = entry[1];
        to[i + 2] = entry[2];
    }
    return SDKCM_SUCCESS;
}
