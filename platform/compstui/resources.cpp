// The library's own strings, which callbacks name by id (a sheet title given as a string id of
// the library).
#include <windows.h>
#include <winplat/module.h>

WINPLAT_STRING_TABLE = {{64717, u"Device Settings"}, {0, nullptr}};
