// The device record's answers to GDI, its surface and bands, and its failures.
#include <gtest/gtest.h>
#include <winplat/control/gdi.h>
#include <winplat/control/memory.h>
#include <winplat/control/os_version.h>
#include <winplat/control/spooler.h>

#include <functional>
#include <utility>
#include <vector>

#include "driver_harness.h"
#include "Hooks.h"

namespace render {

namespace {

using winplat::control::EngineCall;

// The two capability records DrvEnablePDEV fills, zeroed first so that any field the driver does
// not write reads as 0.
struct Answers {
    GDIINFO gdi{};
    DEVINFO dev{};
};

// DrvEnablePDEV for the test printer with the given settings; the record is freed again.
Answers Enable(const JobDevmode& devmode, HANDLE printer) {
    Answers a;
    DHPDEV d = DrvEnablePDEV(const_cast<DEVMODEW*>(&devmode.dmPublic), nullptr, 0, nullptr,
                             sizeof a.gdi, reinterpret_cast<ULONG*>(&a.gdi), sizeof a.dev, &a.dev,
                             nullptr, const_cast<LPWSTR>(kPrinterName), printer);
    // The record is freed only when one was made; the answers stay in a, which outlives it.
    EXPECT_NE(d, nullptr);
    if (d) DrvDisablePDEV(d);
    return a;
}

// One expected GDIINFO per zoom and orientation. Resolution is 3 dots per inch per zoom percent,
// and pixel counts scale with it and are cut to whole pixels. The page size in millimetres stays
// fixed, its axes swapped for landscape.
struct GdiCase {
    LONG zoom, orientation;
    ULONG dpi, diagonal, horzSize, vertSize, horzRes, vertRes, denStyleStep;
};

// Worked at zoom 25: 1051 * 25 / 100 = 262.75 gives 262, and 1680 / 4 = 420. The diagonal is the
// dpi times the square root of two, cut: 75 * 1.414 = 106.07 gives 106. The style step is dpi /
// 50: 75 / 50 = 1.5 gives 1. At 300 dpi, 1051 dots are 88.98 mm, reported as 89.
const GdiCase kGdiCases[] = {
    {100, DMORIENT_PORTRAIT, 300, 424, 89, 142, 1051, 1680, 6},
    {200, DMORIENT_PORTRAIT, 600, 848, 89, 142, 2102, 3360, 12},
    {25, DMORIENT_PORTRAIT, 75, 106, 89, 142, 262, 420, 1},
    {100, DMORIENT_LANDSCAPE, 300, 424, 142, 89, 1680, 1051, 6},
};

}  // namespace

// Each case enables a fresh record. Beyond the table's fields, the colour depth, halftone format,
// pattern size and dye data are expected to be the same at every zoom and orientation.
TEST(DeviceRecord, GdiInfoFollowsZoomAndOrientation) {
    DriverHarness driver;
    for (const GdiCase& c : kGdiCases) {
        const JobDevmode devmode = ZoomedDevmode(c.zoom, c.orientation);
        const GDIINFO gi = Enable(devmode, driver.printer).gdi;
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " orientation " << c.orientation);
        EXPECT_EQ(gi.ulVersion, 0x400u);
        EXPECT_EQ(gi.ulTechnology, static_cast<ULONG>(DT_RASPRINTER));
        EXPECT_EQ(gi.ulLogPixelsX, c.dpi);
        EXPECT_EQ(gi.ulLogPixelsY, c.dpi);
        EXPECT_EQ(gi.ulAspectXY, c.diagonal);
        EXPECT_EQ(gi.ulHorzSize, c.horzSize);
        EXPECT_EQ(gi.ulVertSize, c.vertSize);
        EXPECT_EQ(gi.ulHorzRes, c.horzRes);
        EXPECT_EQ(gi.ulVertRes, c.vertRes);
        // The physical width in pixels equals the horizontal resolution.
        EXPECT_EQ(gi.szlPhysSize.cx, static_cast<LONG>(c.horzRes));
        EXPECT_EQ(gi.denStyleStep, static_cast<LONG>(c.denStyleStep));
        EXPECT_EQ(gi.cBitsPixel, 24u);
        EXPECT_EQ(gi.ulNumColors, 0xFFFFFFu);
        EXPECT_EQ(gi.ulHTOutputFormat, static_cast<ULONG>(HT_FORMAT_24BPP));
        EXPECT_EQ(gi.ulHTPatternSize, 7u);
        EXPECT_EQ(gi.flHTFlags, static_cast<ULONG>(HT_FLAG_HAS_BLACK_DYE));
        EXPECT_EQ(gi.ciDevice.Cyan.Y, 0);
        EXPECT_EQ(gi.ciDevice.AlignmentWhite.Y, 10000);
        EXPECT_EQ(gi.ciDevice.MagentaInYellowDye, 248);
    }
}

