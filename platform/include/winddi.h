// The GDI device-driver interface: records and constants of the engine and its drivers.
#pragma once

#include "windows.h"

typedef LONG LDECI4;

typedef struct _CIECHROMA {
    LDECI4 x;
    LDECI4 y;
    LDECI4 Y;
} CIECHROMA;

typedef struct _COLORINFO {
    CIECHROMA Red;
    CIECHROMA Green;
    CIECHROMA Blue;
    CIECHROMA Cyan;
    CIECHROMA Magenta;
    CIECHROMA Yellow;
    CIECHROMA AlignmentWhite;
    LDECI4 RedGamma;
    LDECI4 GreenGamma;
    LDECI4 BlueGamma;
    LDECI4 MagentaInCyanDye;
    LDECI4 YellowInCyanDye;
    LDECI4 CyanInMagentaDye;
    LDECI4 YellowInMagentaDye;
    LDECI4 CyanInYellowDye;
    LDECI4 MagentaInYellowDye;
} COLORINFO, *PCOLORINFO;
// Seven 12-byte CIECHROMA records (84 bytes) and nine 4-byte LDECI4 fields (36 bytes) give the 120
// checked here. GDIINFO::ciDevice embeds this record by value, so a change in its size moves every
// GDIINFO offset after ciDevice.
static_assert(sizeof(COLORINFO) == 120);

typedef struct _DEVHTINFO {
    DWORD HTFlags;
    DWORD HTPatternSize;
    DWORD DevPelsDPI;
    COLORINFO ColorInfo;
} DEVHTINFO, *PDEVHTINFO;
// Three DWORDs (12 bytes) ahead of the 120-byte COLORINFO give 132. Every field is 4 bytes wide,
// so no padding is added.
static_assert(sizeof(DEVHTINFO) == 132);

// ---- Engine and driver records --------------------------------------------------------------

typedef ULONG FLONG;
typedef ULONG ROP4;
typedef ULONG MIX;
// Four fraction bits: 1.5 is stored as 24 (1.5 * 16), and a whole coordinate n as n * 16, e.g. 10
// as 160.
typedef LONG FIX;  // 28.4 fixed point
typedef ULONG_PTR HGLYPH;
// One fixed pointer shape that stores hooks of every signature. Whoever reads a DRVFN entry has to
// cast pfn back to the real type of the hook named by iFunc before calling it.
typedef LONG_PTR(APIENTRY* PFN)();

// Each handle kind is a pointer to its own distinct struct, so an HSURF and a DHSURF do not
// convert into each other without a cast.
WINPLAT_DECLARE_HANDLE(HSURF);
WINPLAT_DECLARE_HANDLE(DHSURF);
WINPLAT_DECLARE_HANDLE(DHPDEV);
WINPLAT_DECLARE_HANDLE(HDEV);

typedef struct _POINTFIX {
    FIX x;
    FIX y;
} POINTFIX, *PPOINTFIX;

typedef struct _RECTFX {
    FIX xLeft;
    FIX yTop;
    FIX xRight;
    FIX yBottom;
} RECTFX, *PRECTFX;

// Both members share the same 4 bytes, so the code that fills the union decides which reading is
// valid. LINEATTRS uses it for its width and its style entries.
typedef union _FLOAT_LONG {
    FLOAT e;
    LONG l;
} FLOAT_LONG, *PFLOAT_LONG;

// The driver's table of hooks, handed to the engine by DrvEnableDriver.
typedef struct _DRVFN {
    // One of the INDEX_ values below, naming the hook that pfn implements.
    ULONG iFunc;
    PFN pfn;
} DRVFN, *PDRVFN;

