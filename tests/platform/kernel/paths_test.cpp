/*
 * Tests MapPath, which turns a Windows path into a host path, and ToWindowsPath, which turns it
 * back. C: maps to the sandbox root and Z: to the host root. Other drives, UNC paths and the empty
 * string give no result.
 */
#include <gtest/gtest.h>
#include <winplat/control/sandbox.h>
#include <winplat/paths.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using winplat::MapPath;
using winplat::ToWindowsPath;

TEST(Paths, DrivesMapToTheSandboxAndTheHostRoot) {
    winplat::control::Sandbox box;
    EXPECT_EQ(MapPath(u"C:\\"), box.Root());
    EXPECT_EQ(MapPath(u"c:/Temp"), box.Root() + "/Temp");
    // Z: is the host's own root.
    EXPECT_EQ(MapPath(u"Z:\\usr\\share"), "/usr/share");
    // A path that starts with a backslash and has no drive is taken to be on C:.
    EXPECT_EQ(MapPath(u"\\Temp\\x"), box.Root() + "/Temp/x");
    EXPECT_FALSE(MapPath(u"D:\\file"));
    EXPECT_FALSE(MapPath(u"\\\\server\\share"));
    EXPECT_FALSE(MapPath(u""));
}

TEST(Paths, TheSystemFoldersExist) {
    winplat::control::Sandbox box;
    EXPECT_TRUE(fs::is_directory(*MapPath(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3")));
    EXPECT_TRUE(fs::is_directory(*MapPath(u"C:\\Temp")));
}

TEST(Paths, NamesMatchWithoutRegardToCase) {
    winplat::control::Sandbox box;
    fs::create_directories(box.Root() + "/Data/Sub");
    std::ofstream(box.Root() + "/Data/Sub/File.TXT") << "x";
    // Existing components are matched without regard to case and take the spelling they have on
    // the host.
    EXPECT_EQ(MapPath(u"C:\\DATA\\sub\\file.txt"), box.Root() + "/Data/Sub/File.TXT");
    // A name that does not exist yet keeps its spelling, below the matched folders.
    EXPECT_EQ(MapPath(u"C:\\data\\SUB\\New\\a.bin"), box.Root() + "/Data/Sub/New/a.bin");
}

TEST(Paths, DotDotNeverLeavesTheDrive) {
    winplat::control::Sandbox box;
    // ".." at the root stays at the root, so no path can lead out of the sandbox.
    EXPECT_EQ(MapPath(u"C:\\..\\..\\etc\\passwd"), box.Root() + "/etc/passwd");
    EXPECT_EQ(MapPath(u"C:\\Temp\\.\\a\\..\\b"), box.Root() + "/Temp/b");
}

TEST(Paths, HostPathsTurnBackIntoWindowsPaths) {
    winplat::control::Sandbox box;
    EXPECT_EQ(ToWindowsPath(box.Root() + "/Windows/System32"), u"C:\\Windows\\System32");
    EXPECT_EQ(ToWindowsPath("/usr/lib"), u"Z:\\usr\\lib");
}