// The same settings are enabled twice. With the OS version override in place, only flGraphicsCaps
// is compared, and it drops from 0x1D to 0x10.
TEST(DeviceRecord, DevInfoReportsFontsPaletteAndCapabilitiesByOs) {
    DriverHarness driver;
    const JobDevmode devmode = MakeDevmode();
    const DEVINFO di = Enable(devmode, driver.printer).dev;
    EXPECT_EQ(di.flGraphicsCaps, 0x1Du);  // the default OS is new enough for curves and fills
    EXPECT_EQ(di.cFonts, 0u);
    EXPECT_EQ(di.iDitherFormat, static_cast<ULONG>(BMF_24BPP));
    EXPECT_NE(di.hpalDefault, nullptr);
    EXPECT_EQ(di.lfDefaultFont.lfHeight, -42);
    EXPECT_EQ(di.lfDefaultFont.lfCharSet, 128);
    EXPECT_EQ(std::u16string(di.lfDefaultFont.lfFaceName), u"Arial");
    EXPECT_EQ(std::u16string(di.lfAnsiVarFont.lfFaceName), u"Helvetica");
    EXPECT_EQ(di.lfAnsiFixFont.lfPitchAndFamily, 0x31);

    winplat::control::OsVersionOverride xp(
        {5, 1, 2600, VER_PLATFORM_WIN32_NT, 3, 0, VER_NT_WORKSTATION});
    EXPECT_EQ(Enable(devmode, driver.printer).dev.flGraphicsCaps, 0x10u);
}

// Null settings are passed with a capability buffer of each size. The 16-byte buffer receives only
// the first 16 bytes of the GDIINFO. Bytes past sizeof(GDIINFO) in the larger buffer are set to 0
// rather than left at 0xAA.
TEST(DeviceRecord, CapabilityBuffersAreCutOrZeroFilled) {
    DriverHarness driver;
    std::vector<BYTE> small(16, 0xAA), large(sizeof(GDIINFO) + 32, 0xAA);
    for (std::vector<BYTE>* caps : {&small, &large}) {
        DHPDEV d = DrvEnablePDEV(nullptr, nullptr, 0, nullptr, static_cast<ULONG>(caps->size()),
                                 reinterpret_cast<ULONG*>(caps->data()), 0, nullptr, nullptr,
                                 const_cast<LPWSTR>(kPrinterName), driver.printer);
        ASSERT_NE(d, nullptr);
        DrvDisablePDEV(d);
    }
    EXPECT_EQ(small[0], 0x00);  // ulVersion 0x400, little-endian
    EXPECT_EQ(small[1], 0x04);
    for (size_t i = sizeof(GDIINFO); i < large.size(); ++i) EXPECT_EQ(large[i], 0) << i;
}