typedef struct tagDRVENABLEDATA {
    // One of the DDI_DRIVER_VERSION_ values, which grow with each release, so a plain comparison
    // orders them: NT5 0x00030000 is below NT5_01 0x00030100.
    ULONG iDriverVersion;
    // The number of DRVFN entries in the array at pdrvfn.
    ULONG c;
    DRVFN* pdrvfn;
} DRVENABLEDATA, *PDRVENABLEDATA;
// DRVFN is a 4-byte index, 4 bytes of padding and an 8-byte pointer. DRVENABLEDATA fills its first
// 8 bytes with two ULONGs, so its pointer lands at offset 8 with no padding.
static_assert(sizeof(DRVFN) == 16 && sizeof(DRVENABLEDATA) == 16);

#define DDI_DRIVER_VERSION_NT4 0x00020000
#define DDI_DRIVER_VERSION_SP3 0x00020003
#define DDI_DRIVER_VERSION_NT5 0x00030000
#define DDI_DRIVER_VERSION_NT5_01 0x00030100
#define DDI_DRIVER_VERSION_NT5_01_SP1 0x00030101

#define DRVQUERY_USERMODE 0x00000001

// Hook indexes.
#define INDEX_DrvEnablePDEV 0L
// Only some indexes are defined, with gaps such as 5, 6 and 9 to 13. A table indexed by them is
// sized by INDEX_LAST rather than by how many are listed.
#define INDEX_DrvCompletePDEV 1L
#define INDEX_DrvDisablePDEV 2L
#define INDEX_DrvEnableSurface 3L
#define INDEX_DrvDisableSurface 4L
#define INDEX_DrvResetPDEV 7L
#define INDEX_DrvDisableDriver 8L
#define INDEX_DrvStrokePath 14L
#define INDEX_DrvFillPath 15L
#define INDEX_DrvStrokeAndFillPath 16L
#define INDEX_DrvPaint 17L
#define INDEX_DrvBitBlt 18L
#define INDEX_DrvCopyBits 19L
#define INDEX_DrvStretchBlt 20L
#define INDEX_DrvTextOut 23L
#define INDEX_DrvEscape 24L
#define INDEX_DrvQueryFont 26L
#define INDEX_DrvQueryFontTree 27L
#define INDEX_DrvQueryFontData 28L
#define INDEX_DrvLineTo 31L
#define INDEX_DrvSendPage 32L
#define INDEX_DrvStartPage 33L
#define INDEX_DrvEndDoc 34L
#define INDEX_DrvStartDoc 35L
#define INDEX_DrvGetGlyphMode 37L
#define INDEX_DrvSynchronize 38L
#define INDEX_DrvStartBanding 57L
#define INDEX_DrvNextBand 58L
#define INDEX_DrvGradientFill 68L
#define INDEX_DrvStretchBltROP 69L
#define INDEX_DrvPlgBlt 70L
#define INDEX_DrvAlphaBlend 71L
#define INDEX_DrvTransparentBlt 74L
#define INDEX_DrvSynchronizeSurface 88L
// One above the highest index listed (DrvSynchronizeSurface, 88), so an array of INDEX_LAST
// entries has a slot for every index.
#define INDEX_LAST 89L

// Drawing operations a device surface hooks (EngAssociateSurface).
#define HOOK_BITBLT 0x00000001
// Each value is a single bit, so the hooks a driver supplies are ORed into the flHooks of
// EngAssociateSurface; for example, HOOK_BITBLT | HOOK_TEXTOUT is 0x00000009.
#define HOOK_STRETCHBLT 0x00000002
#define HOOK_PLGBLT 0x00000004
#define HOOK_TEXTOUT 0x00000008
#define HOOK_PAINT 0x00000010
#define HOOK_STROKEPATH 0x00000020
#define HOOK_FILLPATH 0x00000040
#define HOOK_STROKEANDFILLPATH 0x00000080
#define HOOK_LINETO 0x00000100
#define HOOK_COPYBITS 0x00000400
#define HOOK_MOVEPANNING 0x00000800
#define HOOK_SYNCHRONIZE 0x00001000
#define HOOK_STRETCHBLTROP 0x00002000
#define HOOK_SYNCHRONIZEACCESS 0x00004000
#define HOOK_TRANSPARENTBLT 0x00008000
#define HOOK_ALPHABLEND 0x00010000
#define HOOK_GRADIENTFILL 0x00020000
// 0x0003b5ff holds every bit above except HOOK_MOVEPANNING (0x800) and HOOK_SYNCHRONIZEACCESS
// (0x4000). Bit 0x200 belongs to no hook listed here.
#define HOOK_FLAGS 0x0003b5ff

