/*
 * Tests file calls inside a per-test sandbox whose Windows paths map to host files. The tests
 * cover dispositions, names that cannot be opened, reading, writing and seeking, per-handle
 * access, share modes, links, attributes, handle information, FIFOs, folders, copies and creation
 * security. Tests set up state on the host through HostPath, standard streams and std::filesystem,
 * act through the Windows calls, then check both the results and the host files. Errors are read
 * with GetLastError right after each call, often after a known value is set, so the call is seen
 * to write it.
 */
#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>
#include <winplat/control/files.h>
#include <winplat/control/sandbox.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
  protected:
    // A fresh sandbox for each test, so files from one test never reach another.
    winplat::control::Sandbox box;

    std::string Host(const WCHAR* path) const { return box.HostPath(path); }
    void Put(const WCHAR* path, const std::string& content) const {
        // The stream is opened for output only, so it replaces any existing content.
        std::ofstream(Host(path), std::ios::binary) << content;
    }
    std::string Get(const WCHAR* path) const {
        std::ifstream in(Host(path), std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static HANDLE Open(const WCHAR* path, DWORD access, DWORD share, DWORD disposition,
                       DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        // Passes no security attributes and no template file, so callers choose only access, share
        // mode, disposition and flags.
        return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
    }
};

TEST_F(Files, Dispositions) {
    // CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file yet report ERROR_ALREADY_EXISTS;
    // CREATE_ALWAYS and TRUNCATE_EXISTING empty it, while OPEN_EXISTING and OPEN_ALWAYS keep
    // "old".
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD error;
        const char* content;  // the file afterwards; nullptr: no file
    } cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        const WCHAR* path = u"C:\\Temp\\file.bin";
        // Each case starts with no file and then creates one holding "old" if the case needs it.
        fs::remove(Host(path));
        if (c.exists) Put(path, "old");
        // No case expects this value, so an expected ERROR_SUCCESS proves the call set it.
        SetLastError(12345);
        HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        // The disposition shows as its number, for example "1 existing" for CREATE_NEW.
        std::string label = std::to_string(c.disposition) + (c.exists ? " existing" : " missing");
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << label;
        EXPECT_EQ(GetLastError(), c.error) << label;
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        }
        // A failed open must not leave a file where there was none.
        EXPECT_EQ(fs::exists(Host(path)), c.content != nullptr) << label;
        if (c.content) {
            EXPECT_EQ(Get(path), c.content) << label;
        }
    }
}