// Each case makes DrvEnablePDEV fail at a different point. The live memory block and palette
// counts must return to where they started, so nothing made before the failure is left behind.
TEST(DeviceRecord, FailuresFreeTheRecord) {
    DriverHarness driver;
    const size_t blocks = winplat::control::LiveMemoryBlocks();
    const size_t palettes = winplat::control::LivePalettes();
    struct Case {
        const char* what;
        int failedAllocation;  // 0: none
        bool paletteFails;
        bool printerName;  // else a handle that names no printer
        DWORD error;       // the driver's last error, or 0 where only the failed call sets one
    };
    // The allocations in order: the printer information that names the printer, the record,
    // the temporary settings record.
    const Case cases[] = {
        {"every allocation", winplat::control::kEveryAllocation, false, true,
         ERROR_NOT_ENOUGH_MEMORY},
        {"the record", 2, false, true, ERROR_NOT_ENOUGH_MEMORY},
        {"the temporary settings record", 3, false, true, 0},
        {"the palette", 0, true, true, 0},
        {"no printer name", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.paletteFails) winplat::control::FailEngineCall(EngineCall::CreatePalette);
        SetLastError(0);
        DHPDEV d;
        {
            // The allocation fault lasts only for this block, so it reaches DrvEnablePDEV but not
            // the checks after it.
            winplat::control::AllocationFailure fail(c.failedAllocation);
            d = DrvEnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr,
                              const_cast<LPWSTR>(kPrinterName),
                              c.printerName ? driver.printer : nullptr);
        }
        // Cleared after every case so that a palette failure does not carry into the next case.
        winplat::control::ClearEngineFaults();
        EXPECT_EQ(d, nullptr);
        if (c.error) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);
        EXPECT_EQ(winplat::control::LivePalettes(), palettes);
    }
}

// At zoom 178 the page is 1680 * 178 / 100 = 2990 rows, drawn in 2 bands of 1495 rows each. A
// second DrvEnableSurface returns the surface already made and creates no new one.
TEST(Surface, BandedFromZoom178AndEnabledOnce) {
    const JobDevmode devmode = MakeDevmode([](JobDevmode& r) { r.dmPrivate.zoom = 178; });
    DriverHarness driver(&devmode);
    ASSERT_TRUE(driver.Enabled());
    const auto state = winplat::control::InspectSurface(driver.hsurf);
    EXPECT_TRUE(state.device);
    EXPECT_TRUE(state.banding);
    EXPECT_EQ(state.hooks, 0x3A5FFu);
    EXPECT_EQ(driver.Pdev().bands.layout.count, 2);
    EXPECT_EQ(driver.surface->sizlBitmap.cy, 1495);

    const size_t surfaces = winplat::control::LiveSurfaces();
    EXPECT_EQ(DrvEnableSurface(driver.dhpdev), driver.hsurf);
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
}

// With the surface released, the device surface of the first attempt is made to fail.
// DrvEnableSurface then tries again with more bands, ending with 2. It leaves two more live
// surfaces, and DrvDisableSurface releases both.
TEST(Surface, ABitmapRefusedAtTheEstimateIsRetriedWithMoreBands) {
    DriverHarness driver;
    driver.DisableSurface();
    DrvDisableSurface(driver.dhpdev);  // releases nothing more
    const size_t surfaces = winplat::control::LiveSurfaces();
    // The device surface of the first attempt fails: its bitmap must not stay behind.
    winplat::control::FailEngineCall(EngineCall::CreateDeviceSurface);
    HSURF hsurf = DrvEnableSurface(driver.dhpdev);
    winplat::control::ClearEngineFaults();
    ASSERT_NE(hsurf, nullptr);
    EXPECT_EQ(driver.Pdev().bands.layout.count, 2);
    EXPECT_TRUE(driver.Pdev().bands.banding);
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces + 2);
    DrvDisableSurface(driver.dhpdev);
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
}

// When either engine call fails, DrvEnableSurface returns null with ERROR_NOT_ENOUGH_MEMORY and
// leaves the surface and memory block counts unchanged. A failed work-buffer allocation is checked
// the same way.
TEST(Surface, AnyFailureLeavesNothingAndReportsMemory) {
    DriverHarness driver;
    driver.DisableSurface();
    const size_t surfaces = winplat::control::LiveSurfaces();
    const size_t blocks = winplat::control::LiveMemoryBlocks();
    for (EngineCall call : {EngineCall::CreateBitmap, EngineCall::AssociateSurface}) {
        winplat::control::FailEngineCall(call, 0, 1000);
        SetLastError(0);
        EXPECT_EQ(DrvEnableSurface(driver.dhpdev), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        winplat::control::ClearEngineFaults();
        EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
        EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);
    }
    {
        winplat::control::AllocationFailure fail(2);  // one of the work buffers
        EXPECT_EQ(DrvEnableSurface(driver.dhpdev), nullptr);
    }
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);
}

