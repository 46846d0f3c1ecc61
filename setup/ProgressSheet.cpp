#include "ProgressSheet.h"

namespace setup {

BEGIN_MESSAGE_MAP(CPrgSheet, SetupSheet)
ON_WM_CLOSE()
END_MESSAGE_MAP()

}  // namespace setup
