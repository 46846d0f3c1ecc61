// The driver's settings record: the public DEVMODE, the driver's private part and the
// printer-wide part. The first 6056 bytes travel through the spooler as the job's DEVMODE; the
// last 160 bytes are stored per printer as the printer-data value "Private DevMode". Both
// drivers read what the other wrote, so every offset below is part of the format.
#pragma once

#include <windows.h>
#include <winddi.h>

inline constexpr DWORD kDevmodeSignature = 0x28116119;
inline constexpr WORD kDriverVersion = 0x900;
inline constexpr WORD kDevmodeDriverExtra = 5836;
inline constexpr DWORD kTravellingDevmodeSize = 6056;
inline constexpr DWORD kJobDevmodeSize = 6216;
inline constexpr DWORD kPrinterDataSize = 160;
inline constexpr DWORD kFilterSettingsAreaSize = 5120;

// The colour filter module's settings, carried unread.
struct FilterSettingsBlob {
    LONG valid;    // 1 when the area holds filter settings
    DWORD length;  // bytes of the area in use, at most 5120
    BYTE area[kFilterSettingsAreaSize];
};

// Fields named optionNNN and reservedNNN (NNN the record offset) are read by no code of the
// drivers: they keep their defaults, and the option fields their merge ranges, so that records
// written by other builds stay valid.
struct DevmodePrivate {
    LONG paperId;
    LONG reserved224;
    LONG reserved228;
    LONG orientation;  // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE
    LONG copies;
    LONG nup;        // pages per side
    LONG nupBorder;  // nonzero: print borders
    LONG pageOrder;
    LONG booklet;
    LONG collate;
    LONG paperWidth;  // custom paper size, 0.1 mm
    LONG paperLength;
    LONG reserved268;
    LONG resolutionIndex;
    LONG reserved276;
    LONG reserved280;
    COLORADJUSTMENT colorAdjustment;
    LONG reserved308[7];
    BYTE reserved336[512];
    LONG option848;
    LONG reserved852[3];
    LONG zoom;  // percent
    LONG reserved868;
    LONG rotate180;  // 0 off, 1 on
    LONG paperCut;   // 0 off, 1 on
    LONG density;    // percent
    LONG tone;       // percent
    LONG printTopOffset;
    LONG trailEdgeCorrection;  // 0 off, 100 on
    LONG option896;
    LONG option900;
    LONG option904;
    LONG option908;
    LONG option912;
    LONG option916;
    FilterSettingsBlob filterSettings;
    LONG reserved6048;
    DWORD signature;  // kDevmodeSignature
};

struct DevmodePrinterData {
    DEVHTINFO halftone;
    LONG nupHandlerIndex;  // indexes into the feature handler table
    LONG pageOrderHandlerIndex;
    LONG reserved6196;
    LONG copiesHandlerIndex;
    LONG reserved6204[3];
};

struct JobDevmode {
    DEVMODEW dmPublic;
    DevmodePrivate dmPrivate;
    DevmodePrinterData printerData;
};

static_assert(sizeof(FilterSettingsBlob) == 5128);
static_assert(sizeof(DevmodePrivate) == kDevmodeDriverExtra);
static_assert(sizeof(DevmodePrinterData) == kPrinterDataSize);
static_assert(sizeof(JobDevmode) == kJobDevmodeSize);
static_assert(offsetof(JobDevmode, dmPrivate) == 220);
static_assert(offsetof(JobDevmode, printerData) == kTravellingDevmodeSize);

