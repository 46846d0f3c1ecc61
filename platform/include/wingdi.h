// GDI records and constants.
#pragma once

#include "windef.h"

// Counts WCHARs, so dmDeviceName and dmFormName each take 64 bytes.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// The public DEVMODE (220 bytes).
typedef struct _devicemodeW {
    WCHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    // The number of driver-private bytes that follow the dmSize bytes of the public part, so the
    // whole block is dmSize + dmDriverExtra.
    WORD dmDriverExtra;
    // Holds DM_ bits naming which members carry a value. Members whose bit is clear are not to be
    // read.
    DWORD dmFields;
    // Bytes 76 to 91 hold either the printer fields or dmPosition and the display fields, so
    // writing one view overwrites the other.
    union {
        struct {
            SHORT dmOrientation;
            SHORT dmPaperSize;
            SHORT dmPaperLength;
            SHORT dmPaperWidth;
            SHORT dmScale;
            SHORT dmCopies;
            SHORT dmDefaultSource;
            SHORT dmPrintQuality;
        };
        struct {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    WCHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    // dmDisplayFlags and dmNup share offset 180. DM_DISPLAYFLAGS or DM_NUP in dmFields tells which
    // one is set.
    union {
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEW, *PDEVMODEW, *LPDEVMODEW;
// The 64-byte name and four WORDs put dmFields at 72. Both views of the union are 16 bytes, so
// dmColor sits at 92; dmFormName starts at 102 and ends at 166, and dmLogPixels brings
// dmBitsPerPel to 168.
static_assert(sizeof(DEVMODEW) == 220);
static_assert(offsetof(DEVMODEW, dmFields) == 72 && offsetof(DEVMODEW, dmOrientation) == 76);
static_assert(offsetof(DEVMODEW, dmColor) == 92 && offsetof(DEVMODEW, dmFormName) == 102);
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168 && offsetof(DEVMODEW, dmNup) == 180);
static_assert(offsetof(DEVMODEW, dmPanningHeight) == 216);

#define DM_SPECVERSION 0x0401

// One bit per member, e.g. a DEVMODE that sets only orientation and copies has a dmFields of
// 0x00000101.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_POSITION 0x00000020L
#define DM_NUP 0x00000040L
#define DM_DISPLAYORIENTATION 0x00000080L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_TTOPTION 0x00004000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L
#define DM_LOGPIXELS 0x00020000L
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DM_ICMMETHOD 0x00800000L
#define DM_ICMINTENT 0x01000000L
#define DM_MEDIATYPE 0x02000000L
#define DM_DITHERTYPE 0x04000000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

// Paper source, duplex, TrueType and media values of a DEVMODE.
#define DMBIN_USER 256
#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3
#define DMTT_BITMAP 1
#define DMMEDIA_STANDARD 1

// Colour adjustment (24 bytes).
typedef struct tagCOLORADJUSTMENT {
    WORD caSize;
    WORD caFlags;
    WORD caIlluminantIndex;
    WORD caRedGamma;
    WORD caGreenGamma;
    WORD caBlueGamma;
    WORD caReferenceBlack;
    WORD caReferenceWhite;
    SHORT caContrast;
    SHORT caBrightness;
    SHORT caColorfulness;
    SHORT caRedGreenTint;
} COLORADJUSTMENT, *PCOLORADJUSTMENT, *LPCOLORADJUSTMENT;
// Eight WORDs and four SHORTs, 24 bytes with no padding.
static_assert(sizeof(COLORADJUSTMENT) == 24);

// Logical font (92 bytes).
#define LF_FACESIZE 32
typedef struct tagLOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds up to LF_FACESIZE WCHARs including the terminating zero, so a face name of at most 31
    // characters fits.
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
// Five LONGs and eight BYTEs put lfFaceName at 28. Its 32 WCHARs take 64 bytes, for 92 in all.
static_assert(sizeof(LOGFONTW) == 92 && offsetof(LOGFONTW, lfFaceName) == 28);

#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
// tmPitchAndFamily: set when the font is NOT fixed-pitch, and for TrueType fonts.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_TRUETYPE 0x04

// The metrics of the font selected into a device context (60 bytes).
typedef struct tagTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
// Eleven LONGs end at 44, and the four WCHARs and five BYTEs end at 57, padded to 60 for LONG
// alignment.
static_assert(sizeof(TEXTMETRICW) == 60 && offsetof(TEXTMETRICW, tmFirstChar) == 44);

// Escapes.
#define QUERYESCSUPPORT 8
// Escape numbers for ExtEscape. With QUERYESCSUPPORT, the input is the number of the escape being
// tested.
#define SETCOPYCOUNT 17
#define PASSTHROUGH 19
#define GETTECHNOLOGY 20

// Stretch modes.
#define BLACKONWHITE 1
// Values for SetStretchBltMode.
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// Binary raster operations (the mix of a pen or brush with the destination).
#define R2_BLACK 1
// Each R2_ code minus one is a 4-bit result table over pen 1100 and destination 1010. R2_COPYPEN
// 13 gives 12 (the pen), R2_XORPEN 7 gives 6 (1100 xor 1010 = 0110), and R2_NOP 11 gives 10 (the
// destination).
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (pattern, source, destination).
#define SRCCOPY 0x00CC0020
// Bits 16 to 23 hold the result table over pattern 0xF0, source 0xCC and destination 0xAA. SRCAND
// is 0xCC & 0xAA = 0x88, PATINVERT is 0xF0 ^ 0xAA = 0x5A, and MERGEPAINT is ~0xCC | 0xAA = 0xBB.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Alpha blending.
typedef struct _BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    // With AC_SRC_ALPHA, the per-pixel alpha of the source is used, scaled by SourceConstantAlpha;
    // 255 leaves it unscaled.
    BYTE AlphaFormat;
} BLENDFUNCTION, *PBLENDFUNCTION;
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

// Gradient fills.
typedef USHORT COLOR16;
typedef struct _TRIVERTEX {
    LONG x;
    LONG y;
    // 16-bit channels: an 8-bit value v is stored as v << 8, e.g. 0xFF becomes 0xFF00.
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
} TRIVERTEX, *PTRIVERTEX;
static_assert(sizeof(TRIVERTEX) == 16);
// Indexes into the TRIVERTEX array given with the mesh. GRADIENT_FILL_TRIANGLE takes these, and
// the two rectangle modes take GRADIENT_RECT.
typedef struct _GRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
} GRADIENT_TRIANGLE, *PGRADIENT_TRIANGLE;
typedef struct _GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
} GRADIENT_RECT, *PGRADIENT_RECT;
#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001
#define GRADIENT_FILL_TRIANGLE 0x00000002

