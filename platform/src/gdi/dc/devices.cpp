// Printer devices: a printer DC loads the printer's rendering driver and enables its device and
// surface, as GDI does, and reports the device's capabilities from the driver's GDIINFO.
#include <winspool.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "dc.h"
#include "gdi/engine/engine.h"

namespace winplat::gdi {
namespace {

// The path of the printer's rendering driver (GetPrinterDriverW level 3).
std::u16string DriverPath(HANDLE printer) {
    // The first call only asks for the size; an answer below one DRIVER_INFO_3W gives the empty
    // path, on which OpenPrinterDc fails.
    DWORD needed = 0;
    GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
    if (needed < sizeof(DRIVER_INFO_3W)) return {};
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterDriverW(printer, nullptr, 3, buffer.data(), needed, &needed)) return {};
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    // The strings point into buffer, so the path is copied out before buffer goes.
    return info->pDriverPath ? std::u16string(info->pDriverPath) : std::u16string();
}

// The whole of the application's DEVMODE: its public part and its driver extra.
std::vector<BYTE> CopyDevmode(const DEVMODEW* pdm) {
    if (!pdm) return {};
    // For a dmSize of 156 and no driver extra, 156 bytes are copied and the vector is then grown
    // to sizeof(DEVMODEW) with zero bytes.
    size_t size = size_t{pdm->dmSize} + pdm->dmDriverExtra;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(pdm);
    std::vector<BYTE> copy(bytes, bytes + size);
    copy.resize(std::max(size, sizeof(DEVMODEW)));  // the driver may read the public part whole
    return copy;
}

DEVMODEW* DevmodeOf(DeviceContext& dc) {
    // A DC made without a DEVMODE hands the driver null.
    return dc.devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(dc.devmode.data());
}

// DrvEnablePDEV and DrvCompletePDEV for the DC's printer: the new record, or null.
DHPDEV EnablePdev(DeviceContext& dc, GDIINFO* gdiinfo, DEVINFO* devinfo) {
    auto enable = dc.driver.Hook<PFN_DrvEnablePDEV>(INDEX_DrvEnablePDEV);
    auto complete = dc.driver.Hook<PFN_DrvCompletePDEV>(INDEX_DrvCompletePDEV);
    if (!enable || !complete) return nullptr;
    // GDIINFO and DEVINFO are zeroed first, so fields the driver does not fill read as 0 in
    // GetDeviceCaps.
    HSURF patterns[6] = {};
    *gdiinfo = {};
    *devinfo = {};
    DHPDEV dhpdev = enable(DevmodeOf(dc), dc.port.data(), 6, patterns, sizeof(GDIINFO),
                           reinterpret_cast<ULONG*>(gdiinfo), sizeof(DEVINFO), devinfo, dc.hdev,
                           dc.deviceName.data(), dc.hPrinter);
    if (!dhpdev) return nullptr;
    // The engine device is tied to the new record before DrvCompletePDEV is given the hdev.
    SetEngineDevicePdev(dc.hdev, dhpdev);
    complete(dhpdev, dc.hdev);
    return dhpdev;
}

// DrvEnableSurface, and what the engine knows of the surface it returned.
bool EnableSurface(DeviceContext& dc) {
    auto enable = dc.driver.Hook<PFN_DrvEnableSurface>(INDEX_DrvEnableSurface);
    dc.surface = enable ? enable(dc.dhpdev) : nullptr;
    // Only a surface the engine has a record of is accepted; the DC takes its SURFOBJ, banding
    // flag and hooks from that record.
    Surface* s = dc.surface ? FindSurface(dc.surface) : nullptr;
    if (!s) return false;
    dc.so = &s->so;
    dc.banding = s->banding;
    dc.hooks = s->hooks;
    return true;
}

void DisableSurface(DeviceContext& dc) {
    if (auto disable = dc.driver.Hook<PFN_DrvDisableSurface>(INDEX_DrvDisableSurface))
        disable(dc.dhpdev);
    // With so null, PrinterDC refuses the DC and ClosePrinterDevice skips the surface.
    dc.surface = nullptr;
    dc.so = nullptr;
}

void DisablePdev(const Driver& driver, DHPDEV dhpdev) {
    if (auto disable = driver.Hook<PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV)) disable(dhpdev);
}

