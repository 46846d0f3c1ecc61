// Dialog template 114, the Paper page: the paper list, the orientation choices with their
// pictures, the job options, the printer-resident settings, the printer's information and the
// two buttons. Places and sizes are dialog units of the page's 281 x 307 (Arial 8 in the
// original resource; the window manager here has one font).
#include <commctrl.h>

#include <iterator>

#include "PageTemplates.h"
#include "PaperPageIds.h"

namespace ui {
namespace {

// Every control except the revision mark is a visible child.
constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kVisible | SS_LEFT;
constexpr DWORD kCentred = kVisible | SS_CENTER;
constexpr DWORD kGroup = kVisible | BS_GROUPBOX;
// CBS_SORT keeps the paper list alphabetical, so an item's index is not the order in which it was
// added. The height of 60 in its row is the height of the dropped-down list.
constexpr DWORD kList = kVisible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
// With SS_ICON the item's text is a resource id, so the two pictures load icons 111 and 112.
constexpr DWORD kPicture = kVisible | SS_ICON;
// WS_GROUP on Portrait starts the radio group and the Rotate box's WS_GROUP ends it, so the arrow
// keys move only between Portrait and Landscape.
constexpr DWORD kFirstRadio = kVisible | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kRadio = kVisible | BS_AUTORADIOBUTTON;
// Check boxes, edits and buttons each start their own group, so Tab stops at each one.
constexpr DWORD kCheck = kVisible | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = kVisible | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL;
// UDS_SETBUDDYINT makes a spin write its position as text into its buddy; UDS_NOTHOUSANDS keeps
// that text to plain digits.
constexpr DWORD kSpin =
    kVisible | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kButton = kVisible | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON;
// The revision mark is carried, never shown.
constexpr DWORD kRevision = WS_CHILD | WS_DISABLED | SS_CENTER;

// Rows run in tab order; each gives the class, text, id, style and a zero, then x, y, width and
// height in dialog units. The Option group spans y 86 to 222 and holds seven rows spaced 17 units
// apart, from 100 to 202. The range texts are labels only: nothing in this template limits the
// edits.
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Static", u"Paper size[&S]", kPaperSizeLabel, kLabel, 0, 12, 11, 70, 8},
    {u"ComboBox", u"", kPaperList, kList, 0, 86, 9, 120, 60},

    {u"Button", u"Print orientation", kOrientationGroup, kGroup, 0, 7, 27, 267, 55},
    {u"Static", MAKEINTRESOURCEW(kPortraitIcon), kPortraitPicture, kPicture, 0, 16, 39, 20, 20},
    {u"Button", u"Portrait[&V]", kPortraitButton, kFirstRadio, 0, 42, 44, 80, 10},
    {u"Static", MAKEINTRESOURCEW(kLandscapeIcon), kLandscapePicture, kPicture, 0, 140, 39, 20, 20},
    {u"Button", u"Landscape[&H]", kLandscapeButton, kRadio, 0, 166, 44, 80, 10},
    {u"Button", u"Rotate 180 degrees", kRotateBox, kCheck, 0, 42, 66, 100, 10},

    {u"Button", u"Option", kOptionGroup, kGroup, 0, 7, 86, 267, 136},
    {u"Static", u"Number of copies[&I]", kCopiesLabel, kLabel, 0, 16, 100, 88, 8},
    {u"Edit", u"", kCopiesEdit, kEdit, 0, 110, 98, 34, 12},
    {u"msctls_updown32", u"", kCopiesSpin, kSpin, 0, 144, 98, 10, 12},
    {u"Static", u"(1 - 30)", kCopiesRangeText, kLabel, 0, 176, 100, 60, 8},
    {u"Static", u"Zoom-in/out[&Z]", kZoomLabel, kLabel, 0, 16, 117, 88, 8},
    {u"Edit", u"", kZoomEdit, kEdit, 0, 110, 115, 34, 12},
    {u"msctls_updown32", u"", kZoomSpin, kSpin, 0, 144, 115, 10, 12},
    {u"Static", u"%", kZoomUnit, kLabel, 0, 160, 117, 10, 8},
    {u"Static", u"(25 - 400)", kZoomRangeText, kLabel, 0, 176, 117, 60, 8},
    {u"Button", u"Paper cut mode", kPaperCutBox, kCheck, 0, 16, 134, 120, 10},
    {u"Static", u"Density[&E]", kDensityLabel, kLabel, 0, 16, 151, 88, 8},
    {u"Edit", u"", kDensityEdit, kEdit, 0, 110, 149, 34, 12},
    {u"msctls_updown32", u"", kDensitySpin, kSpin, 0, 144, 149, 10, 12},
    {u"Static", u"%", kDensityUnit, kLabel, 0, 160, 151, 10, 8},
    {u"Static", u"(80 - 100)", kDensityRangeText, kLabel, 0, 176, 151, 60, 8},
    {u"Static", u"Tone[&T]", kToneLabel, kLabel, 0, 16, 168, 88, 8},
    {u"Edit", u"", kToneEdit, kEdit, 0, 110, 166, 34, 12},
    {u"msctls_updown32", u"", kToneSpin, kSpin, 0, 144, 166, 10, 12},
    {u"Static", u"%", kToneUnit, kLabel, 0, 160, 168, 10, 8},
    {u"Static", u"(0 - 100)", kToneRangeText, kLabel, 0, 176, 168, 60, 8},
    {u"Button", u"Trail edge correction", kTrailEdgeBox, kCheck, 0, 16, 185, 120, 10},
    {u"Static", u"Print top offset[&Y]", kTopOffsetLabel, kLabel, 0, 16, 202, 88, 8},
    {u"Edit", u"", kTopOffsetEdit, kEdit, 0, 110, 200, 34, 12},
    {u"msctls_updown32", u"", kTopOffsetSpin, kSpin, 0, 144, 200, 10, 12},
    {u"Static", u"(-24 - 12)", kTopOffsetRangeText, kLabel, 0, 176, 202, 60, 8},

    {u"Button", u"Printer information", kPrinterGroup, kGroup, 0, 7, 226, 267, 42},
    {u"Static", u"Remaining ink ribbon", kRibbonLabel, kLabel, 0, 16, 239, 90, 8},
    {u"Static", u"", kRibbonText, kCentred, 0, 110, 239, 60, 8},
    {u"Static", u"Total print count", kPrintCountLabel, kLabel, 0, 16, 253, 90, 8},
    {u"Static", u"", kPrintCountText, kCentred, 0, 110, 253, 60, 8},

    {u"Button", u"Color adjustment[&O]...", kColorAdjustmentButton, kButton, 0, 7, 276, 110, 14},
    {u"Button", u"Default[&D]", kDefaultButton, kButton, 0, 184, 276, 90, 14},
    {u"Static", u"REVISION-03", kRevisionText, kRevision, 0, 110, 295, 60, 8},
};

}  // namespace

// The last row, the revision mark at y 295 and 8 units high, ends at 303, inside the page's 307.
// DS_SETFONT is what makes the template's Arial 8 entry take effect.
const WINPLAT_DIALOG kPaperPageDialog = {
    WS_CHILD | DS_CONTROL | DS_SETFONT, 0, 0, 0, 281, 307, u"Paper", kItems, std::size(kItems),
    {8, FW_NORMAL, FALSE, u"Arial"}};

}  // namespace ui