// Colour values: 0x00bbggrr.
typedef DWORD COLORREF;
// RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue, GetGValue and GetBValue give back 0x12, 0x34
// and 0x56. The top byte is always 0.
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// ---- Device contexts: what a program calls to print ---------------------------------------

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: bottom-up rows; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;
// 4-byte fields, with the two WORDs sharing one slot, make 40 bytes; biSize is set to this size.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Bytes run blue, green, red, the reverse of COLORREF's red, green, blue from the low byte up, so
// converting between them swaps red and blue.
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry, so a BITMAPINFO carrying n colours is allocated as 40 + 4 * n
    // bytes.
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

#define BI_RGB 0L

// What GetObjectW tells of a bitmap.
typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;
// Four LONGs and two WORDs take 20 bytes, padded to 24 for bmBits, 32 in all.
static_assert(sizeof(BITMAP) == 32);
#define DIB_RGB_COLORS 0

typedef struct _DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
} DOCINFOW, *LPDOCINFOW;
// cbSize is padded to 8 ahead of three pointers ending at 32, and fwType is padded to 40.
static_assert(sizeof(DOCINFOW) == 40);

#define SP_ERROR (-1)
#define GDI_ERROR (0xFFFFFFFFL)
// Equal to GDI_ERROR. No RGB() result can take this value, since RGB always leaves the top byte 0.
#define CLR_INVALID 0xFFFFFFFF

// GetDeviceCaps indexes.
#define TECHNOLOGY 2
// TECHNOLOGY reports a DT_ value of winddi.h such as DT_RASPRINTER.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113

// Background modes, fill modes.
#define TRANSPARENT 1
// For SetBkMode: TRANSPARENT leaves the background under text unpainted, and OPAQUE fills it with
// the SetBkColor colour.
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2

// Pens and stock objects.
#define PS_SOLID 0
// PS_ values are pen styles for CreatePen. The rest are GetStockObject indexes.
#define PS_NULL 5
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8

WINPLAT_API HDC WINAPI CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR pszPort,
                                 const DEVMODEW* pdm);
WINPLAT_API HDC WINAPI ResetDCW(HDC hdc, const DEVMODEW* lpdm);
WINPLAT_API HDC WINAPI CreateCompatibleDC(HDC hdc);
WINPLAT_API BOOL WINAPI DeleteDC(HDC hdc);
WINPLAT_API int WINAPI GetDeviceCaps(HDC hdc, int index);

WINPLAT_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
WINPLAT_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WINPLAT_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
WINPLAT_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf);
WINPLAT_API HGDIOBJ WINAPI GetStockObject(int i);
// Returns the object it replaced. Selecting that back before calling DeleteObject on the new one
// keeps the DC from holding a deleted object.
WINPLAT_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
WINPLAT_API int WINAPI GetObjectW(HGDIOBJ h, int c, LPVOID pv);
WINPLAT_API int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                                 LPBITMAPINFO lpbmi, UINT usage);

WINPLAT_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
WINPLAT_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
WINPLAT_API int WINAPI SetBkMode(HDC hdc, int mode);
WINPLAT_API int WINAPI SetROP2(HDC hdc, int rop2);
WINPLAT_API int WINAPI SetPolyFillMode(HDC hdc, int mode);
WINPLAT_API int WINAPI SetStretchBltMode(HDC hdc, int mode);

// A job runs StartDocW, then StartPage and EndPage for each page, then EndDoc, or AbortDoc to drop
// it. SP_ERROR (-1) marks a failed call.
WINPLAT_API int WINAPI StartDocW(HDC hdc, const DOCINFOW* lpdi);
WINPLAT_API int WINAPI StartPage(HDC hdc);
WINPLAT_API int WINAPI EndPage(HDC hdc);
WINPLAT_API int WINAPI EndDoc(HDC hdc);
WINPLAT_API int WINAPI AbortDoc(HDC hdc);
WINPLAT_API int WINAPI ExtEscape(HDC hdc, int iEscape, int cjInput, LPCSTR lpInData, int cjOutput,
                                 LPSTR lpOutData);

// biHeight's sign in lpbmi sets the row order of lpBits, and rop takes the ternary codes above.
WINPLAT_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight,
                                     int xSrc, int ySrc, int SrcWidth, int SrcHeight,
                                     const VOID* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                                     DWORD rop);
WINPLAT_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1,
                               DWORD rop);
WINPLAT_API BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest,
                                   HDC hdcSrc, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop);
WINPLAT_API BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WINPLAT_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
WINPLAT_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
WINPLAT_API BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt);
WINPLAT_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI LineTo(HDC hdc, int x, int y);
WINPLAT_API BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
WINPLAT_API BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
WINPLAT_API BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
WINPLAT_API COLORREF WINAPI GetTextColor(HDC hdc);