// Device capabilities (DrvEnablePDEV).
typedef struct _GDIINFO {
    ULONG ulVersion;
    // One of the DT_ values below, such as DT_RASPRINTER.
    ULONG ulTechnology;
    ULONG ulHorzSize;
    ULONG ulVertSize;
    ULONG ulHorzRes;
    ULONG ulVertRes;
    ULONG cBitsPixel;
    ULONG cPlanes;
    ULONG ulNumColors;
    ULONG flRaster;
    ULONG ulLogPixelsX;
    ULONG ulLogPixelsY;
    ULONG flTextCaps;
    ULONG ulDACRed;
    ULONG ulDACGreen;
    ULONG ulDACBlue;
    ULONG ulAspectX;
    ULONG ulAspectY;
    ULONG ulAspectXY;
    LONG xStyleStep;
    LONG yStyleStep;
    LONG denStyleStep;
    POINTL ptlPhysOffset;
    SIZEL szlPhysSize;
    ULONG ulNumPalReg;
    // The 120-byte COLORINFO sits here by value, which is why ulDevicePelsDPI is at 228 (108 +
    // 120).
    COLORINFO ciDevice;
    ULONG ulDevicePelsDPI;
    ULONG ulPrimaryOrder;
    ULONG ulHTPatternSize;
    ULONG ulHTOutputFormat;
    ULONG flHTFlags;
    ULONG ulVRefresh;
    ULONG ulBltAlignment;
    ULONG ulPanningHorzRes;
    ULONG ulPanningVertRes;
    ULONG xPanningAlignment;
    ULONG yPanningAlignment;
    ULONG cxHTPat;
    ULONG cyHTPat;
    LPBYTE pHTPatA;
    LPBYTE pHTPatB;
    LPBYTE pHTPatC;
    ULONG flShadeBlend;
    ULONG ulPhysicalPixelCharacteristics;
    ULONG ulPhysicalPixelGamma;
} GDIINFO, *PGDIINFO;
// The 22 four-byte fields from ulVersion to denStyleStep fill the first 88 bytes. The 8-byte
// point, the 8-byte size and ulNumPalReg then bring ciDevice to 108.
static_assert(offsetof(GDIINFO, ptlPhysOffset) == 88 && offsetof(GDIINFO, ciDevice) == 108);
// Thirteen ULONGs from ulDevicePelsDPI to cyHTPat take 52 bytes, so 228 + 52 puts pHTPatA at 280,
// already a multiple of 8.
static_assert(offsetof(GDIINFO, ulDevicePelsDPI) == 228 && offsetof(GDIINFO, pHTPatA) == 280);
// The three 8-byte pointers end at 304 and the last three ULONGs at 316. The pointers make the
// record's alignment 8, so it rounds up to 320.
static_assert(sizeof(GDIINFO) == 320);

#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define PRIMARY_ORDER_ABC 0
#define HT_FORMAT_24BPP 6
#define HT_FLAG_SQUARE_DEVICE_PEL 0x00000001
#define HT_FLAG_HAS_BLACK_DYE 0x00000002

