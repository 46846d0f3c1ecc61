// The driver linked into a test, driven by hand the way GDI drives it: a printer in a fresh
// sandbox with an open job, an engine device, the device record and its surface.
#pragma once

#include <winddi.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <functional>
#include <vector>

#include "Pdev.h"

inline constexpr char16_t kPrinterName[] = u"Brelk XV20P";

// The default settings record, portrait, with the changes a test asks for, as an application's
// DEVMODE.
JobDevmode MakeDevmode(const std::function<void(JobDevmode&)>& change = {});
// The same at `zoom` percent in `orientation`.
JobDevmode ZoomedDevmode(LONG zoom, LONG orientation);

class DriverHarness {
  public:
    // `devmode` is the application's DEVMODE; `stored`, when given, the printer's stored
    // settings (its default DEVMODE and its printer-wide part), else the printer has none.
    explicit DriverHarness(const JobDevmode* devmode = nullptr, const JobDevmode* stored = nullptr);
    ~DriverHarness();
    DriverHarness(const DriverHarness&) = delete;
    DriverHarness& operator=(const DriverHarness&) = delete;

    bool Enabled() const { return dhpdev != nullptr && hsurf != nullptr; }
    render::PDEV& Pdev() { return *reinterpret_cast<render::PDEV*>(dhpdev); }
    // The device surface as GDI hands it to the hooks.
    SURFOBJ* Surface() { return surface; }

    // One page as GDI prints it, on the single-band or the banding road; `draw` runs for each
    // band with the band bitmap (already white) and its origin on the page.
    void PrintPage(const std::function<void(SURFOBJ* band, POINTL origin)>& draw = {});

    // Lets go of the device surface and disables it, as GDI does before DrvDisablePDEV.
    void DisableSurface();

    // Ends the document (DrvEndDoc) and returns what the job wrote so far.
    std::vector<BYTE> EndDocument();
    std::vector<BYTE> Output() const;

    winplat::control::Sandbox box;
    HANDLE printer = nullptr;
    DWORD jobId = 0;
    HDEV hdev = nullptr;
    DHPDEV dhpdev = nullptr;
    HSURF hsurf = nullptr;
    SURFOBJ* surface = nullptr;
};
