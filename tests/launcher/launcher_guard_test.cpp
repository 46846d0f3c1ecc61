// The branches of the launcher that end before its launch, run in this process: a launcher from
// the same file already running, and a window class or window that cannot be made.
#include <Launcher.h>
#include <WizardEntry.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using namespace winplat::control;

// The guard of a launcher that is this program: its file name with underscores for backslashes.
std::string GuardName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '_');
    return name;
}

HWND Popup(LPCWSTR title, DWORD style, HWND owner = nullptr) {
    return CreateWindowExW(0, u"Static", title, WS_POPUP | style, 0, 0, 10, 10, owner, nullptr,
                           nullptr, nullptr);
}

class LauncherGuard : public ::testing::Test {
  protected:
    Sandbox box;
    ModalScene scene;
    MessageScene messages{[](const ShownMessage&) { return IDOK; }};
};

// The second launcher restores the first one's window, brings it and then the wizard above it
// to the foreground, and ends with -1; without such a window it ends with -1 all the same.
TEST_F(LauncherGuard, ASecondLauncherFromTheSameFileBringsTheFirstForwardAndEnds) {
    HANDLE first = CreateMutexA(nullptr, TRUE, GuardName().c_str());
    ASSERT_NE(first, nullptr);
    HWND other = Popup(u"other", WS_VISIBLE);
    SetForegroundWindow(other);
    EXPECT_EQ(launcher::RunLauncher(nullptr, "", kWizardInstall), -1);
    EXPECT_EQ(GetForegroundWindow(), other);

    HWND stranger = Popup(u"stranger", WS_VISIBLE | WS_MINIMIZE);
    SetPropA(stranger, "another guard", reinterpret_cast<HANDLE>(-1));
    HWND launcherWindow = Popup(u"SETUP Wizard", WS_VISIBLE | WS_MINIMIZE);
    ASSERT_TRUE(SetPropA(launcherWindow, GuardName().c_str(), reinterpret_cast<HANDLE>(-1)));
    HWND wizard = Popup(u"Brelk XV20P PrinterDriver Installer", WS_VISIBLE, launcherWindow);
    SetForegroundWindow(other);
    EXPECT_EQ(launcher::RunLauncher(nullptr, "", kWizardUninstall), -1);
    EXPECT_FALSE(IsIconic(launcherWindow));
    EXPECT_TRUE(IsIconic(stranger));
    EXPECT_EQ(GetForegroundWindow(), wizard);
    EXPECT_TRUE(TakeShownMessages().empty());
    EXPECT_EQ(scene.Failures(), std::vector<std::string>{});
    for (HWND w : {wizard, launcherWindow, stranger, other}) DestroyWindow(w);
    CloseHandle(first);
}

// The guard stays held until the process ends, so each case runs in a test process of its own.
struct StartFault {
    const char* name;
    bool classTaken;        // another part of the program registered the class first
    unsigned windowFaults;  // window creations that fail

    friend void PrintTo(const StartFault& fault, std::ostream* out) { *out << fault.name; }
};

class LauncherStart : public LauncherGuard, public ::testing::WithParamInterface<StartFault> {};

TEST_P(LauncherStart, AWindowClassOrWindowNotMadeIsShownAndEndsWithMinusOne) {
    if (GetParam().classTaken) {
        WNDCLASSA taken{};
        taken.lpfnWndProc = DefWindowProcA;
        taken.lpszClassName = "PembleSetupClass";
        ASSERT_NE(RegisterClassA(&taken), 0);
    }
    FailWindowCreations(GetParam().windowFaults);
    EXPECT_EQ(launcher::RunLauncher(nullptr, "", kWizardInstall), -1);
    FailWindowCreations(0);
    auto shown = TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].road, MessageRoad::kMessageBox);
    EXPECT_EQ(shown[0].text, u"Failed initializing process.\\nReboot your computer again.");
    EXPECT_EQ(shown[0].caption, u"SETUP Wizard");
    EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_ICONERROR | MB_SETFOREGROUND));
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_TRUE(LiveWindows().empty());
    EXPECT_EQ(scene.Failures(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Faults, LauncherStart,
                         ::testing::Values(StartFault{"Class", true, 0},
                                           StartFault{"Window", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