// Device contexts on each enabled driver: the last one to go disables it.
std::mutex driversMutex;
std::map<HMODULE, int> driverUsers;

void Unload(DeviceContext& dc) {
    // Only a driver that answered DrvEnableDriver was counted. DrvDisableDriver runs outside the
    // lock and only for the last DC on the module.
    if (dc.driverEnabled) {
        std::unique_lock lock(driversMutex);
        bool last = --driverUsers[dc.driver.module] == 0;
        if (last) driverUsers.erase(dc.driver.module);
        lock.unlock();
        auto disable = dc.driver.Hook<PFN_DrvDisableDriver>(INDEX_DrvDisableDriver);
        if (last && disable) disable();
    }
    // Each LoadLibraryW took its own reference, so each DC frees one. Every step checks for null,
    // so a DC that stopped partway through OpenPrinterDc is unwound from where it stopped.
    if (dc.driver.module) FreeLibrary(dc.driver.module);
    if (dc.hdev) DeleteEngineDevice(dc.hdev);
    if (dc.clip) EngDeleteClip(dc.clip);
    if (dc.hPrinter) ClosePrinter(dc.hPrinter);
}

// Loads the driver and enables device and surface; false (with the last error) on failure.
bool OpenPrinterDc(DeviceContext& dc) {
    if (!OpenPrinterW(dc.deviceName.data(), &dc.hPrinter, nullptr)) return false;
    std::u16string path = DriverPath(dc.hPrinter);
    if (path.empty()) return false;
    dc.driver.module = LoadLibraryW(path.c_str());
    if (!dc.driver.module) return false;
    auto enableDriver =
        reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(dc.driver.module, "DrvEnableDriver"));
    DRVENABLEDATA ded{};
    // A missing export, a refusal or an empty function table all end with ERROR_BAD_DRIVER_LEVEL.
    if (!enableDriver ||
        !enableDriver(DDI_DRIVER_VERSION_NT5_01_SP1, sizeof(DRVENABLEDATA), &ded) || !ded.pdrvfn) {
        SetLastError(ERROR_BAD_DRIVER_LEVEL);
        return false;
    }
    // Counted at once, so that Unload's decrement balances even when a later step fails.
    dc.driverEnabled = true;
    {
        std::lock_guard lock(driversMutex);
        ++driverUsers[dc.driver.module];
    }
    // Functions are filed by their iFunc; any at or beyond INDEX_LAST is dropped.
    for (ULONG i = 0; i < ded.c; ++i)
        if (ded.pdrvfn[i].iFunc < INDEX_LAST)
            dc.driver.hooks[ded.pdrvfn[i].iFunc] = ded.pdrvfn[i].pfn;
    // The engine device comes before EnablePdev, which passes it to the driver.
    dc.hdev = CreateEngineDevice();
    dc.clip = EngCreateClip();
    dc.dhpdev = EnablePdev(dc, &dc.gdiinfo, &dc.devinfo);
    if (!dc.dhpdev) return false;
    if (!EnableSurface(dc)) {
        DisablePdev(dc.driver, dc.dhpdev);
        // Cleared so that nothing later disables this record again.
        dc.dhpdev = nullptr;
        return false;
    }
    return true;
}

}  // namespace

