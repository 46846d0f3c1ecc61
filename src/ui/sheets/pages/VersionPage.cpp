// The Version information page: the driver's name and version, the maker's notice, the
// printer's firmware and table versions and its error code as the status worker last read
// them, and the driver's picture. It edits nothing; its texts are refreshed whenever it gets a
// command or a notification, so they are current whenever it comes to the front.
#include <Diagnostics.h>
#include <DriverProcess.h>

#include "sheets/KeyedDib.h"
#include "sheets/SheetPages.h"
#include "sheets/SheetState.h"
#include "status/StatusTexts.h"
#include "resources/VersionPageIds.h"

namespace ui {
namespace {

constexpr int kPictureX = 180;
constexpr int kPictureY = 50;

void RefreshStatusTexts(HWND page) {
    const StatusValues& values = GetStatusValues();
    SetDlgItemTextW(page, kFirmwareText,
                    FirmwareText(values.firmwareMain.Get(), values.firmwareTable.Get()).c_str());
    SetDlgItemTextW(page, kErrorCodeText,
                    ErrorCodeText(values.errorCode[0], values.errorCode[1]).c_str());
}

void PaintVersionBitmap(HWND page) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(page, &paint);
    const HMODULE module = common::GetDriverModule();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kDriverBitmap), RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* dib = loaded ? LockResource(loaded) : nullptr;
    if (dib) DrawKeyedDib(dc, kPictureX, kPictureY, *static_cast<const BITMAPINFOHEADER*>(dib));
    EndPaint(page, &paint);
}

BOOL Initialise(HWND page, LPARAM record) {
    if (!record) {
        common::ReportError(u"/*---\tPrinter Driver NULL ERROR 13\t---*/");
        return FALSE;
    }
    SetWindowLongPtrW(page, DWLP_USER, record);
    SetDlgItemTextW(page, kDriverNameText, u"Printer driver for Brelk XV20P USB Card Printer");
    SetDlgItemTextW(page, kDriverVersionText, u"Ver.1.7 for Windows 7/8/8.1/10(64bit)");
    SetDlgItemTextW(page, kNoticeText, u"Copyright (C) Brelk Corporation. All rights reserved.");
    RefreshStatusTexts(page);
    return TRUE;
}

BOOL Notify(HWND page, const NMHDR& notice) {
    SheetState* state = PageSheetState(page);
    if (!state) {
        common::ReportError(u"/*---\tPrinter Driver NULL ERROR 15\t---*/");
        return TRUE;
    }
    RefreshStatusTexts(page);
    switch (notice.code) {
        case PSN_SETACTIVE:
        case PSN_RESET:
            return FALSE;
        case PSN_KILLACTIVE:
            RefreshPublicDevmode(*state);
            return FALSE;
        case PSN_APPLY:
            ReportSheetResult(*state);
            return FALSE;
        default:
            return TRUE;
    }
}

}  // namespace

INT_PTR CALLBACK VersionPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return Initialise(page, lParam);
        case WM_COMMAND:
            if (!PageSheetState(page)) {
                common::ReportError(u"/*---\tPrinter Driver NULL ERROR 14\t---*/");
                return FALSE;
            }
            RefreshStatusTexts(page);
            return TRUE;
        case WM_NOTIFY:
            return lParam ? Notify(page, *reinterpret_cast<const NMHDR*>(lParam)) : TRUE;
        case WM_PAINT:
            PaintVersionBitmap(page);
            return TRUE;
        case WM_HELP:
        case WM_CONTEXTMENU:
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace ui
