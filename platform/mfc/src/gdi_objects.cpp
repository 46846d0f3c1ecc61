// GDI objects: a font or bitmap owned by its wrapper, or borrowed.
#include <afxwin.h>

#include <utility>

#include "temporaries.h"

// Fails on a null handle or when the object already holds one, so a second Attach cannot replace
// the first.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    return std::exchange(m_hObject, nullptr);
}

// Only the held handle is freed. An empty object returns FALSE.
BOOL CGdiObject::DeleteObject() {
    HGDIOBJ object = Detach();
    return object ? ::DeleteObject(object) : FALSE;
}

CFont* CFont::FromHandle(HFONT font) {
    return font ? mfc::Temporaries<HGDIOBJ, CFont>::OfThread().Of(font) : nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
    // The previous font is deleted first, so the object can be made again. A null LOGFONTW leaves
    // the object empty and returns FALSE from Attach.
    DeleteObject();
    return Attach(logFont ? CreateFontIndirectW(logFont) : nullptr);
}

// Returns the bytes GetObjectW wrote, or 0 when no font is held.
int CFont::GetLogFont(LOGFONTW* logFont) const {
    return m_hObject ? GetObjectW(m_hObject, sizeof(LOGFONTW), logFont) : 0;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    // Deletes any held bitmap first. The bitmap is loaded from the resource handle, not
    // necessarily the instance.
    DeleteObject();
    return Attach(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return m_hObject ? GetObjectW(m_hObject, sizeof(BITMAP), bitmap) : 0;
}
