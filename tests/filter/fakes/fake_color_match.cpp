// A colour matching library that records how the filter module calls it. It opens profile files
// for their header's colour space only, and its match inverts every byte so that a match shows.
#include <windows.h>
#include <winplat/paths.h>

#include <ColorMatch.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Lines such as "open <path>", "close", "create intent N" and "match WxH ..." are added in call
// order; FakeCalls exposes them.
std::string calls;  // one line per call
// A nonzero value makes SDKCMMatchPixelMap return it without writing the destination.
int32_t matchResult = 0;
bool worldRefused = false;

// The only state a fake profile handle carries is its colour space.
struct FakeProfile {
    uint32_t colorSpace;
};

void Record(const std::string& line) {
    calls += line + "\n";
}

}  // namespace

WINPLAT_EXPORT const char* FakeCalls() {
    return calls.c_str();
}
WINPLAT_EXPORT void FakeSetMatchResult(int32_t result) {
    matchResult = result;
}
// Makes SDKCMCreateColorWorld return null.
WINPLAT_EXPORT void FakeRefuseWorld(bool refuse) {
    worldRefused = refuse;
}

// The open is logged before anything can fail. An unmapped path, a missing file or a file shorter
// than 20 bytes returns -1 and leaves `*profile` unset.
WINPLAT_EXPORT int32_t SDKCMOpenProfile(const char* path, ProfileHandle* profile) {
    Record(std::string("open ") + path);
    auto host = winplat::MapPath(std::string_view(path));
    FILE* f = host ? std::fopen(host->c_str(), "rb") : nullptr;
    if (!f) return -1;
    unsigned char header[20] = {};
    const size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n != sizeof header) return -1;
    // Header bytes 16 to 19 hold the big-endian colour space field of an ICC profile header. The
    // handle is heap memory that only SDKCMCloseProfile frees.
    auto* p = new FakeProfile{static_cast<uint32_t>(header[16]) << 24 | header[17] << 16 |
                              header[18] << 8 | header[19]};
    *profile = reinterpret_cast<ProfileHandle>(p);
    return 0;
}

WINPLAT_EXPORT void SDKCMCloseProfile(ProfileHandle* profile) {
    Record("close");
    delete reinterpret_cast<FakeProfile*>(*profile);
}

WINPLAT_EXPORT void SDKCMGetProfileHeader(const ProfileHandle* profile, ProfileHeader* header) {
    // Every header field except the colour space reads as zero.
    std::memset(header, 0, sizeof *header);
    header->colorSpace = reinterpret_cast<const FakeProfile*>(*profile)->colorSpace;
}

WINPLAT_EXPORT ColorWorldHandle SDKCMCreateColorWorld(int32_t intent, ProfileHandle*, void*,
                                                      ProfileHandle*, const uint8_t* curves) {
    std::string line = "create intent " + std::to_string(intent);
    // When curves are given, only their first byte and byte 1279 are logged, which is enough to
    // tell curve sets apart.
    if (curves) line += " curves " + std::to_string(curves[0]) + "," + std::to_string(curves[1279]);
    Record(line);
    // Any non-null value serves as a world handle, since no call reads it.
    return worldRefused ? nullptr : reinterpret_cast<ColorWorldHandle>(1);
}

WINPLAT_EXPORT void SDKCMDisposeColorWorld(ColorWorldHandle) {
    Record("dispose");
}

WINPLAT_EXPORT int32_t SDKCMMatchPixelMap(ColorWorldHandle, const PixelMap* source,
                                          PixelMap* destination) {
    // The log notes "in place" when the source and destination share the same data pointer.
    Record("match " + std::to_string(source->width) + "x" + std::to_string(source->height) +
           " rowBytes " + std::to_string(source->rowBytes) +
           (source->data == destination->data ? " in place" : ""));
    if (matchResult != 0) return matchResult;
    // The inversion covers width * height * 3 contiguous bytes and does not use rowBytes.
    const size_t bytes = static_cast<size_t>(source->width) * source->height * 3;
    for (size_t i = 0; i < bytes; ++i)
        destination->data[i] = static_cast<uint8_t>(~source->data[i]);
    return 0;
}

WINPLAT_EXPORT int32_t SDKCMGetNumsOfInPixComp(ColorWorldHandle) {
    return 3;
}
WINPLAT_EXPORT int32_t SDKCMGetNumsOfOutPixComp(ColorWorldHandle) {
    return 3;
}

WINPLAT_EXPORT void SDKCMCreatLUT(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, intptr_t) {}
WINPLAT_EXPORT int32_t SDKCMMatchPlaneMap(ColorWorldHandle, const PlaneMap*, PlaneMap*) {
    return 0;
}
WINPLAT_EXPORT void* SDKCMConvertColorWorldToIPB(void*, void*) {
    return nullptr;
}
#ifndef FAKE_WITHOUT_PARTIAL_ELEMENT
WINPLAT_EXPORT void* SDKCMGetPartialProfileElement(void*, int32_t, int32_t, void*, void*) {
    return nullptr;
}
#endif