#define XV20P_PUBLIC_AT(field, offset) static_assert(offsetof(DEVMODEW, field) == offset)
XV20P_PUBLIC_AT(dmDeviceName, 0);
XV20P_PUBLIC_AT(dmSpecVersion, 64);
XV20P_PUBLIC_AT(dmDriverVersion, 66);
XV20P_PUBLIC_AT(dmSize, 68);
XV20P_PUBLIC_AT(dmDriverExtra, 70);
XV20P_PUBLIC_AT(dmFields, 72);
XV20P_PUBLIC_AT(dmOrientation, 76);
XV20P_PUBLIC_AT(dmPaperSize, 78);
XV20P_PUBLIC_AT(dmPaperLength, 80);
XV20P_PUBLIC_AT(dmPaperWidth, 82);
XV20P_PUBLIC_AT(dmScale, 84);
XV20P_PUBLIC_AT(dmCopies, 86);
XV20P_PUBLIC_AT(dmDefaultSource, 88);
XV20P_PUBLIC_AT(dmPrintQuality, 90);
XV20P_PUBLIC_AT(dmColor, 92);
XV20P_PUBLIC_AT(dmDuplex, 94);
XV20P_PUBLIC_AT(dmYResolution, 96);
XV20P_PUBLIC_AT(dmTTOption, 98);
XV20P_PUBLIC_AT(dmCollate, 100);
XV20P_PUBLIC_AT(dmFormName, 102);
XV20P_PUBLIC_AT(dmLogPixels, 166);
XV20P_PUBLIC_AT(dmNup, 180);
XV20P_PUBLIC_AT(dmDisplayFrequency, 184);
XV20P_PUBLIC_AT(dmMediaType, 196);
XV20P_PUBLIC_AT(dmDitherType, 200);
#undef XV20P_PUBLIC_AT

#define XV20P_PRIVATE_AT(field, offset) \
    static_assert(offsetof(JobDevmode, dmPrivate) + offsetof(DevmodePrivate, field) == offset)
XV20P_PRIVATE_AT(paperId, 220);
XV20P_PRIVATE_AT(reserved224, 224);
XV20P_PRIVATE_AT(reserved228, 228);
XV20P_PRIVATE_AT(orientation, 232);
XV20P_PRIVATE_AT(copies, 236);
XV20P_PRIVATE_AT(nup, 240);
XV20P_PRIVATE_AT(nupBorder, 244);
XV20P_PRIVATE_AT(pageOrder, 248);
XV20P_PRIVATE_AT(booklet, 252);
XV20P_PRIVATE_AT(collate, 256);
XV20P_PRIVATE_AT(paperWidth, 260);
XV20P_PRIVATE_AT(paperLength, 264);
XV20P_PRIVATE_AT(reserved268, 268);
XV20P_PRIVATE_AT(resolutionIndex, 272);
XV20P_PRIVATE_AT(reserved276, 276);
XV20P_PRIVATE_AT(reserved280, 280);
XV20P_PRIVATE_AT(colorAdjustment, 284);
XV20P_PRIVATE_AT(reserved308, 308);
XV20P_PRIVATE_AT(reserved336, 336);
XV20P_PRIVATE_AT(option848, 848);
XV20P_PRIVATE_AT(reserved852, 852);
XV20P_PRIVATE_AT(zoom, 864);
XV20P_PRIVATE_AT(reserved868, 868);
XV20P_PRIVATE_AT(rotate180, 872);
XV20P_PRIVATE_AT(paperCut, 876);
XV20P_PRIVATE_AT(density, 880);
XV20P_PRIVATE_AT(tone, 884);
XV20P_PRIVATE_AT(printTopOffset, 888);
XV20P_PRIVATE_AT(trailEdgeCorrection, 892);
XV20P_PRIVATE_AT(option896, 896);
XV20P_PRIVATE_AT(option900, 900);
XV20P_PRIVATE_AT(option904, 904);
XV20P_PRIVATE_AT(option908, 908);
XV20P_PRIVATE_AT(option912, 912);
XV20P_PRIVATE_AT(option916, 916);
XV20P_PRIVATE_AT(filterSettings.valid, 920);
XV20P_PRIVATE_AT(filterSettings.length, 924);
XV20P_PRIVATE_AT(filterSettings.area, 928);
XV20P_PRIVATE_AT(reserved6048, 6048);
XV20P_PRIVATE_AT(signature, 6052);
#undef XV20P_PRIVATE_AT

#define XV20P_PRINTER_DATA_AT(field, offset) \
    static_assert(offsetof(JobDevmode, printerData) + offsetof(DevmodePrinterData, field) == offset)
XV20P_PRINTER_DATA_AT(halftone, 6056);
XV20P_PRINTER_DATA_AT(nupHandlerIndex, 6188);
XV20P_PRINTER_DATA_AT(pageOrderHandlerIndex, 6192);
XV20P_PRINTER_DATA_AT(reserved6196, 6196);
XV20P_PRINTER_DATA_AT(copiesHandlerIndex, 6200);
XV20P_PRINTER_DATA_AT(reserved6204, 6204);
#undef XV20P_PRINTER_DATA_AT
