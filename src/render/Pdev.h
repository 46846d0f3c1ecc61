// The device record: everything the driver keeps for one device context, from DrvEnablePDEV to
// DrvDisablePDEV. It begins with a mark and its own size and ends with a second mark in its
// last two bytes; every hook checks them before it trusts the record.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "BandPlan.h"
#include "JobDevmode.h"
#include "PageAssembly.h"
#include "PageGeometry.h"
#include "PrinterWriter.h"

namespace render {

inline constexpr WORD kPdevMark = 0x4020;
inline constexpr DWORD kColumnBufferSize = 65536;
inline constexpr DWORD kLineBufferSize = 65536;
inline constexpr DWORD kPageImageSize = 31457280;

// The page's settings, refreshed from the settings record at every page start.
struct PageInfo {
    UINT paperPixelWidth;
    UINT paperPixelHeight;
    LONG paperId;
    LONG rotate180;
    LONG paperCut;
    LONG density;
    LONG tone;
    LONG trailEdgeCorrection;
    ZoomPlacement placement;
    LONG filterSettingsValid;
    LONG filterSettingsLength;
    BYTE filterSettings[kFilterSettingsAreaSize];
};

// The bands of the surface and the one GDI is drawing.
struct BandState {
    BandLayout layout;
    LONG current;
    POINTL origin;
    BOOL banding;
};

// The band bitmap's pixels while a band is copied.
struct BandView {
    BYTE* pixels;
    LONG width;
    LONG height;
    LONG stride;
};

// The halftone values the driver reports to GDI (not the settings record's).
struct HalftoneData {
    DWORD flags;
    DWORD patternSize;
    DWORD devicePelsDpi;
    COLORINFO colorInfo;
};

// Keeps the trailing mark in the record's real last two bytes, whatever the padding before it.
struct alignas(8) PdevTail {
    WORD reserved[3];
    WORD trailingMark;
};

struct PDEV {
    WORD leadingMark;
    DWORD size;
    JobDevmode settings;
    LONG orientation;
    UINT xDpi;
    UINT yDpi;
    UINT diagonalDpi;
    LONG copyCount;
    DWORD outputCapacity;
    DWORD columnBufferSize;
    DWORD lineBufferSize;
    DWORD pageImageSize;
    PageGeometry geometry;
    BandPlan bandPlan;
    LOGFONTW defaultFont;
    LOGFONTW variablePitchFont;
    LOGFONTW fixedPitchFont;
    HANDLE printer;
    HDEV hdev;
    HPALETTE palette;
    HSURF deviceSurface;
    BandState bands;
    PrinterWriter writer;
    BOOL pageOpen;
    BYTE* columnBuffer;
    BYTE* lineBuffer;
    BYTE* pageImage;
    BYTE* turnBuffer;  // may be missing: the lines are then turned without it
    BandView bandView;
    HalftoneData halftone;
    COLORADJUSTMENT colorAdjustment;
    HSURF bandBitmap;
    SURFOBJ* bandSurface;
    PageInfo pageInfo;
    PdevTail tail;
};
static_assert(offsetof(PDEV, size) == 4);
static_assert(offsetof(PDEV, tail) + offsetof(PdevTail, trailingMark) == sizeof(PDEV) - 2);

// TRUE when `pdev` points to a record with both marks and its own size; no side effect.
BOOL IsValidPdev(const void* pdev);

// The record a hook is handed when it is valid; otherwise ERROR_INVALID_PARAMETER and null.
PDEV* CheckedPdev(DHPDEV dhpdev);
// The same for the record behind a surface (none behind a null surface).
inline PDEV* CheckedPdev(const SURFOBJ* surface) {
    return CheckedPdev(surface ? surface->dhpdev : nullptr);
}

// The record behind a surface GDI hands to a hook, or null.
PDEV* PdevOfSurface(const SURFOBJ* surface);

}  // namespace render
