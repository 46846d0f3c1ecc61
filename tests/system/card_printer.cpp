/*
 * Drives print jobs through the spooler inside each test's sandbox. The constructor installs the
 * driver modules for kPrinter, and Devmode builds a job DEVMODE from the defaults with its private
 * fields set. PrintJob draws solid blocks on each page, stores the device context's surface size
 * in surfaceWidth and surfaceHeight, and collects the job's state and bytes. Print adds the
 * expectations of a finished job, and PagePixel reads colour bytes back from the output.
 */
#include "card_printer.h"

#include <DevmodeDefaults.h>

namespace system_test {

// The sandbox member is built before this body runs, so the files land in this test's sandbox.
PrintCard::PrintCard() {
    Install({"GD7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll", "IPXV20P.dll", "QMXV20P.dll"});
}

void PrintCard::Install(const std::vector<std::string>& modules) {
    winplat::control::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver.name = kPrinter;
    winplat::control::InstallDriverFiles(setup, XV20P_MODULE_DIR, modules);
    winplat::control::InstallPrinter(setup);
}

JobDevmode PrintCard::Devmode(LONG orientation, LONG zoom, LONG copies, LONG filterSettingsLength) {
    JobDevmode r{};
    common::BuildDefaultDevmode(&r, nullptr, kPrinter);
    r.dmPrivate.signature = kDevmodeSignature;
    r.dmPrivate.orientation = orientation;
    r.dmPrivate.zoom = zoom;
    r.dmPrivate.copies = copies;
    // A length of zero or below leaves the filter settings as BuildDefaultDevmode made them.
    if (filterSettingsLength > 0) {
        r.dmPrivate.filterSettings.valid = 1;
        r.dmPrivate.filterSettings.length = static_cast<DWORD>(filterSettingsLength);
    }
    common::FillPublicDevmode(&r, nullptr, kPrinter);
    return r;
}

JobResult PrintCard::PrintJob(const JobDevmode& devmode, const std::vector<Block>& blocks,
                              int pages) {
    return PrintJob(&devmode.dmPublic, blocks, pages);
}

JobResult PrintCard::PrintJob(const DEVMODEW* devmode, const std::vector<Block>& blocks,
                              int pages) {
    JobResult result;
    HDC dc = CreateDCW(nullptr, kPrinter, nullptr, devmode);
    // Here dcCreated stays false, the state stays Printing and the output stays empty.
    if (!dc) return result;
    result.dcCreated = true;
    surfaceWidth = GetDeviceCaps(dc, HORZRES);
    surfaceHeight = GetDeviceCaps(dc, VERTRES);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = u"card";
    const int job = StartDocW(dc, &doc);
    // A failed StartDocW (job 0 or below) draws no page, and the job is neither ended nor looked
    // up.
    for (int page = 0; job > 0 && page < pages; ++page) {
        StartPage(dc);
        for (const Block& b : blocks) {
            HBRUSH brush = CreateSolidBrush(b.color);
            // The brush is deselected before DeleteObject, because GDI does not delete an object
            // that is still selected in a device context.
            HGDIOBJ old = SelectObject(dc, brush);
            PatBlt(dc, b.rect.left, b.rect.top, b.rect.right - b.rect.left,
                   b.rect.bottom - b.rect.top, PATCOPY);
            SelectObject(dc, old);
            DeleteObject(brush);
        }
        EndPage(dc);
    }
    if (job > 0) EndDoc(dc);
    DeleteDC(dc);
    if (job <= 0) return result;
    // A job missing from the spooler's list keeps the state Printing.
    for (const winplat::control::JobRecord& record : winplat::control::Jobs(kPrinter))
        if (record.id == static_cast<DWORD>(job)) result.state = record.state;
    result.output = winplat::control::JobOutput(kPrinter, static_cast<DWORD>(job));
    return result;
}

std::vector<BYTE> PrintCard::Print(const JobDevmode& devmode, const std::vector<Block>& blocks,
                                   int pages) {
    JobResult result = PrintJob(devmode, blocks, pages);
    // The output is returned even when these expectations fail.
    EXPECT_TRUE(result.dcCreated);
    EXPECT_EQ(result.state, winplat::control::JobState::Done);
    return result.output;
}

std::vector<BYTE> PrintCard::PagePixel(const std::vector<BYTE>& out, size_t page, int x, int y) {
    // With page 0, x 0 and y 1679, the offset is kHeader, 22. Each step up in y moves three bytes
    // back, each step in x moves 5040 bytes on, and each page adds kPage.
    const size_t at = page * kPage + kHeader + 5040 * static_cast<size_t>(x) + 3 * (1679 - y);
    return {out[at], out[at + 1], out[at + 2]};
}

}  // namespace system_test
