/*
 * Checks the order of printer driver calls and the spooler's handling of print jobs through the
 * Printing fixture. Open takes a page width, height and band height (0 meaning one band). Begin
 * starts a document and its first page, and Finish ends both. Calls() returns the driver entry
 * points the fixture logged, one per line, and ClearCalls empties that log so a test can look at
 * one step alone. The winplat::control calls read jobs and live object counts, or inject write and
 * engine faults.
 */
#include <winspool.h>

#include <filesystem>

#include "printing.h"

namespace {

using gdi_test::Printing;

TEST_F(Printing, UnbandedPageCallOrder) {
    HDC dc = Open({40, 30, 0});
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(Begin(dc));
    ASSERT_TRUE(PatBlt(dc, 0, 0, 4, 4, BLACKNESS));
    // Finish ends the page and the document, which the log shows as DrvSendPage and then
    // DrvEndDoc.
    ASSERT_TRUE(Finish(dc));
    ASSERT_TRUE(DeleteDC(dc));
    // With a band height of 0 there is no DrvStartBanding or DrvNextBand: the one drawing call
    // reaches the driver once, between DrvStartPage and DrvSendPage.
    EXPECT_EQ(Calls(),
              "DrvEnableDriver\nDrvEnablePDEV\nDrvCompletePDEV\nDrvEnableSurface\n"
              "DrvStartDoc job 1\nDrvStartPage\nDrvBitBlt brush 0,0\nDrvSendPage\nDrvEndDoc\n"
              "DrvDisableSurface\nDrvDisablePDEV\nDrvDisableDriver\n");
}

TEST_F(Printing, BandedPageReplaysTheDrawingForEveryBand) {
    HDC dc = Open({40, 30, 12});  // bands at 0, 12 and 24
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(Begin(dc));
    ASSERT_TRUE(PatBlt(dc, 0, 0, 4, 30, BLACKNESS));  // crosses every band
    ASSERT_TRUE(PatBlt(dc, 0, 0, 4, 4, BLACKNESS));   // lies in the first band only
    ASSERT_TRUE(Finish(dc));
    ASSERT_TRUE(DeleteDC(dc));
    // Each band replays the recorded calls that touch it. The full-height bar is drawn in all
    // three bands, the small square only in the first. DrvNextBand -1,-1 marks the end of the
    // page.
    EXPECT_EQ(Calls(),
              "DrvEnableDriver\nDrvEnablePDEV\nDrvCompletePDEV\nDrvEnableSurface\n"
              "DrvStartDoc job 1\nDrvStartPage\nDrvStartBanding 0,0\n"
              "DrvBitBlt brush 0,0\nDrvBitBlt brush 0,0\nDrvNextBand 0,12\n"
              "DrvBitBlt brush 0,0\nDrvNextBand 0,24\nDrvBitBlt brush 0,0\nDrvNextBand -1,-1\n"
              "DrvSendPage\nDrvEndDoc\nDrvDisableSurface\nDrvDisablePDEV\nDrvDisableDriver\n");
}

TEST_F(Printing, PagesReachTheJobOutputThroughTheSpooler) {
    HDC dc = Open({4, 3, 0});
    ASSERT_TRUE(Begin(dc));
    ASSERT_TRUE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
    // Ending the first page and then starting and ending a second gives a job with two pages.
    ASSERT_EQ(EndPage(dc), 1);
    ASSERT_EQ(StartPage(dc), 1);
    ASSERT_EQ(EndPage(dc), 1);
    ASSERT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    auto jobs = winplat::control::Jobs(gdi_test::kPrinter);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].document, u"Card");
    EXPECT_EQ(jobs[0].state, winplat::control::JobState::Done);
    std::vector<BYTE> out = winplat::control::JobOutput(gdi_test::kPrinter, jobs[0].id);
    // Each page is 4 x 3 pixels at 3 bytes a pixel: 12 bytes a row, which is already a multiple of
    // 4, times 3 rows = 36 bytes. Two pages make 72 bytes.
    ASSERT_EQ(out.size(), 2u * 36);
    EXPECT_EQ(out[0], 0);  // the black pixel
    // Byte 3 is the first byte of pixel (1, 0), which was never drawn and so is still white.
    EXPECT_EQ(out[3], 0xFF);
}