TEST_F(Files, NamesThatCannotBeOpened) {
    // A missing parent gives ERROR_PATH_NOT_FOUND for both creating and opening, as does a drive
    // the sandbox lacks. A folder opened as a file is refused access, and disposition 0 and a null
    // name are invalid parameters.
    struct Case {
        const WCHAR* path;
        DWORD disposition;
        DWORD error;
    } cases[] = {
        {u"C:\\NoSuchFolder\\file.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"C:\\NoSuchFolder\\file.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"C:\\Temp", OPEN_EXISTING, ERROR_ACCESS_DENIED},  // a folder
        {u"D:\\file.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"C:\\Temp\\x", 0, ERROR_INVALID_PARAMETER},
        {nullptr, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.path, GENERIC_READ, FILE_SHARE_READ, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // CREATE_ALWAYS under a missing folder did not create the folder.
    EXPECT_FALSE(fs::exists(Host(u"C:\\NoSuchFolder")));
}

TEST_F(Files, ReadWriteAndTheFilePointer) {
    HANDLE h = Open(u"C:\\Temp\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // The write left the pointer at 11; moving to the start returns the new position, 0.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
    char buffer[32] = {};
    EXPECT_TRUE(ReadFile(h, buffer, 5, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "hello");
    // Reading "hello" left the pointer at 5, so one further is 6.
    EXPECT_EQ(SetFilePointer(h, 1, nullptr, FILE_CURRENT), 6u);
    // Five back from the end of 11 bytes is again 6, the start of "world".
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "world");
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));  // at the end: no bytes
    EXPECT_EQ(n, 0u);
    // 11 minus 12 lies before the start of the file, so the move is refused.
    EXPECT_EQ(SetFilePointer(h, -12, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    LONG high = 1;  // 4 GiB + 3: a sparse position beyond 32 bits
    // The position is 2^32 + 3: the low part is the return value, and the high part comes back in
    // high.
    EXPECT_EQ(SetFilePointer(h, 3, &high, FILE_BEGIN), 3u);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(CloseHandle(h));
    // A handle cannot be closed twice, and after closing it is invalid for any call.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, AccessIsCheckedPerHandle) {
    Put(u"C:\\Temp\\a.txt", "abc");
    HANDLE reader = Open(u"C:\\Temp\\a.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    DWORD n = 0;
    // The handle was opened for reading only, so writing through it is refused.
    EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(reader);
    HANDLE writer = Open(u"C:\\Temp\\a.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
    char c;
    EXPECT_FALSE(ReadFile(writer, &c, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(writer);
    // Truncating needs write access, so a read-only request is refused and the content survives.
    EXPECT_EQ(Open(u"C:\\Temp\\a.txt", GENERIC_READ, 0, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Get(u"C:\\Temp\\a.txt"), "abc");
}

TEST_F(Files, ShareModesBetweenOpenHandles) {
    constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ,
                    SW = FILE_SHARE_WRITE;
    // The second open succeeds only when each handle's data access lies within the other's share
    // mode. A handle with access 0 neither checks nor is checked.
    struct Case {
        DWORD firstAccess, firstShare, secondAccess, secondShare;
        bool secondOpens;
    } cases[] = {
        {R, SR, R, SR, true},
        {R, SR, W, SR | SW, false},  // the first does not share writing
        {W, SR | SW, R, SR, false},  // the second does not share the first's writing
        {R | W, SR | SW, R | W, SR | SW, true},
        {W, SR, R, SR | SW, true},  // the log case: a reader beside the writer
        {W, SR, W, SR, false},      // a second writer is refused
        {0, 0, R | W, 0, true},     // no data access takes part in no check
        {R, 0, 0, 0, true},
    };
    Put(u"C:\\Temp\\s.txt", "x");
    for (const auto& c : cases) {
        HANDLE first = Open(u"C:\\Temp\\s.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
        // The first open must always succeed; only the second is under test.
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        HANDLE second = Open(u"C:\\Temp\\s.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens)
            << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
            << c.secondShare;
        if (second != INVALID_HANDLE_VALUE)
            CloseHandle(second);
        else
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // Both handles are closed before the next case, so the cases do not stack.
        CloseHandle(first);
    }
    // CREATE_ALWAYS refused by sharing leaves the file as it was.
    HANDLE holder = Open(u"C:\\Temp\\s.txt", R, SR, OPEN_EXISTING);
    // Write access is outside the holder's read sharing, so this fails before anything is
    // truncated.
    EXPECT_EQ(Open(u"C:\\Temp\\s.txt", W, SR, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Get(u"C:\\Temp\\s.txt"), "x");
    // The holder does not share deleting, so deletion is refused as well.
    EXPECT_FALSE(DeleteFileW(u"C:\\Temp\\s.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(holder);
    HANDLE sharing = Open(u"C:\\Temp\\s.txt", R, SR | FILE_SHARE_DELETE, OPEN_EXISTING);
    // With FILE_SHARE_DELETE the file can be deleted while that handle is still open.
    EXPECT_TRUE(DeleteFileW(u"C:\\Temp\\s.txt"));
    CloseHandle(sharing);
}

TEST_F(Files, OpeningWithoutFollowingLinks) {
    Put(u"C:\\Temp\\target.txt", "target");
    // The link is made on the host and points at the host path of the target.
    fs::create_symlink(Host(u"C:\\Temp\\target.txt"), Host(u"C:\\Temp\\link.txt"));
    HANDLE followed = Open(u"C:\\Temp\\link.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(followed, INVALID_HANDLE_VALUE);
    CloseHandle(followed);
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS}) {
        // FILE_FLAG_OPEN_REPARSE_POINT asks for the link itself, which is refused for writing
        // under each tried disposition.
        EXPECT_EQ(Open(u"C:\\Temp\\link.txt", GENERIC_WRITE, 0, disposition,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANT_ACCESS_FILE));
    }
    // CREATE_ALWAYS did not truncate the target through the link.
    EXPECT_EQ(Get(u"C:\\Temp\\target.txt"), "target");
    // A link to nothing: followed, the target is created; not followed, nothing is.
    fs::create_symlink(Host(u"C:\\Temp\\new.txt"), Host(u"C:\\Temp\\dangling.txt"));
    EXPECT_EQ(Open(u"C:\\Temp\\dangling.txt", GENERIC_WRITE, 0, OPEN_ALWAYS,
                   FILE_FLAG_OPEN_REPARSE_POINT),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(fs::exists(Host(u"C:\\Temp\\new.txt")));
    // Without the flag the link is followed, and OPEN_ALWAYS creates its target, new.txt.
    HANDLE created = Open(u"C:\\Temp\\dangling.txt", GENERIC_WRITE, 0, OPEN_ALWAYS);
    EXPECT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_TRUE(fs::exists(Host(u"C:\\Temp\\new.txt")));
}

TEST_F(Files, Attributes) {
    Put(u"C:\\Temp\\plain.txt", "x");
    // Links made on the host: one to a folder and one to a file.
    fs::create_directory_symlink(Host(u"C:\\Temp"), Host(u"C:\\dirlink"));
    fs::create_symlink(Host(u"C:\\Temp\\plain.txt"), Host(u"C:\\filelink"));
    // Names match without regard to case, and a plain file reports only ARCHIVE. A link reports
    // REPARSE_POINT, plus DIRECTORY for a folder link. A missing file and a missing parent give
    // different errors.
    struct Case {
        const WCHAR* path;
        DWORD attributes;
        DWORD error;
    } cases[] = {
        {u"C:\\Temp", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"c:\\temp\\PLAIN.TXT", FILE_ATTRIBUTE_ARCHIVE, 0},
        {u"C:\\dirlink", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0},
        {u"C:\\filelink", FILE_ATTRIBUTE_REPARSE_POINT, 0},
        {u"C:\\Temp\\missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {u"C:\\missing\\x.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // Cleared first, so the expected 0 for existing names proves that success leaves the error
        // untouched.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(c.path), c.attributes);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Files, OnlyTheReadOnlyAttributeIsKept) {
    Put(u"C:\\Temp\\kept.txt", "old");
    // Each set replaces the previous attributes: HIDDEN is dropped, NORMAL clears the READONLY
    // that was set before, and ARCHIVE is always reported.
    struct Case {
        DWORD set;
        DWORD attributes;
    } cases[] = {
        {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const auto& c : cases) {
        // Setting succeeds even when an attribute is then dropped.
        EXPECT_TRUE(SetFileAttributesW(u"C:\\Temp\\kept.txt", c.set));
        EXPECT_EQ(GetFileAttributesW(u"C:\\Temp\\kept.txt"), c.attributes) << c.set;
    }
    SetLastError(0);
    EXPECT_FALSE(SetFileAttributesW(u"C:\\Temp\\missing.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, WhatAHandleOpenedAndHowManyNamesItHas) {
    Put(u"C:\\Temp\\plain.txt", "12345");
    HANDLE file = Open(u"C:\\Temp\\plain.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), FILE_TYPE_DISK);
    BY_HANDLE_FILE_INFORMATION info{};
    ASSERT_TRUE(GetFileInformationByHandle(file, &info));
    // A plain file reports ARCHIVE here, as GetFileAttributesW does.
    EXPECT_EQ(info.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(info.nFileSizeLow, 5u);
    EXPECT_EQ(info.nNumberOfLinks, 1u);
    // The second name is made on the host while the handle is open, and the next call sees it, so
    // the link count is read on each call.
    fs::create_hard_link(Host(u"C:\\Temp\\plain.txt"), Host(u"C:\\Temp\\second.txt"));
    ASSERT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_EQ(info.nNumberOfLinks, 2u);
    // With no output structure the call fails instead of writing.
    EXPECT_FALSE(GetFileInformationByHandle(file, nullptr));
    CloseHandle(file);
    // A closed handle is no longer a file: its type is unknown and the error is invalid handle.
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// As on Windows, opening never waits for another process: a FIFO nobody reads is a busy pipe,
// one opened for reading is a pipe at once.
TEST_F(Files, OpeningAFifoNeverWaits) {
    // The FIFO is made on the host at the host path of the sandbox name.
    winplat::control::Fifo fifo(Host(u"C:\\Temp\\fifo"));
    HANDLE writer = nullptr;
    HANDLE reader = nullptr;
    // Both opens run inside ReturnsWithin, and the test goes on only if it reports true.
    ASSERT_TRUE(fifo.ReturnsWithin([&] {
        writer = Open(u"C:\\Temp\\fifo", GENERIC_WRITE, 0, OPEN_EXISTING);
        // No one reads the FIFO, so the write open fails at once with a busy pipe.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_BUSY));
        reader = Open(u"C:\\Temp\\fifo", GENERIC_READ, 0, OPEN_EXISTING);
    }));
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // A FIFO handle is a pipe, not a disk file.
    EXPECT_EQ(GetFileType(reader), static_cast<DWORD>(FILE_TYPE_PIPE));
    CloseHandle(reader);
}

TEST_F(Files, FoldersDeletionAndCopies) {
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Data", nullptr));
    // Folder names match without regard to case, so "data" already exists.
    EXPECT_FALSE(CreateDirectoryW(u"C:\\data", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only one level is created, so a missing parent fails.
    EXPECT_FALSE(CreateDirectoryW(u"C:\\No\\Such", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    Put(u"C:\\Data\\a.txt", "payload");
    // TRUE means fail if the target exists, and b.txt does not exist yet.
    EXPECT_TRUE(CopyFileW(u"C:\\Data\\a.txt", u"C:\\Data\\b.txt", TRUE));
    EXPECT_EQ(Get(u"C:\\Data\\b.txt"), "payload");
    Put(u"C:\\Data\\b.txt", "other");
    EXPECT_FALSE(CopyFileW(u"C:\\Data\\a.txt", u"C:\\Data\\b.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // FALSE overwrites the existing target with the source's content.
    EXPECT_TRUE(CopyFileW(u"C:\\Data\\a.txt", u"C:\\Data\\b.txt", FALSE));
    EXPECT_EQ(Get(u"C:\\Data\\b.txt"), "payload");
    EXPECT_FALSE(CopyFileW(u"C:\\Data\\none.txt", u"C:\\Data\\c.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // A folder that still holds files cannot be removed.
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\Data"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // DeleteFileW refuses a folder with access denied.
    EXPECT_FALSE(DeleteFileW(u"C:\\Data"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(DeleteFileW(u"C:\\Data\\a.txt"));
    EXPECT_TRUE(DeleteFileW(u"C:\\Data\\b.txt"));
    EXPECT_FALSE(DeleteFileW(u"C:\\Data\\b.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\Data"));
    // Removing a folder that is already gone reports ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\Data"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A copy or an installed module replaces the file by a new one: a process that has the old file
// open or loaded (here: our own descriptor of it) keeps the old content, as on Windows, where a
// loaded module cannot be overwritten. A file that this process has open is not replaced.
TEST_F(Files, ACopyReplacesTheFileWithoutChangingTheOneAProcessHasOpen) {
    struct Case {
        const char* what;
        // The copy function gets the host path of the next version, and only InstallModule uses
        // it.
        std::function<void(const std::string& source)> copy;
    } cases[] = {
        {"CopyFileW",
         [](const std::string&) {
             EXPECT_TRUE(CopyFileW(u"C:\\New\\module.dll", u"C:\\Modules\\module.dll", FALSE));
         }},
        {"InstallModule",
         [](const std::string& source) {
             // InstallModule returns the Windows path of the installed module, named after the
             // source file.
             EXPECT_EQ(winplat::control::InstallModule(source, u"C:\\Modules"),
                       u"C:\\Modules\\module.dll");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // create_directories does nothing when the folders remain from the previous case.
        fs::create_directories(Host(u"C:\\Modules"));
        fs::create_directories(Host(u"C:\\New"));
        Put(u"C:\\Modules\\module.dll", "the loaded module");
        Put(u"C:\\New\\module.dll", "its next version");
        // Opened on the host before the copy and read after it, this stream stands for a process
        // that has the module loaded.
        std::ifstream loaded(Host(u"C:\\Modules\\module.dll"), std::ios::binary);
        c.copy(Host(u"C:\\New\\module.dll"));
        // A fresh read sees the next version.
        EXPECT_EQ(Get(u"C:\\Modules\\module.dll"), "its next version");
        // The earlier descriptor still reads the old bytes, so the copy replaced the file rather
        // than writing into it.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(loaded), {}), "the loaded module");
        // A single entry means no temporary file from the replacement remains.
        EXPECT_EQ(std::distance(fs::directory_iterator(Host(u"C:\\Modules")), {}), 1)
            << "a temporary file was left";
    }
    HANDLE open = Open(u"C:\\Modules\\module.dll", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // A handle opened through the Windows calls blocks the copy with a sharing violation.
    EXPECT_FALSE(CopyFileW(u"C:\\New\\module.dll", u"C:\\Modules\\module.dll", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(open);
}

TEST_F(Files, SecurityAttributesAreKeptWithWhatTheyCreate) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The SDDL text becomes a descriptor that the caller owns and must release with LocalFree.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        u"D:(A;OICI;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), descriptor, TRUE};
    HANDLE h = CreateFileW(u"C:\\Temp\\secured.log", GENERIC_WRITE, 0, &security, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(h);
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Secured", &security));
    // Freed before the checks, so what CreationSecurity reports cannot come from the caller's
    // descriptor.
    LocalFree(descriptor);
    // The descriptor given at creation comes back as the same SDDL text, for a file and for a
    // folder alike.
    EXPECT_EQ(winplat::control::CreationSecurity(u"C:\\Temp\\secured.log"), u"D:(A;OICI;GA;;;WD)");
    EXPECT_EQ(winplat::control::CreationSecurity(u"C:\\Secured"), u"D:(A;OICI;GA;;;WD)");
    EXPECT_TRUE(DeleteFileW(u"C:\\Temp\\secured.log"));
    // Once the file is deleted, no security is recorded for it.
    EXPECT_EQ(winplat::control::CreationSecurity(u"C:\\Temp\\secured.log"), std::nullopt);
}

TEST(SystemFolders, LiveInsideTheSandbox) {
    WCHAR buffer[MAX_PATH];
    // "C:\Windows\System32" has 19 characters, and the return value counts them without the
    // terminator.
    EXPECT_EQ(GetSystemDirectoryW(buffer, MAX_PATH), 19u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Windows\\System32");
    // A buffer of 19 cannot hold 19 characters plus the NUL, so the call returns 20 instead of the
    // length.
    EXPECT_EQ(GetSystemDirectoryW(buffer, 19), 20u);  // too small: the size needed
    // The temp path ends with a backslash, which makes 8 characters.
    EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 8u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\Temp\\");
    // Without a buffer the call returns the size needed: 8 characters plus the NUL.
    EXPECT_EQ(GetTempPathW(0, nullptr), 9u);
    EXPECT_NE(GetCurrentProcessId(), 0u);
}

}  // namespace