typedef struct tagDEVINFO {
    // A set of GCAPS_ bits, e.g. GCAPS_BEZIERS | GCAPS_WINDINGFILL is 0x9.
    FLONG flGraphicsCaps;
    LOGFONTW lfDefaultFont;
    LOGFONTW lfAnsiVarFont;
    LOGFONTW lfAnsiFixFont;
    ULONG cFonts;
    ULONG iDitherFormat;
    USHORT cxDither;
    USHORT cyDither;
    HPALETTE hpalDefault;
    FLONG flGraphicsCaps2;
} DEVINFO, *PDEVINFO;
// flGraphicsCaps (4 bytes) and three 92-byte LOGFONTW records put cFonts at 4 + 276 = 280.
// cxDither and cyDither end at 292, and four bytes of padding align hpalDefault to 296.
static_assert(offsetof(DEVINFO, cFonts) == 280 && offsetof(DEVINFO, hpalDefault) == 296);
// flGraphicsCaps2 ends at 308, and the record pads to the 8-byte multiple 312.
static_assert(sizeof(DEVINFO) == 312);

#define GCAPS_BEZIERS 0x00000001
#define GCAPS_GEOMETRICWIDE 0x00000002
#define GCAPS_ALTERNATEFILL 0x00000004
#define GCAPS_WINDINGFILL 0x00000008
#define GCAPS_HALFTONE 0x00000010

// Surfaces.
typedef struct _SURFOBJ {
    DHSURF dhsurf;
    HSURF hsurf;
    DHPDEV dhpdev;
    HDEV hdev;
    SIZEL sizlBitmap;
    ULONG cjBits;
    PVOID pvBits;
    PVOID pvScan0;
    // Signed, so the byte step from one row to the next may be negative. Row y starts at
    // (BYTE*)pvScan0 + y * lDelta, not at an offset from pvBits.
    LONG lDelta;
    ULONG iUniq;
    // One of the BMF_ format values below. iType holds an STYPE_ value, and fjBitmap holds BMF_
    // flag bits such as BMF_TOPDOWN.
    ULONG iBitmapFormat;
    USHORT iType;
    USHORT fjBitmap;
} SURFOBJ;
// Four 8-byte handles fill bytes 0 to 31, and sizlBitmap and cjBits end at 44, so pvBits is padded
// to 48.
static_assert(offsetof(SURFOBJ, sizlBitmap) == 32 && offsetof(SURFOBJ, pvBits) == 48);
// pvScan0 ends at 64. lDelta, iUniq, iBitmapFormat and the two USHORTs then end exactly at 80.
static_assert(offsetof(SURFOBJ, lDelta) == 64 && sizeof(SURFOBJ) == 80);

// Before any stride padding, a row of w pixels takes w * bits / 8 bytes rounded up, e.g. 100
// pixels take 300 bytes at BMF_24BPP and 13 bytes at BMF_1BPP.
#define BMF_1BPP 1L
#define BMF_4BPP 2L
#define BMF_8BPP 3L
#define BMF_16BPP 4L
#define BMF_24BPP 5L
#define BMF_32BPP 6L

#define BMF_TOPDOWN 0x0001
#define BMF_NOZEROINIT 0x0002
#define BMF_DONTCACHE 0x0004
#define BMF_USERMEM 0x0008

#define STYPE_BITMAP 0L
#define STYPE_DEVICE 1L
#define STYPE_DEVBITMAP 3L

// Palettes.
#define PAL_INDEXED 0x00000001
// PAL_INDEXED builds a palette from the cColors entries at pulColors of EngCreatePalette.
// PAL_BITFIELDS takes its layout from the flRed, flGreen and flBlue masks instead.
#define PAL_BITFIELDS 0x00000002
#define PAL_RGB 0x00000004
#define PAL_BGR 0x00000008

// Clipping: the region a drawing call may touch.
typedef struct _CLIPOBJ {
    ULONG iUniq;
    RECTL rclBounds;
    // Holds a DC_ value. iFComplexity holds an FC_ value, iMode a TC_ value and fjOptions OC_
    // bits.
    BYTE iDComplexity;
    BYTE iFComplexity;
    BYTE iMode;
    BYTE fjOptions;
} CLIPOBJ;
// A 4-byte ULONG, a 16-byte RECTL and four single bytes add up to exactly 24, with no padding.
static_assert(sizeof(CLIPOBJ) == 24);

