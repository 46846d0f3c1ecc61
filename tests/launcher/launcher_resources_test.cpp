// The launcher's icon and manifest, as the core carries them into every program built from it
// (this test program among them): the window class shows icon group 100, and the manifest asks
// for administrator rights and the common controls of version 6.
#include <Launcher.h>
#include <WizardEntry.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace winplat::control;

// The colour (0xRRGGBB) of each pixel an icon shows, drawn on a white picture of its size; rows
// top first.
std::vector<std::vector<DWORD>> Drawn(HICON icon, int size) {
    HBITMAP canvas = CreateCompatibleBitmap(nullptr, size, size);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, canvas);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
    SelectObject(dc, previous);
    DeleteDC(dc);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const size_t stride = (3 * static_cast<size_t>(size) + 3) & ~size_t{3};
    std::vector<BYTE> bits(stride * static_cast<size_t>(size));
    EXPECT_EQ(
        GetDIBits(nullptr, canvas, 0, static_cast<UINT>(size), bits.data(), &info, DIB_RGB_COLORS),
        size);
    DeleteObject(canvas);
    std::vector<std::vector<DWORD>> rows(static_cast<size_t>(size));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows.size(); ++x) {
            const BYTE* p = &bits[y * stride + 3 * x];
            rows[y].push_back(DWORD{p[2]} << 16 | DWORD{p[1]} << 8 | p[0]);
        }
    return rows;
}

// The window class that the launcher registered before its window failed shows the program's
// icon 100: the card printer, with a printed card in its slot.
TEST(LauncherResources, TheWindowClassShowsTheProgramsIcon) {
    Sandbox box;
    ModalScene scene;
    MessageScene messages{[](const ShownMessage&) { return IDOK; }};
    HINSTANCE program = GetModuleHandleW(nullptr);
    FailWindowCreations(1);
    EXPECT_EQ(launcher::RunLauncher(program, "", kWizardInstall), -1);
    FailWindowCreations(0);
    TakeShownMessages();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    ASSERT_TRUE(GetClassInfoExW(program, u"PembleSetupClass", &windowClass));
    ASSERT_NE(windowClass.hIcon, nullptr);
    EXPECT_EQ(windowClass.hIcon, LoadIconW(program, MAKEINTRESOURCEW(100)));

    const auto shown = Drawn(windowClass.hIcon, 33);
    struct Spot {
        const char* what;
        int x, y;
        DWORD colour;
    } spots[] = {
        {"background", 1, 1, 0xFFFFFF},
        {"card", 11, 4, 0xFAFAFA},
        {"cyan print", 15, 5, 0x00A0E6},
        {"magenta print", 15, 7, 0xE6008C},
        {"yellow print", 15, 9, 0xFAD200},
        {"slot", 8, 13, 0x101014},
        {"printer's top", 6, 15, 0x9698A0},
        {"printer", 10, 22, 0x60626E},
        {"lamp", 24, 22, 0x00BE46},
        {"outline", 3, 20, 0x282830},
        {"beyond the icon", 32, 32, 0xFFFFFF},
    };
    for (const auto& s : spots) EXPECT_EQ(shown[s.y][s.x], s.colour) << s.what;
    EXPECT_EQ(scene.Failures(), std::vector<std::string>{});
}

// The part of `text` from the first `<tag` to the end of that element's opening.
std::string_view Element(std::string_view text, std::string_view tag) {
    size_t start = text.find("<" + std::string(tag) + " ");
    if (start == text.npos) return {};
    return text.substr(start, text.find('>', start) - start);
}

std::string_view Attribute(std::string_view element, std::string_view name) {
    const std::string opening = " " + std::string(name) + "=\"";
    size_t start = element.find(opening);
    if (start == element.npos) return {};
    start += opening.size();
    return element.substr(start, element.find('"', start) - start);
}

TEST(LauncherResources, TheManifestAsksForAdministratorRightsAndCommonControlsSix) {
    HINSTANCE program = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                               SizeofResource(program, found));

    std::string_view level = Element(manifest, "requestedExecutionLevel");
    EXPECT_EQ(Attribute(level, "level"), "requireAdministrator");
    EXPECT_EQ(Attribute(level, "uiAccess"), "false");

    std::string_view dependency = manifest;
    dependency.remove_prefix(std::min(dependency.size(), dependency.find("<dependentAssembly>")));
    std::string_view controls = Element(dependency, "assemblyIdentity");
    EXPECT_EQ(Attribute(controls, "name"), "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(Attribute(controls, "version"), "6.0.0.0");
    EXPECT_EQ(Attribute(controls, "processorArchitecture"), "x86");

    for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   // Windows 7
                               "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   // Windows 8
                               "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   // Windows 8.1
                               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})  // Windows 10
        EXPECT_NE(manifest.find("<supportedOS Id=\"" + std::string(system) + "\"/>"),
                  std::string::npos)
            << system;
}

}  // namespace