TEST_F(Printing, OutputGoesToTheFileTheProgramNames) {
    HDC dc = Open({4, 3, 0});
    // The document names an output file, so the job's bytes go there instead of to the job output.
    DOCINFOW doc{sizeof(DOCINFOW), u"Card", u"C:\\card.prn", nullptr, 0};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    ASSERT_EQ(StartPage(dc), 1);
    ASSERT_EQ(EndPage(dc), 1);
    ASSERT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    EXPECT_EQ(winplat::control::Jobs(gdi_test::kPrinter).back().outputFile, u"C:\\card.prn");
    // box.HostPath maps the program's path to the host file. The file holds one blank page of 36
    // bytes.
    EXPECT_EQ(std::filesystem::file_size(box.HostPath(u"C:\\card.prn")), 36u);
}

TEST_F(Printing, WriteFaultsReachTheDriver) {
    struct Case {
        const char* name;
        winplat::control::WriteFaults faults;
        size_t written;
        bool pageOk;
    };
    winplat::control::WriteFaults failAt, partial, zero;
    // The first write fault stops the output at 10 bytes and the page fails. The other two still
    // deliver all 36 bytes: 7-byte writes take six calls (5 x 7 + 1), and the writes of zero bytes
    // are retried.
    failAt.failAtByte = 10;
    partial.maxBytesPerCall = 7;
    zero.zeroByteCalls = 2;
    for (const Case& c :
         {Case{"fail at byte 10", failAt, 10, false}, Case{"partial writes", partial, 36, true},
          Case{"writes of no bytes", zero, 36, true}}) {
        winplat::control::SetWriteFaults(gdi_test::kPrinter, c.faults);
        HDC dc = Open({4, 3, 0});
        ASSERT_TRUE(Begin(dc)) << c.name;
        // Only a failed write makes EndPage fail. Short or empty writes still let the page
        // succeed.
        EXPECT_EQ(EndPage(dc) > 0, c.pageOk) << c.name;
        EndDoc(dc);
        DeleteDC(dc);
        DWORD job = winplat::control::Jobs(gdi_test::kPrinter).back().id;
        EXPECT_EQ(winplat::control::JobOutput(gdi_test::kPrinter, job).size(), c.written) << c.name;
    }
}

TEST_F(Printing, AbortDocTellsTheDriverAndDropsTheJob) {
    HDC dc = Open({4, 3, 0});
    ASSERT_TRUE(Begin(dc));
    // The log is cleared so that only what AbortDoc sends the driver is left.
    ClearCalls();
    ASSERT_EQ(AbortDoc(dc), 1);
    // AbortDoc calls DrvEndDoc with its abort flag and nothing else.
    EXPECT_EQ(Calls(), "DrvEndDoc abort\n");
    EXPECT_EQ(winplat::control::Jobs(gdi_test::kPrinter).back().state,
              winplat::control::JobState::Aborted);
    // After the abort the document is gone, so ending a page is refused.
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    DeleteDC(dc);
}

TEST_F(Printing, ResetDcHandsOverToANewDevice) {
    HDC dc = Open({4, 3, 0});
    ClearCalls();
    DEVMODEW dm{};
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields = DM_COPIES;
    dm.dmCopies = 3;
    EXPECT_EQ(ResetDCW(dc, &dm), dc);
    // The new PDEV is enabled and completed before DrvResetPDEV hands the old one's state to it.
    // Only then are the old surface and PDEV disabled, and finally the new surface is enabled.
    EXPECT_EQ(Calls(),
              "DrvEnablePDEV copies 3\nDrvCompletePDEV\nDrvResetPDEV\nDrvDisableSurface\n"
              "DrvDisablePDEV\nDrvEnableSurface\n");
    // not in the middle of a page
    ASSERT_TRUE(Begin(dc));
    // ResetDC is refused while a page is open.
    EXPECT_EQ(ResetDCW(dc, &dm), nullptr);
    Finish(dc);
    DeleteDC(dc);
}