#define DC_TRIVIAL 0
#define DC_RECT 1
#define DC_COMPLEX 3
#define FC_RECT 1
#define FC_RECT4 2
#define FC_COMPLEX 3
#define TC_RECTANGLES 0
#define TC_PATHOBJ 2
#define OC_BANK_CLIP 1
#define CT_RECTANGLES 0L
// Bit 0 set means the walk runs leftward and bit 1 set means upward, so CD_LEFTUP is 3 with both.
// CD_ANY (4) lies outside those two bits.
#define CD_RIGHTDOWN 0x00000000
#define CD_LEFTDOWN 0x00000001
#define CD_RIGHTUP 0x00000002
#define CD_LEFTUP 0x00000003
#define CD_ANY 0x00000004

// A count followed by c rectangles. arcl is declared with one element, so a buffer for n
// rectangles takes 4 + 16 * n bytes, e.g. 132 for 8; that byte size is the cj handed to
// CLIPOBJ_bEnum.
typedef struct _ENUMRECTS {
    ULONG c;
    RECTL arcl[1];
} ENUMRECTS;

// Colour translation from a source palette to the destination's.
typedef struct _XLATEOBJ {
    ULONG iUniq;
    FLONG flXlate;
    USHORT iSrcType;
    USHORT iDstType;
    ULONG cEntries;
    // With XO_TABLE in flXlate, this is a table of cEntries destination colours indexed by the
    // source colour.
    ULONG* pulXlate;
} XLATEOBJ;
// Five 4-byte and two 2-byte fields end at 16, where the 8-byte pulXlate fits without padding, for
// 24 in all.
static_assert(sizeof(XLATEOBJ) == 24 && offsetof(XLATEOBJ, pulXlate) == 16);

#define XO_TRIVIAL 0x00000001
#define XO_TABLE 0x00000002
#define XO_TO_MONO 0x00000004
#define XO_SRCPALETTE 1
#define XO_DESTPALETTE 2

// Brushes: a solid colour in the destination's format, or 0xFFFFFFFF for a pattern that the
// engine realises.
typedef struct _BRUSHOBJ {
    ULONG iSolidColor;
    PVOID pvRbrush;
    FLONG flColorType;
} BRUSHOBJ;
// iSolidColor is followed by 4 padding bytes so pvRbrush sits at 8, and flColorType is padded
// after it to 24.
static_assert(sizeof(BRUSHOBJ) == 24);

// Paths, in 28.4 fixed point.
typedef struct _PATHOBJ {
    FLONG fl;
    ULONG cCurves;
} PATHOBJ;

// One run of points from a path: count POINTFIX values at pptfx. Its PD_ flags tell whether the
// run starts or ends a subpath, closes a figure, or holds Bézier points.
typedef struct _PATHDATA {
    FLONG flags;
    ULONG count;
    POINTFIX* pptfx;
} PATHDATA, *PPATHDATA;

// PO_ bits go in PATHOBJ::fl, and PD_ bits in PATHDATA::flags.
#define PO_BEZIERS 0x00000001
#define PO_ELLIPSE 0x00000002
#define PO_ALL_INTEGERS 0x00000004
#define PD_BEGINSUBPATH 0x00000001
#define PD_ENDSUBPATH 0x00000002
#define PD_RESETSTYLE 0x00000004
#define PD_CLOSEFIGURE 0x00000008
#define PD_BEZIERS 0x00000010

// The same numbers as ALTERNATE (1) and WINDING (2) in wingdi.h.
#define FP_ALTERNATEMODE 1L
#define FP_WINDINGMODE 2L

typedef struct _XFORMOBJ {
    ULONG ulReserved;
} XFORMOBJ;

