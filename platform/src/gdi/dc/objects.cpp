// GDI objects: created by the program, selected into device contexts, deleted by the program.
// Stock objects live for the whole process and cannot be deleted.
#include "objects.h"

#include <unordered_map>
#include <variant>

#include "gdi/engine/engine.h"

namespace winplat::gdi {
namespace {

using Object = std::variant<BrushObject, PenObject, FontObject, BitmapObject>;

// One table entry. Its address is the object's handle, and stock marks objects that DeleteObject
// keeps.
struct Entry {
    Object object;
    bool stock = false;
};

// The unique_ptr keeps each Entry at a fixed address while the map rehashes. Handles, and pointers
// from FindBitmap, stay valid until the entry is erased.
std::unordered_map<HGDIOBJ, std::unique_ptr<Entry>>& Table() {
    static std::unordered_map<HGDIOBJ, std::unique_ptr<Entry>> table;
    return table;
}

HGDIOBJ Add(Object object, bool stock = false) {
    auto entry = std::make_unique<Entry>(Entry{std::move(object), stock});
    HGDIOBJ h = entry.get();
    std::lock_guard lock(EngineMutex());
    Table().emplace(h, std::move(entry));
    return h;
}

Entry* Find(HGDIOBJ h) {
    std::lock_guard lock(EngineMutex());
    auto it = Table().find(h);
    return it == Table().end() ? nullptr : it->second.get();
}

// Returns a copy of the object when the handle names one of type T. An unknown handle or another
// kind gives nothing.
template <class T>
std::optional<T> FindAs(HGDIOBJ h) {
    std::lock_guard lock(EngineMutex());
    Entry* e = Find(h);
    if (!e || !std::holds_alternative<T>(e->object)) return std::nullopt;
    return std::get<T>(e->object);
}

// Indexed by GetStockObject's constants: 0 WHITE_BRUSH, 4 BLACK_BRUSH, 5 NULL_BRUSH, and 6 to 8
// the white, black and null pens, while 1 to 3 are null. All six are registered on the first call.
HGDIOBJ Stock(int i) {
    static const HGDIOBJ objects[] = {
        Add(BrushObject{false, RGB(255, 255, 255)}, true),  // WHITE_BRUSH
        nullptr,
        nullptr,
        nullptr,
        Add(BrushObject{false, RGB(0, 0, 0)}, true),  // BLACK_BRUSH
        Add(BrushObject{true, 0}, true),              // NULL_BRUSH
        Add(PenObject{false, 1, RGB(255, 255, 255)}, true),
        Add(PenObject{false, 1, RGB(0, 0, 0)}, true),
        Add(PenObject{true, 1, 0}, true),
    };
    return i >= 0 && i < static_cast<int>(std::size(objects)) ? objects[i] : nullptr;
}

}  // namespace

// The variant's alternatives are in ObjectKind's order, so its index converts directly. An unknown
// handle sets *found false, and the Brush it returns means nothing.
ObjectKind KindOf(HGDIOBJ h, bool* found) {
    std::lock_guard lock(EngineMutex());
    Entry* e = Find(h);
    *found = e != nullptr;
    return e ? static_cast<ObjectKind>(e->object.index()) : ObjectKind::Brush;
}

std::optional<BrushObject> FindBrush(HGDIOBJ h) {
    return FindAs<BrushObject>(h);
}
std::optional<PenObject> FindPen(HGDIOBJ h) {
    return FindAs<PenObject>(h);
}
std::optional<FontObject> FindFont(HGDIOBJ h) {
    return FindAs<FontObject>(h);
}

// Unlike the other finders, this returns a pointer into the entry, so selected can be changed in
// place. The pointer is valid only until the bitmap is deleted.
BitmapObject* FindBitmap(HGDIOBJ h) {
    std::lock_guard lock(EngineMutex());
    Entry* e = Find(h);
    return e ? std::get_if<BitmapObject>(&e->object) : nullptr;
}

// Each call registers a new stock entry, which DeleteObject leaves in place. The COLORREF's top
// byte is dropped.
HGDIOBJ LastingBrush(COLORREF color) {
    return Add(BrushObject{false, color & 0xFFFFFF}, true);
}

HGDIOBJ DefaultBrush() {
    return Stock(WHITE_BRUSH);
}
HGDIOBJ DefaultPen() {
    return Stock(BLACK_PEN);
}

// A zeroed LOGFONT with normal weight. Its empty face name and zero height make the font code pick
// sans-serif at 12 points.
HGDIOBJ DefaultFont() {
    static const HGDIOBJ font = [] {
        FontObject f;
        f.logfont.lfWeight = FW_NORMAL;
        return Add(f, true);
    }();
    return font;
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(Add(BrushObject{false, color & 0xFFFFFF}));
}

WINPLAT_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle != PS_SOLID && iStyle != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A width of 0 or less becomes 1, the one-pixel pen.
    return static_cast<HPEN>(
        Add(PenObject{iStyle == PS_NULL, std::max(cWidth, 1), color & 0xFFFFFF}));
}

WINPLAT_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
    if (!lplf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    FontObject f{*lplf};
    f.logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Add(f));
}

WINPLAT_API HGDIOBJ WINAPI GetStockObject(int i) {
    return Stock(i);
}

WINPLAT_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    if (cx <= 0 || cy <= 0 || cx > 65536 || cy > 65536) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rows are padded to 4 bytes: cx 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
    LONG stride = (3 * cx + 3) & ~3;
    HBITMAP surface = EngCreateBitmap({cx, cy}, stride, BMF_24BPP, BMF_TOPDOWN, nullptr);
    if (!surface) return nullptr;
    BitmapObject b{surface, EngLockSurface(reinterpret_cast<HSURF>(surface)), false};
    // A surface that cannot be locked is deleted again before the call fails.
    if (!b.so) {
        EngDeleteSurface(reinterpret_cast<HSURF>(surface));
        return nullptr;
    }
    return static_cast<HBITMAP>(Add(b));
}

WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    std::lock_guard lock(EngineMutex());
    Entry* e = Find(ho);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success and stay in the table.
    if (e->stock) return TRUE;
    if (auto* b = std::get_if<BitmapObject>(&e->object)) {
        if (b->selected) return FALSE;  // still in a memory device context
        EngUnlockSurface(b->so);
        EngDeleteSurface(reinterpret_cast<HSURF>(b->surface));
    }
    // Erasing frees the entry, so every finder now treats the handle as unknown.
    Table().erase(ho);
    return TRUE;
}
