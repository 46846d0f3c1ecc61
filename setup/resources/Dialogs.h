// The wizard library's dialog templates and logo, as data of its resource table. Each page
// group keeps its templates in a file of its own.
#pragma once

#include <windows.h>
#include <winplat/module.h>

namespace setup {

// Places and sizes of the templates are in dialog units. The pages are child dialogs.
inline constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
// The font of every page of the wizards and of the progress page.
inline constexpr WINPLAT_DIALOG_FONT kPageFont{9, FW_NORMAL, FALSE, u"Arial"};

extern const WINPLAT_DIALOG kProgressTemplate;          // 1001
extern const WINPLAT_DIALOG kLicenseTemplate;           // 1101
extern const WINPLAT_DIALOG kGuideTemplate;             // 1102
extern const WINPLAT_DIALOG kPrinterTemplate;           // 1103
extern const WINPLAT_DIALOG kPortTemplate;              // 1104
extern const WINPLAT_DIALOG kCheckTemplate;             // 1105
extern const WINPLAT_DIALOG kUninstallModelTemplate;    // 1201
extern const WINPLAT_DIALOG kUninstallSummaryTemplate;  // 1202
extern const WINPLAT_DIALOG kUninstallWelcomeTemplate;  // 1203

// The logo: a packed device-independent bitmap of 94 x 65 pixels at 24 bits.
inline constexpr LONG kLogoWidth = 94;
inline constexpr LONG kLogoHeight = 65;
inline constexpr LONG kLogoStride = (kLogoWidth * 3 + 3) / 4 * 4;
struct LogoDib {
    BITMAPINFOHEADER header;
    BYTE bits[kLogoStride * kLogoHeight];
};
extern const LogoDib kLogoDib;  // 3001

}  // namespace setup
