// CORRECT_UI: the sample areas, the colour matching switch with its profiles and the settings
// file buttons on the left; the colour adjustment and unsharp mask rows on the right.
#include <commctrl.h>

#include <iterator>

#include "DialogTemplates.h"
#include "ResourceIds.h"

namespace filter {
namespace {

// The id of the items the dialog never looks up; in this file only the four group boxes have it.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kVisible = WS_VISIBLE;
// Group boxes are buttons with BS_GROUPBOX. Three of them have no text, and the switch buttons
// placed at their top-left corners serve as their captions.
constexpr DWORD kGroupBox = kVisible | BS_GROUPBOX;
constexpr DWORD kButton = kVisible | WS_TABSTOP | BS_PUSHBUTTON;
// The dialog sets the marks itself.
constexpr DWORD kSwitch = kVisible | WS_TABSTOP | BS_CHECKBOX;
constexpr DWORD kText = kVisible | SS_LEFT;
// The right-aligned labels end at the same x. Input Profile : spans 18 + 46 and Output Profile :
// spans 12 + 52, both reaching 64, and the names start at 68.
constexpr DWORD kRightText = kVisible | SS_RIGHT;
// ES_AUTOHSCROLL lets typed text run past the 20-unit width of each value box.
constexpr DWORD kEdit = kVisible | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Sliders have no tick marks, and the static texts under each one give its end values, such as
// 0.30 and 3.00 for gamma.
constexpr DWORD kSlider = kVisible | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS;
// With SS_BITMAP the item's text is read as a bitmap resource id. The swatch items therefore pass
// MAKEINTRESOURCEW(kCyanSwatch) and the like, and the static shows that bitmap.
constexpr DWORD kSwatch = kVisible | SS_BITMAP;
// The sample areas' anchors mark where the 120 x 90 pixels start; hidden, so that they never
// paint over the pictures.
constexpr DWORD kAnchor = SS_LEFT;

// Items are created in this order, which is also the Tab order among those with WS_TABSTOP. The
// label and end-text ids are bare numbers: 1420 to 1440 in the colour adjustment group and 1441 to
// 1446 in the unsharp mask group, the ranges named in ResourceIds.h. The two sample anchors sit at
// (26, 33) and (26, 114) inside the Sample image box. The colour rows step down about 25 units
// each, from gamma at 25 to yellow-blue at 176.
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"Sample image", kNoId, kGroupBox, 0, 5, 4, 121, 202},
    {u"Static", u"", kUpperSampleArea, kAnchor, 0, 26, 33, 15, 15},
    {u"Static", u"", kLowerSampleArea, kAnchor, 0, 26, 114, 15, 15},
    {u"Button", u"Load bitmap file", kLoadBitmapButton, kButton, 0, 19, 184, 91, 14},
    {u"Button", u"", kNoId, kGroupBox, 0, 6, 210, 121, 78},
    {u"Button", u"Color Matching", kColorMatchingSwitch, kSwitch, 0, 10, 217, 64, 12},
    {u"Button", u"Set ICC Profile", kSetProfileButton, kButton, 0, 19, 236, 91, 14},
    {u"Static", u"Input Profile :", kInputProfileLabel, kRightText, 0, 18, 257, 46, 8},
    {u"Static", u"inprofile", kInputProfileName, kText, 0, 68, 257, 53, 8},
    {u"Static", u"Output Profile :", kOutputProfileLabel, kRightText, 0, 12, 269, 52, 8},
    {u"Static", u"outprofile", kOutputProfileName, kText, 0, 68, 269, 43, 8},
    {u"Button", u"Save settings", kSaveSettingsButton, kButton, 0, 19, 298, 91, 14},
    {u"Button", u"Load settings", kLoadSettingsButton, kButton, 0, 19, 319, 91, 14},