typedef struct _LINEATTRS {
    FLONG fl;
    ULONG iJoin;
    ULONG iEndCap;
    FLOAT_LONG elWidth;
    FLOAT eMiterLimit;
    // The number of FLOAT_LONG entries at pstyle.
    ULONG cstyle;
    PFLOAT_LONG pstyle;
    FLOAT_LONG elStyleState;
} LINEATTRS, *PLINEATTRS;
// fl, iJoin, iEndCap, elWidth, eMiterLimit and cstyle fill 24 bytes, so pstyle needs no padding.
// elStyleState ends at 36, and the record pads to 40.
static_assert(offsetof(LINEATTRS, pstyle) == 24 && sizeof(LINEATTRS) == 40);

// LA_ values are bits of LINEATTRS::fl, while JOIN_ and ENDCAP_ are plain values of iJoin and
// iEndCap.
#define LA_GEOMETRIC 0x00000001
#define LA_ALTERNATE 0x00000002
#define LA_STARTGAP 0x00000004
#define LA_STYLED 0x00000008
#define JOIN_ROUND 0L
#define JOIN_BEVEL 1L
#define JOIN_MITER 2L
#define ENDCAP_ROUND 0L
#define ENDCAP_SQUARE 1L
#define ENDCAP_BUTT 2L

// Text: glyph images and their positions.
typedef struct _GLYPHBITS {
    POINTL ptlOrigin;  // top-left of the image relative to the character origin
    // A glyph 10 pixels wide and 12 high takes 2 bytes a row and 24 bytes in all. aj declares one
    // byte, so the record is allocated with the image's real size.
    SIZEL sizlBitmap;
    BYTE aj[1];  // 1 bit a pixel, rows padded to whole bytes, top row first
} GLYPHBITS;

// Holds either a bitmap or an outline, matching FO_GLYPHBITS or FO_PATHOBJ below. The reader has
// to know which kind it asked for before using a member.
typedef union _GLYPHDEF {
    GLYPHBITS* pgb;
    PATHOBJ* ppo;
} GLYPHDEF;

typedef struct _GLYPHPOS {
    HGLYPH hg;
    GLYPHDEF* pgdf;
    POINTL ptl;  // the character origin on the surface
} GLYPHPOS, *PGLYPHPOS;
// hg, pgdf and ptl take 8 bytes each, so an array of n positions spans 24 * n bytes.
static_assert(sizeof(GLYPHPOS) == 24);

typedef struct _STROBJ {
    ULONG cGlyphs;
    FLONG flAccel;
    ULONG ulCharInc;
    RECTL rclBkGround;
    GLYPHPOS* pgp;
    LPWSTR pwszOrg;
} STROBJ;
// cGlyphs, flAccel, ulCharInc and the 16-byte rclBkGround end at 28, so pgp is padded to 32.
// pwszOrg then ends at 48.
static_assert(offsetof(STROBJ, pgp) == 32 && sizeof(STROBJ) == 48);

typedef struct _FONTOBJ {
    ULONG iUniq;
    ULONG iFace;
    ULONG cxMax;
    FLONG flFontType;
    ULONG_PTR iTTUniq;
    ULONG_PTR iFile;
    SIZE sizLogResPpi;
    ULONG ulStyleSize;
    PVOID pvConsumer;
    PVOID pvProducer;
} FONTOBJ;
// Four ULONGs (16 bytes), two ULONG_PTRs (to 32), the SIZE (to 40) and ulStyleSize (to 44) are
// padded to 48 for the two pointers, giving 64.
static_assert(sizeof(FONTOBJ) == 64);

#define FO_GLYPHBITS 1L
#define FO_PATHOBJ 2L
#define FD_ERROR 0xFFFFFFFF

// Font records a driver with device fonts would fill (this package has none).
typedef struct _IFIMETRICS IFIMETRICS, *PIFIMETRICS;
// Declared without a body, so these records can be named only through pointers.
typedef struct _GLYPHDATA GLYPHDATA;

