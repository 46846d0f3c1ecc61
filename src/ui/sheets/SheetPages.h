// The pages of the driver's sheets: their dialog procedures and the templates they are made
// from. Each page finds its sheet's state through the PROPSHEETPAGE that WM_INITDIALOG brings.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr WORD kVersionPageTemplate = 113;
inline constexpr WORD kPaperPageTemplate = 114;
inline constexpr WORD kDevicePageTemplate = 115;

// The Paper page: paper, orientation, copies, zoom and the card's settings.
INT_PTR CALLBACK PaperPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The Version information page: the driver's name and version and the printer's firmware.
INT_PTR CALLBACK VersionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The device sheet's page: names the printer; confirming it reports the sheet's result, so that
// the printer-wide settings are stored.
INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
