// A module of its own file, loaded from the disc's Setup folder in tests.
#include <windows.h>

WINPLAT_EXPORT int SetupProbeValue() {
    return 1;
}