typedef struct _BLENDOBJ {
    BLENDFUNCTION BlendFunction;
} BLENDOBJ;

#define ED_ABORTDOC 0x00000001

// ---- Engine services ------------------------------------------------------------------------

// Surfaces and palettes. Bitmaps are engine-managed: 1, 4, 8, 16, 24 or 32 bits a pixel, with
// the given stride (lWidth bytes a row), top-down when fl has BMF_TOPDOWN.
WINPLAT_API HBITMAP APIENTRY EngCreateBitmap(SIZEL sizl, LONG lWidth, ULONG iFormat, FLONG fl,
                                             PVOID pvBits);
WINPLAT_API HSURF APIENTRY EngCreateDeviceSurface(DHSURF dhsurf, SIZEL sizl, ULONG iFormatCompat);
// flHooks takes the HOOK_ bits of the operations the driver draws itself.
WINPLAT_API BOOL APIENTRY EngAssociateSurface(HSURF hsurf, HDEV hdev, FLONG flHooks);
// Each SURFOBJ obtained here is handed back to EngUnlockSurface once the caller is done with it.
WINPLAT_API SURFOBJ* APIENTRY EngLockSurface(HSURF hsurf);
WINPLAT_API VOID APIENTRY EngUnlockSurface(SURFOBJ* pso);
WINPLAT_API BOOL APIENTRY EngMarkBandingSurface(HSURF hsurf);
WINPLAT_API BOOL APIENTRY EngEraseSurface(SURFOBJ* pso, RECTL* prcl, ULONG iColor);
WINPLAT_API BOOL APIENTRY EngDeleteSurface(HSURF hsurf);
WINPLAT_API HPALETTE APIENTRY EngCreatePalette(ULONG iMode, ULONG cColors, ULONG* pulColors,
                                               FLONG flRed, FLONG flGreen, FLONG flBlue);
WINPLAT_API BOOL APIENTRY EngDeletePalette(HPALETTE hpal);

// Clip objects.
WINPLAT_API CLIPOBJ* APIENTRY EngCreateClip(void);
// Releases a clip made by EngCreateClip.
WINPLAT_API VOID APIENTRY EngDeleteClip(CLIPOBJ* pco);
// Sets up the walk that CLIPOBJ_bEnum continues: iType is CT_RECTANGLES, iDirection a CD_ value,
// and cLimit a count the caller is ready to take.
WINPLAT_API ULONG APIENTRY CLIPOBJ_cEnumStart(CLIPOBJ* pco, BOOL bAll, ULONG iType,
                                              ULONG iDirection, ULONG cLimit);
// Fills the cj-byte buffer at pul laid out as an ENUMRECTS. It is called again while it returns
// TRUE.
WINPLAT_API BOOL APIENTRY CLIPOBJ_bEnum(CLIPOBJ* pco, ULONG cj, ULONG* pul);

// Colour translation.
WINPLAT_API ULONG APIENTRY XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor);

// Paths.
WINPLAT_API PATHOBJ* APIENTRY EngCreatePath(void);
// A path from EngCreatePath is started with PATHOBJ_bMoveTo, extended by the PolyLineTo,
// PolyBezierTo and CloseFigure calls, and released here.
WINPLAT_API VOID APIENTRY EngDeletePath(PATHOBJ* ppo);
WINPLAT_API BOOL APIENTRY PATHOBJ_bMoveTo(PATHOBJ* ppo, POINTFIX ptfx);
WINPLAT_API BOOL APIENTRY PATHOBJ_bPolyLineTo(PATHOBJ* ppo, POINTFIX* pptfx, ULONG cptfx);
// cptfx counts the control and end points, three for each Bézier segment, e.g. 6 for two segments.
WINPLAT_API BOOL APIENTRY PATHOBJ_bPolyBezierTo(PATHOBJ* ppo, POINTFIX* pptfx, ULONG cptfx);
WINPLAT_API BOOL APIENTRY PATHOBJ_bCloseFigure(PATHOBJ* ppo);
// Restarts the walk that each PATHOBJ_bEnum call advances by one PATHDATA run.
WINPLAT_API VOID APIENTRY PATHOBJ_vEnumStart(PATHOBJ* ppo);
WINPLAT_API BOOL APIENTRY PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd);
// The bounds come in the same 28.4 units, so dividing by 16 gives pixels, e.g. an xRight of 320 is
// 20.
WINPLAT_API VOID APIENTRY PATHOBJ_vGetBounds(PATHOBJ* ppo, PRECTFX prectfx);

