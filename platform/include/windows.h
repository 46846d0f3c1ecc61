// The Windows interfaces that this package uses, declared for Linux. Only what the code calls is
// declared, with the real names, values and record layouts.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "winreg.h"
#include "winver.h"
#if __has_include("winuser.h")
#include "winuser.h"
#endif
#if __has_include("wingdi.h")
#include "wingdi.h"
#endif