    {u"Button", u"", kNoId, kGroupBox, 0, 133, 4, 227, 202},
    {u"Button", u"Color adjustment", kColorAdjustSwitch, kSwitch, 0, 137, 11, 72, 12},
    {u"Static", u"Gamma", 1420, kText, 0, 145, 27, 39, 8},
    {u"Edit", u"", kGammaEdit, kEdit, 0, 198, 25, 20, 14},
    {u"msctls_trackbar32", u"", kGammaSlider, kSlider, 0, 229, 25, 116, 12},
    {u"Static", u"0.30", 1427, kText, 0, 231, 37, 14, 8},
    {u"Static", u"3.00", 1434, kText, 0, 333, 37, 14, 8},
    {u"Static", u"Brightness", 1421, kText, 0, 145, 52, 39, 8},
    {u"Edit", u"", kBrightnessEdit, kEdit, 0, 198, 50, 20, 14},
    {u"msctls_trackbar32", u"", kBrightnessSlider, kSlider, 0, 229, 50, 116, 12},
    {u"Static", u"-20", 1428, kText, 0, 232, 63, 14, 8},
    {u"Static", u"20", 1435, kText, 0, 336, 63, 14, 8},
    {u"Static", u"Contrast", 1422, kText, 0, 145, 77, 39, 8},
    {u"Edit", u"", kContrastEdit, kEdit, 0, 198, 75, 20, 14},
    {u"msctls_trackbar32", u"", kContrastSlider, kSlider, 0, 229, 75, 116, 12},
    {u"Static", u"-20", 1429, kText, 0, 232, 89, 14, 8},
    {u"Static", u"20", 1436, kText, 0, 336, 89, 14, 8},
    {u"Static", u"Saturation", 1423, kText, 0, 145, 102, 39, 8},
    {u"Edit", u"", kSaturationEdit, kEdit, 0, 198, 100, 20, 14},
    {u"msctls_trackbar32", u"", kSaturationSlider, kSlider, 0, 229, 100, 116, 12},
    {u"Static", u"-20", 1430, kText, 0, 232, 115, 14, 8},
    {u"Static", u"20", 1437, kText, 0, 336, 115, 14, 8},
    {u"Static", u"Cyan-Red", 1424, kText, 0, 145, 127, 39, 8},
    {u"Edit", u"", kCyanRedEdit, kEdit, 0, 198, 125, 20, 14},
    {u"msctls_trackbar32", u"", kCyanRedSlider, kSlider, 0, 229, 125, 116, 12},
    {u"Static", u"-20", 1431, kText, 0, 232, 138, 14, 8},
    {u"Static", u"20", 1438, kText, 0, 336, 138, 14, 8},
    {u"Static", MAKEINTRESOURCEW(kCyanSwatch), kCyanSwatchControl, kSwatch, WS_EX_STATICEDGE, 221,
     127, 8, 9},
    {u"Static", MAKEINTRESOURCEW(kRedSwatch), kRedSwatchControl, kSwatch, WS_EX_STATICEDGE, 347,
     127, 8, 9},
    {u"Static", u"Magenta-Green", 1425, kText, 0, 145, 152, 49, 8},
    {u"Edit", u"", kMagentaGreenEdit, kEdit, 0, 198, 150, 20, 14},
    {u"msctls_trackbar32", u"", kMagentaGreenSlider, kSlider, 0, 229, 150, 116, 12},
    {u"Static", u"-20", 1432, kText, 0, 232, 163, 14, 8},
    {u"Static", u"20", 1439, kText, 0, 336, 163, 14, 8},
    {u"Static", MAKEINTRESOURCEW(kMagentaSwatch), kMagentaSwatchControl, kSwatch, WS_EX_STATICEDGE,
     221, 151, 8, 9},
    {u"Static", MAKEINTRESOURCEW(kGreenSwatch), kGreenSwatchControl, kSwatch, WS_EX_STATICEDGE, 347,
     151, 8, 9},
    {u"Static", u"Yellow-Blue", 1426, kText, 0, 145, 178, 49, 8},
    {u"Edit", u"", kYellowBlueEdit, kEdit, 0, 198, 176, 20, 14},
    {u"msctls_trackbar32", u"", kYellowBlueSlider, kSlider, 0, 229, 176, 116, 12},
    {u"Static", u"-20", 1433, kText, 0, 232, 189, 14, 8},
    {u"Static", u"20", 1440, kText, 0, 336, 189, 14, 8},
    {u"Static", MAKEINTRESOURCEW(kYellowSwatch), kYellowSwatchControl, kSwatch, WS_EX_STATICEDGE,
     221, 177, 8, 9},
    {u"Static", MAKEINTRESOURCEW(kBlueSwatch), kBlueSwatchControl, kSwatch, WS_EX_STATICEDGE, 347,
     177, 8, 9},

    {u"Button", u"", kNoId, kGroupBox, 0, 134, 210, 226, 78},
    {u"Button", u"Unsharp mask", kUnsharpMaskSwitch, kSwitch, 0, 137, 217, 60, 11},
    {u"Static", u"Amount(%)", 1441, kText, 0, 145, 235, 36, 8},
    {u"Edit", u"", kAmountEdit, kEdit, 0, 198, 231, 20, 14},
    {u"msctls_trackbar32", u"", kAmountSlider, kSlider, 0, 229, 231, 116, 12},
    {u"Static", u"25", 1443, kText, 0, 229, 243, 14, 8},
    {u"Static", u"325", 1445, kText, 0, 335, 243, 14, 8},
    {u"Static", u"Threshold", 1442, kText, 0, 145, 261, 36, 8},
    {u"Edit", u"", kThresholdEdit, kEdit, 0, 198, 258, 20, 14},
    {u"msctls_trackbar32", u"", kThresholdSlider, kSlider, 0, 229, 259, 116, 12},
    {u"Static", u"0", 1444, kText, 0, 232, 271, 14, 8},
    {u"Static", u"20", 1446, kText, 0, 335, 271, 14, 8},

    {u"Button", u"OK", IDOK, kButton, 0, 249, 319, 50, 14},
    {u"Button", u"Cancel", IDCANCEL, kButton, 0, 303, 319, 50, 14},
};

}  // namespace

// DS_SETFONT makes the trailing 8-point MS Sans Serif entry the font of every control. The item
// count is taken from the array, so adding an item needs no other change here. The 365 x 341 size
// holds the lowest items, OK and Cancel, which reach y 319 + 14 = 333.
const WINPLAT_DIALOG kAdjustmentDialogTemplate{
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE | DS_SETFONT,
    0,
    21,
    30,
    365,
    341,
    u"Color adjustment",
    kItems,
    static_cast<UINT>(std::size(kItems)),
    {8, FW_NORMAL, FALSE, u"MS Sans Serif"}};

}  // namespace filter
