// What the module exports: attach and detach, the hook table, and the user-mode answer.
#include <DriverProcess.h>

#include "FilterBinding.h"
#include "Hooks.h"

namespace render {
namespace {

// Serves both as the lowest engine version DrvEnableDriver accepts and as the version it reports
// back.
constexpr ULONG kDriverVersion = DDI_DRIVER_VERSION_NT5_01_SP1;

// Casts any hook's function pointer to PFN, so entries with different signatures can share one
// table.
template <typename Fn>
PFN Hook(Fn* fn) {
    return reinterpret_cast<PFN>(fn);
}

// Set only after a successful attach, so a detach that follows a failed attach undoes nothing.
bool gAttached = false;

}  // namespace

// kHookCount sizes this array and is also the count reported to the engine. More initialisers than
// kHookCount fail to compile, and fewer leave zeroed entries at the end.
const DRVFN kHookTable[kHookCount] = {
    {INDEX_DrvDisableDriver, Hook(DrvDisableDriver)},
    {INDEX_DrvEnablePDEV, Hook(DrvEnablePDEV)},
    {INDEX_DrvResetPDEV, Hook(DrvResetPDEV)},
    {INDEX_DrvCompletePDEV, Hook(DrvCompletePDEV)},
    {INDEX_DrvDisablePDEV, Hook(DrvDisablePDEV)},
    {INDEX_DrvEnableSurface, Hook(DrvEnableSurface)},
    {INDEX_DrvDisableSurface, Hook(DrvDisableSurface)},
    {INDEX_DrvBitBlt, Hook(DrvBitBlt)},
    {INDEX_DrvStretchBlt, Hook(DrvStretchBlt)},
    {INDEX_DrvCopyBits, Hook(DrvCopyBits)},
    {INDEX_DrvAlphaBlend, Hook(DrvAlphaBlend)},
    {INDEX_DrvGradientFill, Hook(DrvGradientFill)},
    {INDEX_DrvPlgBlt, Hook(DrvPlgBlt)},
    {INDEX_DrvStretchBltROP, Hook(DrvStretchBltROP)},
    {INDEX_DrvTransparentBlt, Hook(DrvTransparentBlt)},
    {INDEX_DrvSynchronize, Hook(DrvDisableDriver)},
    {INDEX_DrvSynchronizeSurface, Hook(DrvDisableDriver)},
    {INDEX_DrvTextOut, Hook(DrvTextOut)},
    {INDEX_DrvGetGlyphMode, Hook(DrvGetGlyphMode)},
    {INDEX_DrvPaint, Hook(DrvPaint)},
    {INDEX_DrvFillPath, Hook(DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, Hook(DrvStrokeAndFillPath)},
    {INDEX_DrvLineTo, Hook(DrvLineTo)},
    {INDEX_DrvStrokePath, Hook(DrvStrokePath)},
    {INDEX_DrvStartDoc, Hook(DrvStartDoc)},
    {INDEX_DrvStartPage, Hook(DrvStartPage)},
    {INDEX_DrvSendPage, Hook(DrvSendPage)},
    {INDEX_DrvEndDoc, Hook(DrvEndDoc)},
    {INDEX_DrvStartBanding, Hook(DrvStartBanding)},
    {INDEX_DrvNextBand, Hook(DrvNextBand)},
    {INDEX_DrvQueryFont, Hook(DrvQueryFont)},
    {INDEX_DrvQueryFontTree, Hook(DrvQueryFontTree)},
    {INDEX_DrvQueryFontData, Hook(DrvQueryFontData)},
    {INDEX_DrvEscape, Hook(DrvEscape)},
};

}  // namespace render

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Without the colour filter module the driver cannot print: the load fails, as it does
        // when an imported module is missing.
        if (!render::LoadFilterModule(instance)) return FALSE;
        // The module handle and the lock are set up only once the filter module has loaded.
        common::SetDriverModule(instance);
        common::CreateDriverLock();
        render::gAttached = true;
    } else if (reason == DLL_PROCESS_DETACH && render::gAttached) {
        // The lock is deleted before the filter module is freed.
        common::DeleteDriverLock();
        render::gAttached = false;
        render::FreeFilterModule();
    }
    return TRUE;
}

BOOL APIENTRY DrvEnableDriver(ULONG iEngineVersion, ULONG cj, DRVENABLEDATA* pded) {
    // An engine older than kDriverVersion, a short buffer or a null buffer is refused with
    // ERROR_BAD_DRIVER_LEVEL.
    if (iEngineVersion < render::kDriverVersion || cj < sizeof(DRVENABLEDATA) || !pded) {
        SetLastError(ERROR_BAD_DRIVER_LEVEL);
        return FALSE;
    }
    pded->iDriverVersion = render::kDriverVersion;
    pded->c = render::kHookCount;
    // The engine's field is non-const; the table itself is never written here.
    pded->pdrvfn = const_cast<DRVFN*>(render::kHookTable);
    return TRUE;
}

// Also DrvSynchronize and DrvSynchronizeSurface in the hook table: one function that does
// nothing. The engine calls only DrvDisableDriver (no synchronisation hook is asked for), so it
// takes no arguments.
VOID APIENTRY DrvDisableDriver() {}

BOOL APIENTRY DrvQueryDriverInfo(DWORD dwMode, PVOID pBuffer, DWORD cbBuf, PDWORD pcbNeeded) {
    if (dwMode != DRVQUERY_USERMODE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The needed size is reported even when the buffer is too small, so the caller can retry with
    // enough room.
    if (pcbNeeded) *pcbNeeded = sizeof(DWORD);
    if (!pBuffer || cbBuf < sizeof(DWORD)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *static_cast<DWORD*>(pBuffer) = TRUE;
    return TRUE;
}
