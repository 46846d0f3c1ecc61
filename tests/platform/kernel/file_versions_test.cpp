/*
 * Tests the version resource calls against modules installed into a sandbox: the size call, the
 * copy into a caller's block, and queries into that block for the fixed record, the texts and the
 * translation list. Callers get the size first, allocate that many bytes, fill the block, then
 * query it. The fixture installs a probe module before each test and can read and rewrite sandbox
 * files as raw bytes. Tests then patch a module's bytes and check that what the calls report
 * changes with the file.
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

// Each test gets its own sandbox and the sandbox path of the installed probe module.
class FileVersions : public ::testing::Test {
  protected:
    winplat::control::Sandbox box;
    std::u16string probe;

    void SetUp() override {
        probe = winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderProbe.dll",
                                                u"C:\\Windows\\System32");
    }
    std::string Bytes(const std::u16string& path) const {
        // HostPath maps the Windows path to the host file; a missing file reads as an empty
        // string.
        std::ifstream in(box.HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::u16string& path, const std::string& bytes) const {
        // Truncating first makes each write replace the whole file, so one path can be reused for
        // unrelated contents.
        std::ofstream(box.HostPath(path), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The fixed record the three calls give for a file, as a caller reads it.
    static std::optional<VS_FIXEDFILEINFO> Read(const std::u16string& path) {
        // Starts non-zero, so the check below proves that the size call writes zero into it.
        DWORD handle = 7;
        DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        // A size of zero means the file has no version data, and the caller gets nullopt rather
        // than an empty record.
        if (size == 0) return std::nullopt;
        std::vector<BYTE> block(size);
        if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
        void* value = nullptr;
        UINT length = 0;
        // The root path names the fixed record, and value then points into block.
        if (!VerQueryValueW(block.data(), u"\\", &value, &length)) return std::nullopt;
        EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        VS_FIXEDFILEINFO info;
        // The record is copied out because value points into block, and block is freed when this
        // function returns.
        std::memcpy(&info, value, sizeof info);
        return info;
    }
};

TEST_F(FileVersions, AModuleDeclaresItsVersionInItsFile) {
    auto info = Read(probe);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(info->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00050006u);
    EXPECT_EQ(info->dwProductVersionLS, 0x00070008u);
    EXPECT_EQ(info->dwFileType, DWORD(VFT_DLL));
    // The file was only read, not loaded into the process.
    EXPECT_EQ(GetModuleHandleW(u"LoaderProbe.dll"), nullptr) << "read without loading";

    // What is read is the file: a changed product version in the file is what comes back.
    std::string bytes = Bytes(probe);
    const VS_FIXEDFILEINFO declared = *info;
    // Finds the record by its exact bytes in the file, so this relies on the file holding it
    // verbatim.
    size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&declared), sizeof declared));
    ASSERT_NE(at, std::string::npos);
    const DWORD newer = 0x00090000;
    // Overwrites only the most significant product version word at its offset inside the found
    // record; the rest of the file is unchanged.
    std::memcpy(&bytes[at + offsetof(VS_FIXEDFILEINFO, dwProductVersionMS)], &newer, 4);
    Write(u"C:\\Temp\\Newer.dll", bytes);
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
    // Cuts at 4 bytes, 64 bytes and half the file leave the module ending too early.
    for (size_t cut : {size_t(4), size_t(64), good.size() / 2})
        files.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    std::string badTable = good;
    std::memset(&badTable[0x28], 0xFF, 8);  // the section table's place, far past the end
    files.emplace_back("a section table past the end", badTable);
    for (const auto& [label, bytes] : files) {
        Write(u"C:\\Temp\\file.dll", bytes);
        // Cleared first, so the expected error is known to come from this call.
        SetLastError(ERROR_SUCCESS);
        // The same path is rewritten for each case, and a null handle pointer is accepted.
        EXPECT_EQ(GetFileVersionInfoSizeW(u"C:\\Temp\\file.dll", nullptr), 0u) << label;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND)) << label;
    }
    // A missing file fails with a different error from a file that has no version.
    EXPECT_EQ(GetFileVersionInfoSizeW(u"C:\\Temp\\missing.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileVersions, BlocksAndBuffers) {
    DWORD size = GetFileVersionInfoSizeW(probe.c_str(), nullptr);
    ASSERT_GT(size, sizeof(VS_FIXEDFILEINFO));
    std::vector<BYTE> block(size);
    // A buffer one byte short is refused outright rather than filled in part.
    EXPECT_FALSE(GetFileVersionInfoW(probe.c_str(), 0, size - 1, block.data()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_TRUE(GetFileVersionInfoW(probe.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    std::vector<BYTE> zeros(size);
    // A zeroed block of the right size is not a version block, so the query fails.
    EXPECT_FALSE(VerQueryValueW(zeros.data(), u"\\", &value, &length));
    EXPECT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    // The value is a pointer into the caller's own block.
    EXPECT_EQ(static_cast<BYTE*>(value), block.data() + 40);
}

// The texts come from the file as a caller's block holds them: each under its language and code
// page, keys matched without regard to case, the length in characters with the NUL.
TEST_F(FileVersions, TextsAreFoundByLanguageAndKey) {
    DWORD size = GetFileVersionInfoSizeW(probe.c_str(), nullptr);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(probe.c_str(), 0, size, block.data()));
    struct Case {
        const char16_t* path;
        const char16_t* text;  // none: not found
    } cases[] = {
        {u"\\StringFileInfo\\040904B0\\FileDescription", u"Loader probe"},
        {u"\\stringfileinfo\\040904b0\\FILEVERSION", u"1.2.3.4"},
        {u"\\StringFileInfo\\041104B0\\FileDescription", nullptr},
        {u"\\StringFileInfo\\040904B0\\Comments", nullptr},
        {u"\\StringFileInfo\\040904B0\\FileDescription\\More", nullptr},
        {u"\\FileDescription", nullptr},
    };
    // Case-folded paths still match; 041104B0 is a language the file lacks; a missing key, a path
    // past a leaf and a key without a language all fail.
    for (const auto& c : cases) {
        void* value = nullptr;
        UINT length = 0;
        // Each query succeeds exactly when a text is expected.
        ASSERT_EQ(VerQueryValueW(block.data(), c.path, &value, &length), c.text != nullptr);
        if (!c.text) continue;
        auto* text = static_cast<const char16_t*>(value);
        EXPECT_GT(static_cast<BYTE*>(value), block.data());
        EXPECT_LT(static_cast<BYTE*>(value), block.data() + size);
        EXPECT_EQ(std::u16string(text), c.text);
        // The length counts characters plus the NUL: "Loader probe" has 12 characters, so the
        // length is 13.
        EXPECT_EQ(length, std::u16string(c.text).size() + 1);
    }
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
    // Four bytes hold one language and code page pair.
    ASSERT_EQ(length, 4u);
    DWORD translation;
    std::memcpy(&translation, value, sizeof translation);
    EXPECT_EQ(translation, 0x04B00409u);  // English (US), Unicode

    // Texts that are not a language and pairs are left out; the fixed record is still read.
    std::string bytes = Bytes(probe);
    // The language label as the file stores it: 8 UTF-16 code units in 16 bytes.
    const std::string language(reinterpret_cast<const char*>(u"040904B0"), 16);
    size_t at = bytes.find(language);
    ASSERT_NE(at, std::string::npos);
    // Overwrites the low byte of the first code unit of the first match only, so that label is no
    // longer a language.
    bytes[at] = 'z';
    Write(u"C:\\Temp\\Unlabelled.dll", bytes);
    size = GetFileVersionInfoSizeW(u"C:\\Temp\\Unlabelled.dll", nullptr);
    // The patched file's size may differ, so the block is resized and zeroed before it is filled.
    block.assign(size, 0);
    ASSERT_TRUE(GetFileVersionInfoW(u"C:\\Temp\\Unlabelled.dll", 0, size, block.data()));
    EXPECT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo", &value, &length));
    EXPECT_FALSE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
}

}  // namespace
