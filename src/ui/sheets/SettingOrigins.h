// Where each printer-resident setting that the Paper page shows came from: the page's defaults,
// the printer's answer in this sheet, or the user. Only the last two are sent to the printer
// when the sheet is confirmed, so that defaults never overwrite what the printer holds.
#pragma once

#include <windows.h>

#include "status/PrinterSettings.h"

namespace ui {

// Zero-filled, every setting is a default and the user is acting.
struct SettingOrigins {
    SettingOrigin density;
    SettingOrigin tone;
    SettingOrigin topOffset;
    SettingOrigin trailEdge;
    // While the page writes into its own boxes, the origin that their changes get; changes made
    // while this is false are the user's.
    bool pageWriting;
    SettingOrigin pageOrigin;
};

}  // namespace ui
