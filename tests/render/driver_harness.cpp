/*
 * Drives the linked driver's entry points in the order GDI calls them, so tests can print pages
 * and read back the job's bytes. MakeDevmode starts from the default settings record, lets a test
 * change it, then copies orientation and copies into the public fields so both halves agree. The
 * DriverHarness constructor installs the printer (with stored settings when given), opens it and
 * starts a raw job, then enables the device record and its surface and starts the document. Each
 * step after DrvEnablePDEV runs only if the one before produced a handle, and the destructor
 * undoes only what was set up. PrintPage and EndDocument use the surface, so they need Enabled()
 * to be true.
 */
#include "driver_harness.h"

#include <DevmodeDefaults.h>
#include <DevmodeMerge.h>
#include <DriverProcess.h>
#include <JobDevmode.h>
#include <winplat/control/gdi.h>
#include <winplat/control/spooler.h>
#include <winspool.h>

#include "Hooks.h"

JobDevmode MakeDevmode(const std::function<void(JobDevmode&)>& change) {
    JobDevmode record{};
    common::BuildDefaultDevmode(&record, nullptr, kPrinterName);
    // Set before `change` runs, so a test can still override the signature and orientation.
    record.dmPrivate.signature = kDevmodeSignature;
    record.dmPrivate.orientation = DMORIENT_PORTRAIT;
    if (change) change(record);
    // Done after `change`, so the public fields follow what the test set; the SHORT casts keep
    // only the low 16 bits.
    record.dmPublic.dmOrientation = static_cast<SHORT>(record.dmPrivate.orientation);
    record.dmPublic.dmCopies = static_cast<SHORT>(record.dmPrivate.copies);
    return record;
}

JobDevmode ZoomedDevmode(LONG zoom, LONG orientation) {
    // Captures by reference safely: MakeDevmode calls the lambda before it returns.
    return MakeDevmode([&](JobDevmode& r) {
        r.dmPrivate.zoom = zoom;
        r.dmPrivate.orientation = orientation;
    });
}

DriverHarness::DriverHarness(const JobDevmode* devmode, const JobDevmode* stored) {
    common::CreateDriverLock();
    winplat::control::PrinterSetup setup;
    setup.name = kPrinterName;
    setup.driver.name = kPrinterName;
    const auto bytes = [](const void* from, size_t size) {
        const auto* at = static_cast<const BYTE*>(from);
        return std::vector<BYTE>(at, at + size);
    };
    // Only the first kTravellingDevmodeSize bytes of `stored` become the printer's default
    // DEVMODE.
    if (stored) setup.defaultDevmode = bytes(stored, kTravellingDevmodeSize);
    winplat::control::InstallPrinter(setup);
    // The printer-wide part goes into its own REG_BINARY printer value, apart from the default
    // DEVMODE.
    if (stored)
        winplat::control::SetPrinterValue(kPrinterName, common::kPrivateDevmodeValueName,
                                          REG_BINARY,
                                          bytes(&stored->printerData, kPrinterDataSize));
    // If the open fails, `printer` stays null and the destructor skips ending and closing the job.
    OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, nullptr);
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"card"), nullptr, const_cast<LPWSTR>(u"RAW")};
    // jobId is later handed to DrvStartDoc and used by Output to find the job's bytes.
    jobId = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));

    hdev = winplat::control::CreateEngineDevice();
    GDIINFO gdiInfo{};
    DEVINFO devInfo{};
    // A null `devmode` reaches the driver as a null DEVMODE; the GDIINFO and DEVINFO it fills are
    // not used afterwards.
    dhpdev =
        DrvEnablePDEV(const_cast<DEVMODEW*>(reinterpret_cast<const DEVMODEW*>(devmode)), nullptr, 0,
                      nullptr, sizeof gdiInfo, reinterpret_cast<ULONG*>(&gdiInfo), sizeof devInfo,
                      &devInfo, hdev, const_cast<LPWSTR>(kPrinterName), printer);
    // With no device record, Enabled() is false and every later step is skipped.
    if (!dhpdev) return;
    winplat::control::SetEngineDevicePdev(hdev, dhpdev);
    DrvCompletePDEV(dhpdev, hdev);
    hsurf = DrvEnableSurface(dhpdev);
    if (hsurf) surface = EngLockSurface(hsurf);
    if (surface) DrvStartDoc(surface, const_cast<LPWSTR>(u"card"), jobId);
}

DriverHarness::~DriverHarness() {
    if (surface) EngUnlockSurface(surface);
    if (dhpdev) {
        DrvDisableSurface(dhpdev);
        DrvDisablePDEV(dhpdev);
    }
    if (hdev) winplat::control::DeleteEngineDevice(hdev);
    if (printer) {
        EndDocPrinter(printer);
        ClosePrinter(printer);
    }
    common::DeleteDriverLock();
}

// Clears `surface` so the destructor does not unlock it a second time; dhpdev must be valid.
void DriverHarness::DisableSurface() {
    if (surface) EngUnlockSurface(surface);
    surface = nullptr;
    DrvDisableSurface(dhpdev);
}

void DriverHarness::PrintPage(const std::function<void(SURFOBJ*, POINTL)>& draw) {
    render::PDEV& pdev = Pdev();
    DrvStartPage(surface);
    // Single-band road: the page is drawn once, at origin 0,0.
    if (!pdev.bands.banding) {
        if (draw) draw(pdev.bandSurface, {0, 0});
        DrvSendPage(surface);
        return;
    }
    POINTL origin{};
    DrvStartBanding(surface, &origin);
    // DrvNextBand reports the end of the page with the origin (-1, -1).
    while (origin.x != -1 || origin.y != -1) {
        if (draw) draw(pdev.bandSurface, origin);
        DrvNextBand(surface, &origin);
    }
    DrvSendPage(surface);
}

std::vector<BYTE> DriverHarness::EndDocument() {
    DrvEndDoc(surface, 0);
    return Output();
}

// Reads the bytes the job has received so far, so it can be called in the middle of a document.
std::vector<BYTE> DriverHarness::Output() const {
    return winplat::control::JobOutput(kPrinterName, jobId);
}
