/*
 * Tests opening, reading and releasing profiles through the loaded library. Paths that cannot give
 * a profile fail and leave the output handle as it was; these include missing files, a folder,
 * unreachable drives, short or signature-less files, and a FIFO. Headers read from a profile on
 * the host drive, and from one written by Little CMS with chosen fields, must arrive in host byte
 * order. Open descriptors on the profile files show when the library lets go of a profile: on
 * close, on disposal of the colour world holding it, or on unload.
 */
#include <lcms2.h>
#include <winplat/control/files.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace colormatch::testing {
namespace {

// This value is stored in the handle before each failing call, so any write to the handle shows.
const ProfileHandle kUntouched = reinterpret_cast<ProfileHandle>(0x5A5A);

void WriteBytes(const std::string& hostPath, const std::string& bytes) {
    // The parent folders are created first, so a case file can go into C:\profiles before any
    // generated profile is placed there.
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream(hostPath, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ColorMatchTest, ProfilesThatCannotBeOpenedFailWithTheHandleUntouched) {
    std::string srgb = ReadBytes(HostPath(Srgb()));
    std::string noMagic = srgb;
    // Offset 36 starts the header's four-byte signature. Changing one byte breaks the signature
    // while the rest of the file stays intact.
    noMagic[36] = 'x';
    struct Case {
        const char* what;
        std::string path;
        std::string content;  // written to the path when not empty
    };
    // A case with empty content relies on nothing existing at its path. The 100-byte file is
    // shorter than the 128-byte header, while the text file is longer.
    const Case cases[] = {
        {"missing file", "C:\\profiles\\missing.icc", ""},
        {"folder", "C:\\profiles", ""},
        {"other drive", "Q:\\profiles\\sRGB.icc", ""},
        {"network path", "\\\\server\\share\\sRGB.icc", ""},
        {"empty path", "", ""},
        {"shorter than a header", "C:\\profiles\\short.icc", srgb.substr(0, 100)},
        {"no profile signature", "C:\\profiles\\magic.icc", noMagic},
        {"text file", "C:\\profiles\\text.icc", std::string(300, 'a')},
    };
    for (const Case& c : cases) {
        // Case files stay on disk, so a later case in the loop cannot depend on their absence.
        if (!c.content.empty()) WriteBytes(HostPath(c.path), c.content);
        ProfileHandle profile = kUntouched;
        EXPECT_EQ(cm.OpenProfile(c.path.c_str(), &profile), SDKCM_SOURCE_FAILED) << c.what;
        EXPECT_EQ(profile, kUntouched) << c.what;
    }
    ProfileHandle profile = kUntouched;
    // A null path fails the same way, and the handle is left alone.
    EXPECT_EQ(cm.OpenProfile(nullptr, &profile), SDKCM_SOURCE_FAILED);
    EXPECT_EQ(profile, kUntouched);
}

// The profile's path comes from the job, and Z:\ reaches every host path: a FIFO there must not
// hold the page up waiting for a writer.
TEST_F(ColorMatchTest, AFifoIsAProfileThatCannotBeOpenedAndIsNeverWaitedOn) {
    std::filesystem::create_directories(box.Root() + "/profiles");
    // The FIFO has no writer. ReturnsWithin must report that the open came back in time; an open
    // that blocked would fail the test.
    winplat::control::Fifo fifo(HostPath("C:\\profiles\\fifo.icc"));
    ProfileHandle profile = kUntouched;
    int32_t result = 0;
    EXPECT_TRUE(
        fifo.ReturnsWithin([&] { result = cm.OpenProfile("C:\\profiles\\fifo.icc", &profile); }));
    EXPECT_EQ(result, SDKCM_SOURCE_FAILED);
    EXPECT_EQ(profile, kUntouched);
}

TEST_F(ColorMatchTest, ReadsTheHeaderOfDebiansSrgbProfileThroughTheHostDrive) {
    // Windows paths match without regard to case.
    ProfileHandle profile = Open("z:\\USR\\share\\color\\icc\\SRGB.ICC");
    ProfileHeader h{};
    cm.GetProfileHeader(&profile, &h);
    // The reported size must equal the host file's size on disk.
    EXPECT_EQ(h.size, std::filesystem::file_size("/usr/share/color/icc/sRGB.icc"));
    EXPECT_EQ(h.deviceClass, 0x6D6E7472u);  // 'mntr'
    EXPECT_EQ(h.colorSpace, 0x52474220u);   // 'RGB '
    EXPECT_EQ(h.pcs, 0x58595A20u);          // 'XYZ '
    EXPECT_EQ(h.magic, 0x61637370u);        // 'acsp'
    cm.CloseProfile(&profile);
}

TEST_F(ColorMatchTest, HeaderFieldsArriveInHostOrderAndByteArraysRaw) {
    cmsHPROFILE written = cmsCreate_sRGBProfile();
    // Version 4.3 is stored as major byte 4 and minor nibble 3, which gives the 0x04300000 checked
    // below.
    cmsSetProfileVersion(written, 4.3);
    cmsSetHeaderManufacturer(written, 0x42524C4B);
    cmsSetHeaderModel(written, 0x51343137);
    cmsSetHeaderFlags(written, 3);
    cmsSetHeaderAttributes(written, 0x0102030405060708ull);
    cmsSetHeaderRenderingIntent(written, 2);
    // The ID is computed after every header field is set, so it covers the final header; it is
    // read back before the save for comparison.
    cmsMD5computeID(written);
    cmsUInt8Number id[16];
    cmsGetHeaderProfileID(written, id);
    std::string host = box.Root() + "/profiles/header.icc";
    std::filesystem::create_directories(box.Root() + "/profiles");
    ASSERT_TRUE(cmsSaveProfileToFile(written, host.c_str()));
    cmsCloseProfile(written);

    ProfileHandle profile = Open("C:\\profiles\\header.icc");
    ProfileHeader h{};
    cm.GetProfileHeader(&profile, &h);
    EXPECT_EQ(h.size, std::filesystem::file_size(host));
    EXPECT_EQ(h.version, 0x04300000u);
    EXPECT_EQ(h.manufacturer, 0x42524C4Bu);
    EXPECT_EQ(h.model, 0x51343137u);
    EXPECT_EQ(h.flags, 3u);
    EXPECT_EQ(h.attributes, 0x0102030405060708ull);
    EXPECT_EQ(h.renderingIntent, 2u);
    EXPECT_EQ(h.illuminant[0], 0x0000F6D6);  // D50 as s15.16
    EXPECT_EQ(h.illuminant[1], 0x00010000);
    EXPECT_EQ(h.illuminant[2], 0x0000D32D);
    EXPECT_EQ(h.creator, 0x6C636D73u);  // 'lcms'
    // The creation date is only range-checked, since it depends on when the test runs.
    EXPECT_GE(h.date[0], 2000);
    EXPECT_TRUE(h.date[1] >= 1 && h.date[1] <= 12);
    EXPECT_EQ(std::memcmp(h.profileId, id, 16), 0);
}

TEST_F(ColorMatchTest, HeaderOfAnUnknownHandleLeavesTheRecordUntouched) {
    ProfileHeader h{};
    h.size = 77;
    ProfileHandle closed = Open(Cmyk());
    cm.CloseProfile(&closed);
    // A null handle, a handle that was never issued and a closed one must each leave the record
    // untouched.
    for (ProfileHandle bad : {ProfileHandle(nullptr), kUntouched, closed}) {
        cm.GetProfileHeader(&bad, &h);
        EXPECT_EQ(h.size, 77u);
    }
    // A null pointer to the handle must leave the record untouched as well.
    cm.GetProfileHeader(nullptr, &h);
    EXPECT_EQ(h.size, 77u);
}

// A profile keeps its file open while it lives, so the open descriptors show when it is released.
TEST_F(ColorMatchTest, CloseReleasesOnlyProfilesThatNoColourWorldHolds) {
    const std::string printer = HostPath(Printer());
    ProfileHandle first = Open(Printer());
    ProfileHandle second = Open(Printer());
    // Each open holds its own descriptor, so two opens of one file count 2.
    EXPECT_EQ(OpenDescriptors(printer), 2);
    cm.CloseProfile(&first);
    EXPECT_EQ(OpenDescriptors(printer), 1);
    cm.CloseProfile(&first);  // a second close of the same handle does nothing
    EXPECT_EQ(OpenDescriptors(printer), 1);

    ProfileHandle source = Open(Srgb());
    // The world takes the second printer handle, and the returned handle is not kept; the test
    // goes on through handle 1.
    cm.CreateColorWorld(0, &source, nullptr, &second, nullptr);
    cm.CloseProfile(&source);
    cm.CloseProfile(&second);
    EXPECT_EQ(OpenDescriptors(printer), 1);  // it stays with the colour world
    EXPECT_EQ(OpenDescriptors(HostPath(Srgb())), 1);
    std::vector<uint8_t> pixels = TestPixels(3);
    // The conversion still matches the reference after both handles are closed, so the world keeps
    // the profiles alive.
    EXPECT_EQ(Match(pixels, 3, 3), ReferenceMatch(HostPath(Srgb()), printer, pixels, 3, 3));

    // Disposing of the world must release both files it held.
    cm.DisposeColorWorld(reinterpret_cast<ColorWorldHandle>(1));
    EXPECT_EQ(OpenDescriptors(printer), 0);
    EXPECT_EQ(OpenDescriptors(HostPath(Srgb())), 0);
}

TEST_F(ColorMatchTest, UnloadingReleasesProfilesThatWereNeverClosed) {
    Open(Printer());
    World(Srgb(), Cmyk());
    // Reload unloads and reloads the library. Afterwards, neither the profile that was never
    // closed nor the profiles held by the world's undisposed handle may keep a descriptor.
    cm.Reload();
    for (const std::string& p : {Printer(), Srgb(), Cmyk()})
        EXPECT_EQ(OpenDescriptors(HostPath(p)), 0);
}

}  // namespace
}  // namespace colormatch::testing
