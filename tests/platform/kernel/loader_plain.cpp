// A module without tables of its own that links LoaderProbe, whose tables it must not show.
#include <windows.h>

WINPLAT_EXPORT int ProbeAttaches();

WINPLAT_EXPORT int PlainValue() {
    return ProbeAttaches();
}
