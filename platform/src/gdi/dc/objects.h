// GDI objects of the application side: brushes, pens, fonts and bitmaps behind their handles.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <optional>

namespace winplat::gdi {

struct BrushObject {
    bool null = false;
    COLORREF color = 0;
};

struct PenObject {
    bool null = false;
    int width = 1;  // 0 and 1: one pixel (cosmetic)
    COLORREF color = 0;
};

struct FontObject {
    LOGFONTW logfont{};
};

// A memory bitmap: a 24-bit engine bitmap (bytes red, green, blue), locked while it lives.
struct BitmapObject {
    HBITMAP surface = nullptr;
    SURFOBJ* so = nullptr;
    bool selected = false;
};

enum class ObjectKind { Brush, Pen, Font, Bitmap };

ObjectKind KindOf(HGDIOBJ h, bool* found);
std::optional<BrushObject> FindBrush(HGDIOBJ h);
std::optional<PenObject> FindPen(HGDIOBJ h);
std::optional<FontObject> FindFont(HGDIOBJ h);
BitmapObject* FindBitmap(HGDIOBJ h);

// A brush of this colour that lives for the whole process, DeleteObject leaving it alone: the
// system colours' brushes.
HGDIOBJ LastingBrush(COLORREF color);

// The objects a new device context starts with.
HGDIOBJ DefaultBrush();
HGDIOBJ DefaultPen();
HGDIOBJ DefaultFont();

}  // namespace winplat::gdi