// Glyph enumeration.
WINPLAT_API VOID APIENTRY STROBJ_vEnumStart(STROBJ* pstro);
// Each call gives a count in *pc and an array of that many GLYPHPOS in *ppgpos. STROBJ_vEnumStart
// resets the walk before the first call.
WINPLAT_API BOOL APIENTRY STROBJ_bEnum(STROBJ* pstro, ULONG* pc, PGLYPHPOS* ppgpos);

// Drawing into engine-managed 24-bit bitmaps (bytes red, green, blue: the PAL_RGB layout).
WINPLAT_API BOOL APIENTRY EngBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                    CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclTrg, POINTL* pptlSrc,
                                    POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4);
WINPLAT_API BOOL APIENTRY EngCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                      XLATEOBJ* pxlo, RECTL* prclDest, POINTL* pptlSrc);
WINPLAT_API BOOL APIENTRY EngStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                        CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                        POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                        POINTL* pptlMask, ULONG iMode);
WINPLAT_API BOOL APIENTRY EngStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                           CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                           POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                           POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo,
                                           DWORD rop4);
WINPLAT_API BOOL APIENTRY EngPlgBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco,
                                    XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlBrushOrg,
                                    POINTFIX* pptfx, RECTL* prcl, POINTL* pptl, ULONG iMode);
WINPLAT_API BOOL APIENTRY EngTransparentBlt(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                            XLATEOBJ* pxlo, RECTL* prclDst, RECTL* prclSrc,
                                            ULONG iTransColor, ULONG ulReserved);
WINPLAT_API BOOL APIENTRY EngAlphaBlend(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                        XLATEOBJ* pxlo, RECTL* prclDest, RECTL* prclSrc,
                                        BLENDOBJ* pBlendObj);
WINPLAT_API BOOL APIENTRY EngGradientFill(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                          TRIVERTEX* pVertex, ULONG nVertex, PVOID pMesh,
                                          ULONG nMesh, RECTL* prclExtents, POINTL* pptlDitherOrg,
                                          ULONG ulMode);
WINPLAT_API BOOL APIENTRY EngPaint(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                   MIX mix);
WINPLAT_API BOOL APIENTRY EngFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                                      POINTL* pptlBrushOrg, MIX mix, FLONG flOptions);
WINPLAT_API BOOL APIENTRY EngStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                        BRUSHOBJ* pbo, POINTL* pptlBrushOrg, LINEATTRS* plineattrs,
                                        MIX mix);
WINPLAT_API BOOL APIENTRY EngStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco,
                                               XFORMOBJ* pxo, BRUSHOBJ* pboStroke,
                                               LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                               POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions);
// x1, y1, x2 and y2 are whole pixels, unlike the 28.4 points of the path calls.
WINPLAT_API BOOL APIENTRY EngLineTo(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, LONG x1, LONG y1,
                                    LONG x2, LONG y2, RECTL* prclBounds, MIX mix);
// Glyph positions come from pstro through STROBJ_vEnumStart and STROBJ_bEnum. pboFore paints the
// glyphs and pboOpaque fills prclOpaque.
WINPLAT_API BOOL APIENTRY EngTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                     RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                     BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix);
