// The loader's view of a module's own data, for the parts of the kernel that read its tables.
#pragma once

#include <windef.h>

namespace winplat::kernel {

// The address of a symbol that the module itself defines (not one of the libraries it links);
// nullptr when the module is not loaded or lacks it. A null module is the program.
void* ModuleSymbol(HMODULE module, const char* name);

}  // namespace winplat::kernel
