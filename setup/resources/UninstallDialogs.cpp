// The uninstall wizard's page templates: welcome (1203), model choice (1201) and summary
// (1202), places and sizes in dialog units.
#include <iterator>

#include "Dialogs.h"
#include "UninstallResources.h"

namespace setup {
namespace {

// These aliases mirror the install templates' kLogo and kFooter styles.
constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kLogo = BS_OWNERDRAW | WS_DISABLED;  // owner-drawn, not visible
constexpr DWORD kSunken = kVisible | SS_SUNKEN;

// The welcome text's caption is a single space. Its bottom hint sits at 10,162, like the install
// pages' footers.
const WINPLAT_DIALOG_ITEM kWelcomeItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 51, 43},
    {u"Static", u" ", kWelcomeText, kVisible, 0, 104, 10, 172, 90},
    {u"Static", u"Click [Next].", kWelcomeHint, kSunken, 0, 10, 162, 270, 18},
};

// WS_GROUP on the first option starts the group of three model-display radios. WS_GROUP on the
// "Printer name:" label ends it, so arrow keys cycle only through those three.
const WINPLAT_DIALOG_ITEM kModelItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 50, 43},
    {u"Static", u"Printer model:", kModelLabel, kVisible, 0, 105, 15, 54, 8},
    {u"ListBox", u"", kUninstallModelList,
     kVisible | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 115, 25,
     160, 46},
    {u"Button", u"Display the detected printer models.", kShowDetectedModels,
     kVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 125, 75, 150, 10},
    {u"Button", u"Display all printer models.", kShowAllModels, kVisible | BS_AUTORADIOBUTTON, 0,
     125, 85, 150, 10},
    {u"Button", u"Delete all printer models.", kDeleteAllModels, kVisible | BS_AUTORADIOBUTTON, 0,
     125, 95, 150, 10},
    {u"Static", u"Printer name:", kPrinterNamesLabel, kVisible | WS_GROUP, 0, 102, 110, 73, 8},
    {u"Edit", u"", kModelPrinters, kVisible | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER,
     0, 116, 120, 160, 40},
    {u"Static", u"Select [Printer model], and click [Next].", kModelHint, kSunken, 0, 10, 170, 270,
     18},
};

// The summary list is owner-drawn with fixed-height rows, so the page itself draws each line.
const WINPLAT_DIALOG_ITEM kSummaryItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 50, 42},
    {u"ListBox", u"", kSummaryList,
     kVisible | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
         WS_TABSTOP,
     0, 105, 15, 172, 130},
    {u"Static", u"Confirm printer driver uninstall information, and click [Finish].", kSummaryHint,
     kSunken, 0, 10, 162, 270, 18},
};

}  // namespace

// std::size ties each item count to its array, so adding or removing a control keeps the template
// consistent.
const WINPLAT_DIALOG kUninstallWelcomeTemplate{
    kPageStyle, 0, 0, 0, 288, 190, u"", kWelcomeItems, std::size(kWelcomeItems), kPageFont};
// This page is 293 by 200 dialog units rather than 288 by 190, which makes room for its extra
// rows. Its hint ends at y 188 (170 + 18).
const WINPLAT_DIALOG kUninstallModelTemplate{
    kPageStyle, 0, 0, 0, 293, 200, u"", kModelItems, std::size(kModelItems), kPageFont};
const WINPLAT_DIALOG kUninstallSummaryTemplate{
    kPageStyle, 0, 0, 0, 288, 190, u"", kSummaryItems, std::size(kSummaryItems), kPageFont};

}  // namespace setup
