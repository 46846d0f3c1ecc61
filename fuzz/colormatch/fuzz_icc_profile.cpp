// Opens a profile file of arbitrary bytes and converts a few pixels through it, as the source,
// as the destination and as both, against sRGB.
#include <winplat/control/sandbox.h>

#include <ColorWorld.h>
#include <IccProfile.h>
#include <LibraryContext.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "test_profiles.h"

using colormatch::ColorWorld;
using colormatch::IccProfile;

namespace {

// The library's path to the file that fuzzedHost names through the sandbox, just as
// C:\fuzz\sRGB.icc is the library's path to the sRGB file that Setup writes.
constexpr char kFuzzed[] = "C:\\fuzz\\profile.icc";

// Built once through the static in LLVMFuzzerTestOneInput, so the sandbox, the context and the
// sRGB profile are shared by every run. The sRGB file is written before it is opened.
struct Setup {
    colormatch::LibraryContext context;  // the library's own, so its tables interpolate alike
    winplat::control::Sandbox box;
    std::unique_ptr<IccProfile> srgb;
    std::string fuzzedHost;

    Setup() {
        std::filesystem::create_directories(box.Root() + "/fuzz");
        fuzzedHost = box.Root() + "/fuzz/profile.icc";
        colormatch::testing::WriteSrgb(box.Root() + "/fuzz/sRGB.icc");
        srgb = IccProfile::Open("C:\\fuzz\\sRGB.icc", context.Id());
    }
};

// A pairing the library refuses, with a non-zero Status, is skipped. The second call reads the
// same eight pixels as 4 samples each and writes 3 samples each back into that array.
void Convert(const IccProfile* source, const IccProfile* destination) {
    ColorWorld world(source, destination);
    if (world.Status() != 0) return;
    uint8_t pixels[8 * 4] = {0, 0, 0,   0, 255, 255, 255, 255, 255, 0,   0,   0,   0, 255, 0, 0,
                             0, 0, 255, 0, 12,  200, 77,  128, 128, 128, 128, 128, 1, 254, 3, 252};
    uint8_t out[8 * 4];
    world.Convert(colormatch::InterleavedRun(pixels, world.InSamples()),
                  colormatch::InterleavedRun(out, world.OutSamples()), 8);
    world.Convert(colormatch::InterleavedRun(pixels, 4), colormatch::InterleavedRun(pixels, 3), 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    // Each run rewrites the file from empty and closes it before Open, so the library reads
    // exactly these bytes.
    FILE* file = std::fopen(setup.fuzzedHost.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::unique_ptr<IccProfile> profile = IccProfile::Open(kFuzzed, setup.context.Id());
    if (!profile) return 0;
    Convert(profile.get(), setup.srgb.get());
    Convert(setup.srgb.get(), profile.get());
    Convert(profile.get(), profile.get());
    return 0;
}
