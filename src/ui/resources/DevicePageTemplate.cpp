// Template 115, the device sheet's page: the printer that the sheet's settings are stored for.
#include "PageTemplates.h"

#include <iterator>

namespace ui {
namespace {

const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"Printer", 0xFFFF, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 267, 40},
    {u"Static", u"", 1001, WS_VISIBLE | SS_CENTER, 0, 14, 22, 253, 10},
};

}  // namespace

// In the font of the driver's other pages, so that the device sheet reads like the document
// sheet.
const WINPLAT_DIALOG kDevicePageDialog{WS_CHILD | DS_CONTROL | DS_SETFONT,
                                       0,
                                       0,
                                       0,
                                       281,
                                       293,
                                       u"Device Settings",
                                       kItems,
                                       std::size(kItems),
                                       {8, FW_NORMAL, FALSE, u"Arial"}};

}  // namespace ui
