// Template 114, the Paper page's frame.
#include "PageTemplates.h"

namespace ui {

const WINPLAT_DIALOG kPaperPageDialog{
    WS_CHILD | DS_CONTROL, 0, 0, 0, 281, 307, u"Paper", nullptr, 0};

}  // namespace ui
