/*
 * Checks the three version-information calls (size, block and query of the root) against modules
 * and raw bytes placed in a sandbox. SetUp installs LoaderProbe.dll into the system folder. Bytes
 * and Write reach sandbox files through their host paths, so a test can copy a module's bytes,
 * change them and write them back under another name. Read chains the calls as a caller would and
 * returns the fixed record, or nothing when any call fails.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

class FileVersions : public ::testing::Test {
  protected:
    winplat::control::Sandbox box;
    std::u16string probe;

    void SetUp() override {
        probe = winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderProbe.dll",
                                                u"C:\\Windows\\System32");
    }
    // Reads the whole file as binary from its host path.
    std::string Bytes(const std::u16string& path) const {
        std::ifstream in(box.HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The truncating write replaces any earlier content at the same sandbox path.
    void Write(const std::u16string& path, const std::string& bytes) const {
        std::ofstream(box.HostPath(path), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The fixed record the three calls give for a file, as a caller reads it.
    static std::optional<VS_FIXEDFILEINFO> Read(const std::u16string& path) {
        // Seeded with 7 so the check shows that the size call wrote 0 into it.
        DWORD handle = 7;
        DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        if (size == 0) return std::nullopt;
        std::vector<BYTE> block(size);
        if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
        void* value = nullptr;
        UINT length = 0;
        // "\\" asks for the root value, the fixed record.
        if (!VerQueryValueW(block.data(), u"\\", &value, &length)) return std::nullopt;
        EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        VS_FIXEDFILEINFO info;
        // Copying the record out keeps the result valid after block is freed on return.
        std::memcpy(&info, value, sizeof info);
        return info;
    }
};

TEST_F(FileVersions, AModuleDeclaresItsVersionInItsFile) {
    auto info = Read(probe);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
    // Each MS/LS field holds two 16-bit parts, high word first, so 0x00010002 holds parts 1 and 2.
    EXPECT_EQ(info->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00050006u);
    EXPECT_EQ(info->dwProductVersionLS, 0x00070008u);
    EXPECT_EQ(info->dwFileType, DWORD(VFT_DLL));
    // The version is read from the file without the module being loaded into the process.
    EXPECT_EQ(GetModuleHandleW(u"LoaderProbe.dll"), nullptr) << "read without loading";

    // What is read is the file: a changed product version in the file is what comes back.
    std::string bytes = Bytes(probe);
    const VS_FIXEDFILEINFO declared = *info;
    // Searches for the declared record's exact bytes. A match requires the record to be stored in
    // the file just as it was read.
    size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&declared), sizeof declared));
    ASSERT_NE(at, std::string::npos);
    const DWORD newer = 0x00090000;
    // Overwrites only the product version's high field, at its offset within the found record.
    std::memcpy(&bytes[at + offsetof(VS_FIXEDFILEINFO, dwProductVersionMS)], &newer, 4);
    Write(u"C:\\Temp\\Newer.dll", bytes);
    // Newer.dll is a separate file, so the probe stays unchanged.
    EXPECT_EQ(Read(u"C:\\Temp\\Newer.dll")->dwProductVersionMS, newer);
}

TEST_F(FileVersions, FilesWithoutAVersion) {
    const std::string good = Bytes(probe);
    std::vector<std::pair<std::string, std::string>> files = {
        {"a module without a version",
         Bytes(winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderPlain.dll", u"C:\\Temp"))},
        {"an empty file", ""},
        {"text", "MZ not an ELF file"},
    };
    // Cuts at 4 bytes, at 64 bytes and at half the probe file, each a truncated copy of the probe.
    for (size_t cut : {size_t(4), size_t(64), good.size() / 2})
        files.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    std::string badTable = good;
    std::memset(&badTable[0x28], 0xFF, 8);  // the section table's place, far past the end
    files.emplace_back("a section table past the end", badTable);
    for (const auto& [label, bytes] : files) {
        Write(u"C:\\Temp\\file.dll", bytes);
        // Clearing the last error first means each case shows the error from its own call.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileVersionInfoSizeW(u"C:\\Temp\\file.dll", nullptr), 0u) << label;
        // Every kind of unusable file gives ERROR_RESOURCE_TYPE_NOT_FOUND; only a missing file
        // differs.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND)) << label;
    }
    EXPECT_EQ(GetFileVersionInfoSizeW(u"C:\\Temp\\missing.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileVersions, BlocksAndBuffers) {
    DWORD size = GetFileVersionInfoSizeW(probe.c_str(), nullptr);
    ASSERT_GT(size, sizeof(VS_FIXEDFILEINFO));
    std::vector<BYTE> block(size);
    // A buffer one byte short of the reported size fails with ERROR_INSUFFICIENT_BUFFER.
    EXPECT_FALSE(GetFileVersionInfoW(probe.c_str(), 0, size - 1, block.data()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_TRUE(GetFileVersionInfoW(probe.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    // The probe's block gives no StringFileInfo value.
    EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo", &value, &length));
    std::vector<BYTE> zeros(size);
    // An all-zero buffer of the same size is not accepted as a version block.
    EXPECT_FALSE(VerQueryValueW(zeros.data(), u"\\", &value, &length));
    EXPECT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    // The value comes back as a pointer 40 bytes into the caller's block, not as a separate copy.
    EXPECT_EQ(static_cast<BYTE*>(value), block.data() + 40);
}

}  // namespace
