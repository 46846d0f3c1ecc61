/*
 * Exercises the sandbox's registry through the Win32 registry calls. Values must come back with
 * their type and exact bytes, and key paths must match without regard to case. Keys are created,
 * listed and deleted, open keys keep to their rights, and a damaged backing file reads as a fresh
 * registry. Each test gets a new Sandbox from the fixture, and the fixture's Create and Open wrap
 * the key calls. RegistryFile names the host file that the damage test reads and overwrites.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/strings.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Present under both roots of a fresh registry; the damage test opens it to tell that a fresh
// registry was made.
constexpr WCHAR kRunOnce[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
// A key that a fresh registry does not have, and its parent.
constexpr WCHAR kSettings[] = u"Software\\Brelk\\Q417\\Settings";
constexpr WCHAR kProduct[] = u"Software\\Brelk\\Q417";

class Registry : public ::testing::Test {
  protected:
    // Built anew with each test's fixture, so keys written by one test are not seen by the next;
    // every registry call below goes to this sandbox.
    winplat::control::Sandbox box;

    // Uses a non-fatal EXPECT, so a failed create is reported and the test goes on with key still
    // nullptr unless the call set it; disposition, when given, receives REG_CREATED_NEW_KEY or
    // REG_OPENED_EXISTING_KEY.
    static HKEY Create(HKEY root, LPCWSTR path, REGSAM rights = KEY_ALL_ACCESS,
                       DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr,
                                  &key, disposition),
                  ERROR_SUCCESS)
            << "creating a key";
        return key;
    }
    // Returns the status rather than checking it, so tests can expect error codes such as
    // ERROR_FILE_NOT_FOUND.
    static LONG Open(HKEY root, LPCWSTR path, HKEY* key, REGSAM rights = KEY_READ) {
        return RegOpenKeyExW(root, path, 0, rights, key);
    }
    // Copies size raw bytes starting at data, to state the exact bytes a value must hold.
    static std::vector<BYTE> Bytes(const void* data, size_t size) {
        auto p = static_cast<const BYTE*>(data);
        return {p, p + size};
    }
    std::string RegistryFile() const { return box.Root() + "/Windows/registry"; }
};

TEST_F(Registry, ValuesKeepTheirTypeAndBytes) {
    const DWORD number = 0x01020304;
    const char16_t text[] = u"C:\\Program Files\\Setup.exe";
    // The literal holds two written terminators plus the implicit one, so sizeof gives 9
    // characters, 18 bytes, and the list ends in an empty string.
    const char16_t list[] = u"one\0two\0";
    const BYTE blob[] = {0, 1, 0xFF, 0x80};
    // A null name stands for the key's default value; its 16 bytes are the 7 characters of
    // "default" and its terminator. The Empty case stores zero bytes.
    struct Case {
        LPCWSTR name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {u"Text", REG_SZ, Bytes(text, sizeof text)},
        {u"Number", REG_DWORD, Bytes(&number, sizeof number)},
        {u"List", REG_MULTI_SZ, Bytes(list, sizeof list)},
        {u"Blob", REG_BINARY, Bytes(blob, sizeof blob)},
        {u"Empty", REG_BINARY, {}},
        {nullptr, REG_SZ, Bytes(u"default", 16)},
    };
    // Written under one spelling and reopened below under another letter case, so every read also
    // checks that key paths match without regard to case.
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Brand\\Product");
    for (const auto& c : cases)
        ASSERT_EQ(RegSetValueExW(key, c.name, 0, c.type, c.data.data(), DWORD(c.data.size())),
                  ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\brand\\PRODUCT", &key), ERROR_SUCCESS);
    for (const auto& c : cases) {
        const std::string label = c.name ? winplat::ToUtf8(c.name) : "(default)";
        // A first query with no buffer reports only the type and the size the value needs.
        DWORD type = 0, size = 0;
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS)
            << label;
        EXPECT_EQ(type, c.type) << label;
        ASSERT_EQ(size, c.data.size()) << label;
        // Two spare bytes filled with 0xEE: a read that wrote past the value would change
        // data[size].
        std::vector<BYTE> data(size + 2, 0xEE);
        DWORD room = size + 2;
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, data.data(), &room),
                  ERROR_SUCCESS)
            << label;
        // On success room is cut back from size + 2 to the bytes actually written.
        EXPECT_EQ(room, size) << label;
        EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + size), c.data) << label;
        EXPECT_EQ(data[size], 0xEE) << label << ": nothing written past the value";
        // An empty value has no shorter buffer to try.
        if (size == 0) continue;
        // One byte short, e.g. 3 of the Number's 4: the call must refuse with ERROR_MORE_DATA and
        // put the needed size back in room.
        room = size - 1;
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, data.data(), &room),
                  ERROR_MORE_DATA)
            << label;
        EXPECT_EQ(room, size) << label;
    }
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, KeysAreMadeOpenedListedAndDeleted) {
    DWORD disposition = 0;
    // Kept open across the deletion below, to see what a handle to a deleted key does.
    HKEY run = Create(HKEY_LOCAL_MACHINE, kSettings, KEY_ALL_ACCESS, &disposition);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    // The same path again opens the key that now exists.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, kSettings, KEY_ALL_ACCESS, &disposition));
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    // Opening the parent of Settings and adding Run beside it gives the parent two subkeys.
    HKEY current = Create(HKEY_LOCAL_MACHINE, kProduct);
    RegCloseKey(Create(current, u"Run"));

    WCHAR name[64];
    std::vector<std::u16string> names;
    // Lists subkeys until ERROR_NO_MORE_ITEMS; length goes in as the buffer size in characters and
    // comes back as the name's length without its terminator.
    for (DWORD i = 0;; ++i) {
        DWORD length = 64;
        LONG r = RegEnumKeyExW(current, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(length, std::u16string(name).size());
        names.push_back(name);
    }
    // Settings was made before Run, yet Run comes first: subkeys are listed in name order, unlike
    // the values in the next test.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Run", u"Settings"}));
    // Three characters are too few for "Settings", the subkey at index 1.
    DWORD small = 3;
    EXPECT_EQ(RegEnumKeyExW(current, 1, name, &small, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);

    HKEY missing = nullptr;
    // The key was made under HKEY_LOCAL_MACHINE only; the other root does not share it, and the
    // failed open leaves missing null.
    EXPECT_EQ(Open(HKEY_CURRENT_USER, kSettings, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    // Software\Brelk still has the Q417 subkey, and a key with subkeys is refused.
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Brelk"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(current, u"Settings"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(current, u"Settings"), ERROR_FILE_NOT_FOUND);
    const BYTE one = 1;
    // run still refers to the deleted Settings key: writes through it fail with ERROR_KEY_DELETED,
    // yet the handle can still be closed once.
    EXPECT_EQ(RegSetValueExW(run, u"x", 0, REG_BINARY, &one, 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(run), ERROR_SUCCESS);
    // A closed handle is no longer valid.
    EXPECT_EQ(RegCloseKey(run), ERROR_INVALID_HANDLE);
    RegCloseKey(current);
}

TEST_F(Registry, ValuesAreListedInTheOrderTheyWereSetAndDeleted) {
    HKEY key = Create(HKEY_CURRENT_USER, kSettings);
    // Each value's data is its own name: 4 bytes, one character and its terminator.
    for (LPCWSTR name : {u"b", u"a", u"c"})
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), 4);
    // The name "A" matches "a": value names compare without regard to case, and the second delete
    // finds nothing.
    EXPECT_EQ(RegDeleteValueW(key, u"A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"A"), ERROR_FILE_NOT_FOUND);
    std::u16string seen;
    WCHAR name[8];
    BYTE data[8];
    // Values come in the order they were set, b then c, not in name order.
    for (DWORD i = 0;; ++i) {
        DWORD length = 8, size = 8, type = 0;
        LONG r = RegEnumValueW(key, i, name, &length, nullptr, &type, data, &size);
        if (r == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(type, DWORD(REG_SZ));
        // Checks that each value's data came back with the value it belongs to.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(data)), name);
        seen += name;
    }
    EXPECT_EQ(seen, u"bc");
    RegCloseKey(key);
    HKEY other = nullptr;
    // The key exists only under HKEY_CURRENT_USER.
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, kSettings, &other), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, RightsOfAnOpenKey) {
    const BYTE one = 1;
    struct Case {
        REGSAM rights;
        // Expected results of setting v, querying w and listing subkey 0 with the case's rights.
        LONG set, query, list;
    } cases[] = {
        {KEY_READ, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_NO_MORE_ITEMS},
        {KEY_SET_VALUE, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_NO_MORE_ITEMS},
    };
    for (const auto& c : cases) {
        // Creates Brand on the first pass and opens it afterwards; w is never set and Brand has no
        // subkeys, so a permitted query ends in ERROR_FILE_NOT_FOUND and a permitted listing in
        // ERROR_NO_MORE_ITEMS.
        RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Software\\Brand"));
        HKEY key = nullptr;
        // KEY_SET_VALUE alone allows setting but refuses both the query and the listing.
        ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Brand", &key, c.rights), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_BINARY, &one, 1), c.set) << c.rights;
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(key, u"w", nullptr, nullptr, nullptr, &size), c.query)
            << c.rights;
        WCHAR name[4];
        DWORD length = 4;
        EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), c.list)
            << c.rights;
        RegCloseKey(key);
    }
}

TEST_F(Registry, ADamagedFileReadsAsAFreshRegistry) {
    // A key stored after the fresh registry's own keys, so that every cut of the file loses it.
    constexpr WCHAR kLast[] = u"Software\\Wizard\\Product";
    HKEY key = Create(HKEY_LOCAL_MACHINE, kLast);
    const char16_t command[] = u"C:\\Setup\\Delete.exe";
    RegSetValueExW(key, u"Product", 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                   sizeof command);
    RegCloseKey(key);
    // Read after the key and its value are written; the file must not be empty.
    std::ifstream in(RegistryFile(), std::ios::binary);
    const std::string good(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(good.empty());

    // Every cut of a good file, and a file with a length that runs past its end.
    std::vector<std::string> damaged;
    // Every prefix from the empty file up to one byte short of the whole.
    for (size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
    std::string huge = good;
    // A whole-length copy with bytes 6 and 9 overwritten is the case with a length past the end.
    huge[6] = '\xFF';
    huge[9] = '\x7F';
    damaged.push_back(huge);
    for (const auto& bytes : damaged) {
        // Overwrites the registry file in place; the expectation that follows holds only if each
        // open reads the file as it now is and finds the key lost.
        std::ofstream(RegistryFile(), std::ios::binary | std::ios::trunc) << bytes;
        HKEY opened = nullptr;
        EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, kLast, &opened), ERROR_FILE_NOT_FOUND)
            << bytes.size() << " bytes";
    }
    // A file that is no registry at all reads as a fresh one, with the keys Windows has.
    std::ofstream(RegistryFile(), std::ios::binary | std::ios::trunc) << "not a registry";
    // A file of plain text still gives a registry with RunOnce.
    HKEY runOnce = nullptr;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, kRunOnce, &runOnce), ERROR_SUCCESS);
    RegCloseKey(runOnce);
    // What is written afterwards is kept.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Software\\Brand"));
    // The key created just above can be opened, so writes made after a damaged file are kept.
    HKEY opened = nullptr;
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Brand", &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
}

// A new sandbox's registry has the keys every Windows has: the RunOnce keys, empty, which a
// setup opens without creating them.
TEST_F(Registry, AFreshRegistryHasTheRunOnceKeys) {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY key = nullptr;
        // Opened with full rights, as a setup would, without creating it.
        ASSERT_EQ(Open(root, kRunOnce, &key, KEY_ALL_ACCESS), ERROR_SUCCESS);
        WCHAR name[8];
        DWORD length = 8;
        // Index 0 already gives ERROR_NO_MORE_ITEMS, so the key holds no values.
        EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
                  ERROR_NO_MORE_ITEMS);
        RegCloseKey(key);
    }
}

TEST_F(Registry, RefusesBadArguments) {
    HKEY key = nullptr;
    // A value that names no open key or root.
    EXPECT_EQ(Open(reinterpret_cast<HKEY>(0x77), kRunOnce, &key), ERROR_INVALID_HANDLE);
    // There is no place to return the handle.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
    // One path component of 256 characters, over the 255-character limit of a key name.
    std::u16string longName = u"Software\\" + std::u16string(256, u'k');
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, longName.c_str(), 0, nullptr, 0, KEY_READ,
                              nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    // Null data with a non-zero size is refused before the key is looked at.
    EXPECT_EQ(RegSetValueExW(HKEY_LOCAL_MACHINE, u"v", 0, REG_BINARY, nullptr, 4),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(HKEY_LOCAL_MACHINE, u"v", 0, REG_BINARY, nullptr, 0),
              ERROR_ACCESS_DENIED);  // a root key holds no values
}

}  // namespace
