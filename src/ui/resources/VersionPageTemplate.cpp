// Template 113, the Version information page: the driver's name lines centred in a group, the
// printer's firmware and error texts right-aligned below them; the driver's picture is painted
// at (180, 50) by the page itself.
#include "PageTemplates.h"
#include "VersionPageIds.h"

#include <iterator>

namespace ui {
namespace {

constexpr DWORD kCentred = WS_VISIBLE | SS_CENTER;
constexpr DWORD kRight = WS_VISIBLE | SS_RIGHT;

const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"", kVersionGroup, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 267, 279},
    {u"Static", u"", kDriverNameText, kCentred, 0, 14, 150, 253, 10},
    {u"Static", u"", kDriverVersionText, kCentred, 0, 14, 166, 253, 10},
    {u"Static", u"", kNoticeText, kCentred, 0, 14, 182, 253, 10},
    {u"Static", u"", kFirmwareText, kRight, 0, 14, 222, 253, 10},
    {u"Static", u"", kErrorCodeText, kRight, 0, 14, 238, 253, 10},
};

}  // namespace

const WINPLAT_DIALOG kVersionPageDialog{WS_CHILD | DS_CONTROL | DS_SETFONT,
                                        0,
                                        0,
                                        0,
                                        281,
                                        293,
                                        u"Version information",
                                        kItems,
                                        std::size(kItems),
                                        {8, FW_NORMAL, FALSE, u"Arial"}};

}  // namespace ui
