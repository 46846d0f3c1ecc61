/*
 * Loads two copies of a driver-like probe module and checks that each keeps its own module handle,
 * name and critical section, set up by its own DllMain. Driver installs the file into the sandbox,
 * loads it with LoadLibraryW and calls the probe's exports through GetProcAddress. The fixture
 * builds the sandbox before both drivers, so installation happens inside it. A further test drives
 * GetModuleName through SetDriverModule, covering each flag value and several buffer lengths.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/sync.h>

#include <thread>

#include "DriverProcess.h"

namespace common {

namespace {

using winplat::control::HoldsCriticalSection;

// A loaded driver-like module that folds in the common library.
struct Driver {
    // InstallModule places the file in the sandbox and returns the path to load. module stays null
    // if loading fails, which the first test asserts.
    explicit Driver(const char* file) {
        module = LoadLibraryW(winplat::control::InstallModule(file).c_str());
    }
    ~Driver() { FreeLibrary(module); }
    template <typename F>
    F Get(const char* name) const {
        // The caller names the export's exact function type as F; the cast does not check it.
        return reinterpret_cast<F>(GetProcAddress(module, name));
    }
    HMODULE Handle() const { return Get<HMODULE (*)()>("ProbeDriverModule")(); }
    CRITICAL_SECTION* Lock() const { return Get<CRITICAL_SECTION* (*)()>("ProbeDriverLock")(); }
    std::u16string Name() const {
        WCHAR name[MAX_PATH] = {};
        Get<int (*)(WCHAR*, int)>("ProbeModuleName")(name, MAX_PATH);
        // The buffer starts zeroed, so the string ends at the first zero the probe leaves.
        return name;
    }
    HMODULE module;
};

class DriverModule : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the sandbox exists before either module is
    // installed. It is destroyed only after b and then a are freed.
    winplat::control::Sandbox box;
    Driver a{XV20P_MODULE_DIR "/DriverProbeA.dll"};
    Driver b{XV20P_MODULE_DIR "/DriverProbeB.dll"};
};

TEST_F(DriverModule, EachDriverFileKeepsItsOwnHandleNameAndLock) {
    ASSERT_NE(a.module, nullptr);
    ASSERT_NE(b.module, nullptr);
    EXPECT_EQ(a.Handle(), a.module);
    EXPECT_EQ(b.Handle(), b.module);
    EXPECT_EQ(a.Name(), u"DriverProbeA");
    EXPECT_EQ(b.Name(), u"DriverProbeB");
    // Different locks show that each module has its own copy of the common library's state.
    EXPECT_NE(a.Lock(), b.Lock());
}

TEST_F(DriverModule, TheLockIsHeldRecursivelyByItsThreadAndReleased) {
    CRITICAL_SECTION* lock = a.Lock();
    // Entering twice and leaving once keeps the lock held, which shows it is recursive. The second
    // leave releases it.
    EnterCriticalSection(lock);
    EnterCriticalSection(lock);
    EXPECT_TRUE(HoldsCriticalSection(lock));
    EXPECT_FALSE(HoldsCriticalSection(b.Lock()));
    bool heldElsewhere = true;
    // The other thread does not count as the owner while this thread holds the lock.
    std::thread([&] { heldElsewhere = HoldsCriticalSection(lock); }).join();
    EXPECT_FALSE(heldElsewhere);
    LeaveCriticalSection(lock);
    EXPECT_TRUE(HoldsCriticalSection(lock));
    LeaveCriticalSection(lock);
    EXPECT_FALSE(HoldsCriticalSection(lock));

    // Once released, another thread gets it.
    bool entered = false;
    std::thread([&] {
        EnterCriticalSection(lock);
        entered = HoldsCriticalSection(lock);
        LeaveCriticalSection(lock);
    }).join();
    EXPECT_TRUE(entered);
}

// Flag 1 drops the folder, 2 drops the extension and 3 drops both. n counts characters with the
// terminator, so n = 7 gives the six characters "Driver" and n = 1 gives an empty name.
TEST_F(DriverModule, ModuleNameFlagsAndBufferLength) {
    SetDriverModule(a.module);
    const std::u16string path = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\DriverProbeA.dll";
    struct Case {
        int flags;
        int n;
        std::u16string name;
    } cases[] = {{0, MAX_PATH, path},
                 {1, MAX_PATH, u"DriverProbeA.dll"},
                 {2, MAX_PATH, u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\DriverProbeA"},
                 {3, MAX_PATH, u"DriverProbeA"},
                 {3, 7, u"Driver"},
                 {3, 1, u""}};
    for (const auto& c : cases) {
        WCHAR buffer[MAX_PATH];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(GetModuleName(buffer, c.n, c.flags), 1);
        EXPECT_EQ(std::u16string(buffer), c.name) << c.flags << " " << c.n;
    }
    // An address that is not a loaded module makes GetModuleName return 0.
    SetDriverModule(reinterpret_cast<HMODULE>(0x5000));
    WCHAR buffer[MAX_PATH];
    EXPECT_EQ(GetModuleName(buffer, MAX_PATH, 3), 0);
    // Clears the handle so later tests do not see this module.
    SetDriverModule(nullptr);
}

}  // namespace

}  // namespace common