void ClosePrinterDevice(HDC hdc, DeviceContext& dc) {
    // A document still open is aborted while the surface exists, since AbortDoc needs it; without
    // a surface only the spooler job is aborted. Surface, device and driver then go in that order.
    if (dc.inDoc && dc.so) AbortDoc(hdc);
    if (dc.inDoc && !dc.so) AbortPrinter(dc.hPrinter);
    if (dc.so) DisableSurface(dc);
    if (dc.dhpdev) DisablePdev(dc.driver, dc.dhpdev);
    Unload(dc);
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API HDC WINAPI CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR pszPort,
                                 const DEVMODEW* pdm) {
    // The device name is required; pwszDriver is not used.
    if (!pwszDevice || !*pwszDevice) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->printer = true;
    dc->deviceName = pwszDevice;
    dc->port = pszPort ? pszPort : u"";
    dc->devmode = CopyDevmode(pdm);
    if (!OpenPrinterDc(*dc)) {
        // Saved before Unload, whose calls can overwrite it; a failure that set none reports
        // ERROR_INVALID_PARAMETER.
        DWORD error = GetLastError();
        Unload(*dc);
        SetLastError(error ? error : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddDC(std::move(dc));
}

WINPLAT_API HDC WINAPI ResetDCW(HDC hdc, const DEVMODEW* lpdm) {
    DeviceContext* dc = FindDC(hdc);
    // An unknown handle keeps FindDC's ERROR_INVALID_HANDLE.
    if (!dc || !dc->printer || dc->inPage) {
        if (dc) SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The old DEVMODE is kept so a refusal can restore it; EnablePdev reads the new one.
    std::vector<BYTE> oldDevmode = std::move(dc->devmode);
    dc->devmode = CopyDevmode(lpdm);
    GDIINFO gdiinfo;
    DEVINFO devinfo;
    DHPDEV old = dc->dhpdev;
    // The new record is enabled beside the old one; when it fails or DrvResetPDEV refuses, the
    // engine is pointed back at the old record and the DC stays as before, its GDIINFO included,
    // since the new one went to locals.
    DHPDEV fresh = EnablePdev(*dc, &gdiinfo, &devinfo);
    auto reset = dc->driver.Hook<PFN_DrvResetPDEV>(INDEX_DrvResetPDEV);
    if (!fresh || (reset && !reset(old, fresh))) {
        if (fresh) DisablePdev(dc->driver, fresh);
        SetEngineDevicePdev(dc->hdev, old);
        dc->devmode = std::move(oldDevmode);
        return nullptr;
    }
    // The old surface goes before the old record. If the new surface fails, the call returns null
    // with the DC left without a surface.
    DisableSurface(*dc);
    DisablePdev(dc->driver, old);
    dc->dhpdev = fresh;
    dc->gdiinfo = gdiinfo;
    dc->devinfo = devinfo;
    if (!EnableSurface(*dc)) return nullptr;
    return hdc;
}

WINPLAT_API int WINAPI GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    // Memory and window DCs answer fixed values; any other index gives 0.
    if (!dc->printer) {
        switch (index) {
            case TECHNOLOGY:
                return DT_RASDISPLAY;
            case BITSPIXEL:
                return 24;
            case PLANES:
                return 1;
            case LOGPIXELSX:
            case LOGPIXELSY:
                return 96;  // the resolution TextOutW gives screen and memory DCs
            default:
                return 0;
        }
    }
    const GDIINFO& g = dc->gdiinfo;
    switch (index) {
        case TECHNOLOGY:
            return static_cast<int>(g.ulTechnology);
        case HORZSIZE:
            return static_cast<int>(g.ulHorzSize);
        case VERTSIZE:
            return static_cast<int>(g.ulVertSize);
        case HORZRES:
            return static_cast<int>(g.ulHorzRes);
        case VERTRES:
            return static_cast<int>(g.ulVertRes);
        case BITSPIXEL:
            return static_cast<int>(g.cBitsPixel);
        case PLANES:
            return static_cast<int>(g.cPlanes);
        case LOGPIXELSX:
            return static_cast<int>(g.ulLogPixelsX);
        case LOGPIXELSY:
            return static_cast<int>(g.ulLogPixelsY);
        case PHYSICALWIDTH:
            return g.szlPhysSize.cx;
        case PHYSICALHEIGHT:
            return g.szlPhysSize.cy;
        case PHYSICALOFFSETX:
            return g.ptlPhysOffset.x;
        case PHYSICALOFFSETY:
            return g.ptlPhysOffset.y;
        default:
            return 0;
    }
}