// Zeroing the trailing mark makes the record fail the check. Each hook that checks it returns a
// false value and sets ERROR_INVALID_PARAMETER.
TEST(DeviceRecord, ABrokenRecordIsRefusedByEveryHookThatChecksIt) {
    DriverHarness driver;
    ASSERT_TRUE(driver.Enabled());
    PDEV& pdev = driver.Pdev();
    pdev.tail.trailingMark = 0;
    SURFOBJ* so = driver.Surface();
    POINTL pt{};
    // Clearing the last error after each hook makes every hook show its own error.
    const auto refused = [](auto result, const char* hook) {
        EXPECT_FALSE(result) << hook;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << hook;
        SetLastError(0);
    };
    SetLastError(0);
    refused(DrvStartDoc(so, nullptr, 0), "StartDoc");
    refused(DrvStartPage(so), "StartPage");
    refused(DrvSendPage(so), "SendPage");
    refused(DrvStartBanding(so, &pt), "StartBanding");
    refused(DrvNextBand(so, &pt), "NextBand");
    refused(DrvEndDoc(so, 0), "EndDoc");
    refused(DrvEscape(so, SETCOPYCOUNT, 0, nullptr, 0, nullptr), "Escape");
    refused(DrvResetPDEV(driver.dhpdev, driver.dhpdev), "ResetPDEV");
    refused(DrvEnableSurface(driver.dhpdev), "EnableSurface");
    refused(DrvQueryFont(driver.dhpdev, 0, 0, nullptr), "QueryFont");
    refused(DrvQueryFontTree(driver.dhpdev, 0, 0, 0, nullptr), "QueryFontTree");
    // DrvQueryFontData signals the failure with -1 rather than 0. DrvGetGlyphMode does not check
    // the record and still answers FO_GLYPHBITS.
    EXPECT_EQ(DrvQueryFontData(driver.dhpdev, nullptr, 0, 0, nullptr, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(DrvGetGlyphMode(driver.dhpdev, nullptr), static_cast<ULONG>(FO_GLYPHBITS));

    // A drawing hook sends the driver's own surface to the engine as GDI gave it, and gives back
    // the engine's answer; the band bitmap stays as it was.
    const auto* band = static_cast<const BYTE*>(pdev.bandSurface->pvScan0);
    const std::vector<BYTE> before(band, band + 6);
    BRUSHOBJ grey{};
    grey.iSolidColor = 0x808080;
    RECTL rect{0, 0, 2, 2};
    // The engine's own answer to the same call is the value DrvBitBlt must pass back.
    const BOOL engine = EngBitBlt(so, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr,
                                  &grey, nullptr, 0xF0F0);
    SetLastError(0);
    EXPECT_EQ(DrvBitBlt(so, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, &grey,
                        nullptr, 0xF0F0),
              engine);
    EXPECT_EQ(std::vector<BYTE>(band, band + 6), before);
    // Restoring the mark makes the record valid again for the harness.
    pdev.tail.trailingMark = kPdevMark;
}

// The hooks that return nothing report the broken record and release none of it.
TEST(DeviceRecord, ABrokenRecordIsNeitherCompletedNorReleased) {
    DriverHarness driver;
    ASSERT_TRUE(driver.Enabled());
    PDEV& pdev = driver.Pdev();
    // Kept to show that DrvCompletePDEV did not store the null handle it was given.
    const HDEV hdev = pdev.hdev;
    const size_t blocks = winplat::control::LiveMemoryBlocks();
    const size_t surfaces = winplat::control::LiveSurfaces();
    const size_t palettes = winplat::control::LivePalettes();
    pdev.tail.trailingMark = 0;
    const std::pair<const char*, std::function<void()>> hooks[] = {
        {"CompletePDEV", [&] { DrvCompletePDEV(driver.dhpdev, nullptr); }},
        {"DisableSurface", [&] { DrvDisableSurface(driver.dhpdev); }},
        {"DisablePDEV", [&] { DrvDisablePDEV(driver.dhpdev); }},
    };
    for (const auto& [name, call] : hooks) {
        SetLastError(0);
        call();
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << name;
        EXPECT_EQ(pdev.hdev, hdev) << name;
        EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks) << name;
        EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces) << name;
        EXPECT_EQ(winplat::control::LivePalettes(), palettes) << name;
    }
    pdev.tail.trailingMark = kPdevMark;
}

}  // namespace render
