// The install wizard's page templates: licence, welcome, model, method and summary.
#include "Dialogs.h"
#include "ResourceIds.h"

namespace setup {
namespace {

// The logo button is owner-drawn and disabled, so it takes neither focus nor clicks.
constexpr DWORD kLogo = BS_OWNERDRAW | WS_DISABLED;
constexpr DWORD kFooter = WS_VISIBLE | SS_SUNKEN;
// List boxes notify the page of selection changes, keep their exact template height instead of
// shrinking to whole rows, and scroll vertically.
constexpr DWORD kList =
    WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER;

// WS_GROUP on Agree starts the radio group, and the next WS_GROUP, on no later item here, would
// end it. The two auto radio buttons therefore act as one choice. The disagree button's caption is
// "Cancel".
const WINPLAT_DIALOG_ITEM kLicenseItems[] = {
    {u"Static",
     u"Please read the following license agreement,\nIf you agree the license agreement then "
     u"check [Agree] and click [Next].\nIf you disagree the agreement then check [Cancel] and "
     u"click [Cancel]",
     kLicenseHeading, WS_VISIBLE, 0, 4, 6, 280, 26},
    {u"Edit", u"", kLicenseText,
     WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 0, 4, 40, 280,
     110},
    {u"Button", u"Agree", kLicenseAgree, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0,
     8, 158, 47, 8},
    {u"Button", u"Cancel", kLicenseDisagree, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 8, 172, 50, 8},
};

// The heading and notice statics have empty captions in the template.
const WINPLAT_DIALOG_ITEM kGuideItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 51, 43},
    {u"Static", u"", kGuideHeading, WS_VISIBLE, 0, 100, 10, 172, 47},
    {u"Static", u"", kGuideNotice, WS_VISIBLE, 0, 100, 58, 172, 50},
    {u"Static", u"Click [Next].", kGuideFooter, kFooter, 0, 10, 162, 270, 18},
};

const WINPLAT_DIALOG_ITEM kPrinterItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 50, 43},
    {u"Static", u"Printer model", kModelHeading, WS_VISIBLE, 0, 105, 15, 54, 8},
    {u"ListBox", u"", kModelList, kList, 0, 115, 30, 160, 70},
    {u"Static", u"Select [Printer model], and click [Next].", kPrinterFooter, kFooter, 0, 10, 162,
     270, 18},
};

// WS_GROUP on the heading, on the Plug and Play button and on the list puts that auto radio button
// in a group of its own. Nothing else on the page switches it off.
const WINPLAT_DIALOG_ITEM kPortItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 10, 10, 50, 43},
    {u"Static", u"Install Method", kMethodHeading, WS_VISIBLE | WS_GROUP, 0, 105, 15, 160, 8},
    {u"Button", u"Plug and Play", kPlugAndPlayOption,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 115, 30, 160, 10},
    {u"ListBox", u"", kPortList, kList | WS_GROUP, 0, 115, 75, 160, 60},
    {u"Static", u"Select [Plug and Play], and click [Next].", kPortFooter, kFooter, 0, 10, 162, 270,
     18},
};

// The summary is an owner-drawn flat button with a static edge and a tab stop, so its contents are
// painted by the page rather than by a caption.
const WINPLAT_DIALOG_ITEM kCheckItems[] = {
    {u"Button", u"Logo", kLogoControl, kLogo, 0, 11, 11, 50, 41},
    {u"Button", u"Info", kCheckSummary, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | BS_FLAT,
     WS_EX_STATICEDGE, 105, 15, 172, 120},
    {u"Static", u"Confirm printer driver install information, and click [Finish].", kCheckFooter,
     kFooter, 0, 10, 162, 270, 18},
};

// All five install pages share the child style, the font and a size of 288 by 190 dialog units. N
// is deduced from the array, so each template's item count always matches its items.
template <UINT N>
constexpr WINPLAT_DIALOG Page(const WINPLAT_DIALOG_ITEM (&items)[N]) {
    return {kPageStyle, 0, 0, 0, 288, 190, u"", items, N, kPageFont};
}

}  // namespace

const WINPLAT_DIALOG kLicenseTemplate = Page(kLicenseItems);
const WINPLAT_DIALOG kGuideTemplate = Page(kGuideItems);
const WINPLAT_DIALOG kPrinterTemplate = Page(kPrinterItems);
const WINPLAT_DIALOG kPortTemplate = Page(kPortItems);
const WINPLAT_DIALOG kCheckTemplate = Page(kCheckItems);

}  // namespace setup
