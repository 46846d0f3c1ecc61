// Scripts of modal loops and message answers read from a text file (script_file.cpp).
#pragma once

#include <string>

namespace winplat::scripted {

// Queues the loops and answers of the file at `hostPath`; the fault that kept the file from
// being used ("cannot read ...", "..., line 3: ..."), or empty.
std::string LoadScriptFile(const std::string& hostPath);
// Loads the file that WINPLAT_SCRIPT names, once per process; a fault is written to stderr and
// recorded in strict mode.
void LoadEnvironmentScript();

}  // namespace winplat::scripted
