// The progress page's template: the logo, the status text and the two option buttons of a
// choice.
#include "Dialogs.h"
#include "ResourceIds.h"

namespace setup {
namespace {

const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Button", u"Logo", kLogoControl, BS_OWNERDRAW | WS_DISABLED, 0, 10, 10, 50, 42},
    {u"Static", u"", kProgressStatus, WS_VISIBLE, 0, 104, 10, 172, 90},
    {u"Button", u"Radio1", kProgressFirstOption,
     WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 114, 110, 152, 10},
    {u"Button", u"Radio2", kProgressSecondOption, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 114, 126, 152,
     10},
};

}  // namespace

const WINPLAT_DIALOG kProgressTemplate{kPageStyle, 0, 0, 0, 288, 150, u"", kItems, 4, kPageFont};

}  // namespace setup
