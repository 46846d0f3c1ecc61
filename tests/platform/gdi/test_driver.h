// The interface of GdiTestDriver.dll, a pass-through rendering driver for the GDI tests: it
// hooks every drawing call on a device surface of its bands, lets the engine draw into its
// band bitmap, copies each band into its page image and writes the page to the printer.
#pragma once

#include <windows.h>
#include <winddi.h>

struct TestDriverConfig {
    LONG pageWidth = 40;
    LONG pageHeight = 30;
    LONG bandHeight = 0;  // 0: the page is one band and the surface is not marked for banding
    FLONG hooks = 0x3A5FF;
};

extern "C" {
typedef void (*TestDriverConfigureFn)(const TestDriverConfig*);
// The hooks called so far, one a line, with the band origins and results worth seeing.
typedef const char* (*TestDriverCallsFn)();
typedef void (*TestDriverClearCallsFn)();
// The last page sent: pageWidth x pageHeight pixels of bytes red, green, blue, top row first.
typedef const BYTE* (*TestDriverPageFn)();
}
