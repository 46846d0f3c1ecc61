/*
 * Builds the surface GDI draws on: a 24-bit top-down band bitmap, locked, behind a device surface
 * that hooks the drawing calls, and then the writer, column, line, page and turn buffers. The band
 * count is raised until a bitmap can be made. Pieces already present are kept, so a repeat enable
 * reuses them. A failed enable and DrvDisableSurface both go through FreeSurfaceResources, which
 * clears each handle it frees.
 */
#include "Surface.h"

#include "Hooks.h"
#include "RasterOutput.h"

namespace render {
namespace {

BYTE* AllocZeroed(DWORD bytes) {
    return static_cast<BYTE*>(GlobalAlloc(GPTR, bytes));
}

void FreeBlock(BYTE*& block) {
    if (block) GlobalFree(block);
    block = nullptr;
}

// One attempt at a band bitmap and the device surface of its size; what an attempt made is
// released again when it fails.
bool CreateBandBitmap(PDEV& pdev) {
    const BandLayout& layout = pdev.bands.layout;
    SIZEL size{layout.allocWidth, layout.allocHeight};
    HSURF bitmap = reinterpret_cast<HSURF>(
        EngCreateBitmap(size, layout.rowBytes, BMF_24BPP, BMF_TOPDOWN, nullptr));
    if (!bitmap) return false;
    SURFOBJ* locked = nullptr;
    HSURF device = nullptr;
    // The bitmap is associated with no hooks, and the device surface gets the pdev as its handle.
    // The locked SURFOBJ stays locked until FreeSurfaceResources unlocks it.
    if (EngAssociateSurface(bitmap, pdev.hdev, 0) && (locked = EngLockSurface(bitmap)) &&
        (device = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(&pdev), size, BMF_24BPP))) {
        pdev.bandBitmap = bitmap;
        pdev.bandSurface = locked;
        pdev.deviceSurface = device;
        return true;
    }
    if (locked) EngUnlockSurface(locked);
    EngDeleteSurface(bitmap);
    return false;
}

// Tries the estimated band count first and more, smaller bands after each failure.
bool CreateBandSurface(PDEV& pdev) {
    if (pdev.deviceSurface) return true;
    const BandPlan& plan = pdev.bandPlan;
    const UINT width = pdev.geometry.pageWidth;
    const UINT height = pdev.geometry.pageHeight;
    // An estimate below 1 starts at one band. Example: with estimate 2 and maxBands 4, the loop
    // tries 2, 3 and 4 bands; if all three fail, n ends at 5 and the call fails.
    LONG n = plan.estimate < 1 ? 1 : plan.estimate;
    for (; n <= plan.maxBands; ++n)
        if (LayoutBands(plan, n, width, height, &pdev.bands.layout) && CreateBandBitmap(pdev))
            break;
    if (n > plan.maxBands) return false;

    if (!EngAssociateSurface(pdev.deviceSurface, pdev.hdev, kDeviceSurfaceHooks)) return false;
    pdev.bands.banding = FALSE;
    // A single band needs no banding. With more than one band, the surface is marked so that GDI
    // draws the page band by band.
    if (n > 1) {
        if (!EngMarkBandingSurface(pdev.deviceSurface)) return false;
        pdev.bands.banding = TRUE;
    }
    const BandLayout& layout = pdev.bands.layout;
    pdev.bandView = {nullptr, layout.allocWidth, layout.allocHeight, layout.rowBytes};
    return true;
}

bool AllocBuffers(PDEV& pdev) {
    if (!pdev.writer.buffer) pdev.writer.buffer = AllocZeroed(pdev.outputCapacity);
    if (!pdev.columnBuffer) pdev.columnBuffer = AllocZeroed(pdev.columnBufferSize);
    if (!pdev.lineBuffer) pdev.lineBuffer = AllocZeroed(pdev.lineBufferSize);
    if (!pdev.pageImage) pdev.pageImage = AllocZeroed(pdev.pageImageSize);
    // The turn buffer is left out of the success test. When it is null, the raster lines are
    // turned straight into the output buffer instead.
    if (!pdev.turnBuffer)
        pdev.turnBuffer = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, kTurnBufferSize));
    return pdev.writer.buffer && pdev.columnBuffer && pdev.lineBuffer && pdev.pageImage;
}

}  // namespace

void EraseBand(PDEV& pdev) {
    if (pdev.bandSurface)
        EngEraseSurface(pdev.bandSurface, &pdev.bands.layout.bandRect, 0xFFFFFFFF);
}

void FreeSurfaceResources(PDEV& pdev) {
    if (pdev.deviceSurface) EngDeleteSurface(pdev.deviceSurface);
    pdev.deviceSurface = nullptr;
    if (pdev.bandSurface) EngUnlockSurface(pdev.bandSurface);
    pdev.bandSurface = nullptr;
    if (pdev.bandBitmap) EngDeleteSurface(pdev.bandBitmap);
    pdev.bandBitmap = nullptr;
    FreeBlock(pdev.writer.buffer);
    // The fill is reset together with the buffer, so the next enable starts with an empty queue.
    pdev.writer.fill = 0;
    FreeBlock(pdev.columnBuffer);
    FreeBlock(pdev.lineBuffer);
    FreeBlock(pdev.pageImage);
    FreeBlock(pdev.turnBuffer);
    pdev.bandView = {};
}

}  // namespace render

HSURF APIENTRY DrvEnableSurface(DHPDEV dhpdev) {
    render::PDEV* pdev = render::CheckedPdev(dhpdev);
    if (!pdev) return nullptr;
    // When a buffer allocation fails, the band surface just made is deleted as well, so a failed
    // enable leaves no surface behind.
    if (!render::CreateBandSurface(*pdev) || !render::AllocBuffers(*pdev)) {
        render::FreeSurfaceResources(*pdev);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return pdev->deviceSurface;
}

VOID APIENTRY DrvDisableSurface(DHPDEV dhpdev) {
    render::PDEV* pdev = render::CheckedPdev(dhpdev);
    if (!pdev) return;
    render::FreeSurfaceResources(*pdev);
}