TEST_F(Printing, ResetDcThatLosesItsSurfaceLeavesTheDcUnusable) {
    size_t surfaces = winplat::control::LiveSurfaces();
    HDC dc = Open({4, 3, 0});
    DOCINFOW doc{sizeof(DOCINFOW), u"Card", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    // The fault makes the next device-surface creation fail, here the one ResetDC needs for the
    // new device.
    winplat::control::FailEngineCall(winplat::control::EngineCall::CreateDeviceSurface);
    EXPECT_EQ(ResetDCW(dc, nullptr), nullptr);
    // The DC stays valid enough to delete but refuses printing calls and escapes, reporting
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ExtEscape(dc, SETCOPYCOUNT, 0, nullptr, 0, nullptr), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(winplat::control::Jobs(gdi_test::kPrinter).back().state,
              winplat::control::JobState::Aborted);
    // Deleting the broken DC aborts the open job and frees every surface it created.
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
}

TEST_F(Printing, ExtEscapeReachesTheDriver) {
    HDC dc = Open({4, 3, 0});
    ClearCalls();
    DWORD copies = 5, answer = 0;
    // The escape carries a 4-byte copy count. The driver answers with the count it accepted, and
    // the log records the escape with its input size.
    EXPECT_EQ(ExtEscape(dc, SETCOPYCOUNT, 4, reinterpret_cast<LPCSTR>(&copies), 4,
                        reinterpret_cast<LPSTR>(&answer)),
              1);
    EXPECT_EQ(answer, 5u);
    EXPECT_EQ(Calls(), "DrvEscape 17 in 4\n");
    // An input size of -1 is refused with 0.
    EXPECT_EQ(ExtEscape(dc, SETCOPYCOUNT, -1, nullptr, 0, nullptr), 0);
    DeleteDC(dc);
}

TEST_F(Printing, DeviceCapsComeFromTheDriver) {
    HDC dc = Open({40, 30, 0});
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 30);
    // Width and height follow the values passed to Open. The resolution of 300 comes from the
    // driver.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    DeleteDC(dc);
}

TEST_F(Printing, DeleteDcReleasesEverything) {
    size_t surfaces = winplat::control::LiveSurfaces();
    size_t palettes = winplat::control::LivePalettes();
    HDC dc = Open({40, 30, 10});
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(winplat::control::LiveSurfaces(), surfaces);
    // The document is left open on purpose, so DeleteDC must abort it itself.
    ASSERT_TRUE(Begin(dc));  // an open document is aborted
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
    EXPECT_EQ(winplat::control::LivePalettes(), palettes);
    // The handle is freed by the first DeleteDC, so a second call fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Printing, TheLastDcOfADriverDisablesIt) {
    HDC first = Open({4, 3, 0});
    HDC second = Open({4, 3, 0});
    ASSERT_TRUE(first && second);
    ClearCalls();
    DeleteDC(first);
    // While another DC still uses the driver, deleting the first DC disables only its own surface
    // and PDEV.
    EXPECT_EQ(Calls(), "DrvDisableSurface\nDrvDisablePDEV\n");
    DeleteDC(second);
    EXPECT_EQ(Calls(),
              "DrvDisableSurface\nDrvDisablePDEV\nDrvDisableSurface\nDrvDisablePDEV\n"
              "DrvDisableDriver\n");
}

TEST_F(Printing, RefusesCallsOutOfOrder) {
    HDC dc = Open({4, 3, 0});
    EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DOCINFOW doc{sizeof(DOCINFOW), u"Card", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    // A document is already open, so a second StartDoc is refused.
    EXPECT_EQ(StartDocW(dc, &doc), SP_ERROR);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));  // no page
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    // Ending a document with no page in it is allowed.
    EXPECT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
}

TEST_F(Printing, CreateDcFailsCleanly) {
    size_t surfaces = winplat::control::LiveSurfaces();
    // An unknown printer name fails before any driver is loaded.
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"No Such Printer", nullptr, nullptr), nullptr);
    winplat::control::FailEngineCall(winplat::control::EngineCall::CreateDeviceSurface);
    EXPECT_EQ(Open({4, 3, 0}), nullptr);
    EXPECT_EQ(winplat::control::LiveSurfaces(), surfaces);
    // When surface creation fails, Open undoes the steps already taken: it disables the PDEV and
    // the driver and leaves no live surface.
    EXPECT_NE(Calls().find("DrvDisablePDEV\nDrvDisableDriver\n"), std::string::npos);
    winplat::control::FailEngineCall(winplat::control::EngineCall::CreatePalette);
    EXPECT_EQ(Open({4, 3, 0}), nullptr);
    // Each injected fault hits only the next matching engine call, so the third Open succeeds.
    HDC dc = Open({4, 3, 0});  // the faults are spent
    EXPECT_NE(dc, nullptr);
    DeleteDC(dc);
}

}  // namespace
