// Print host command lines of arbitrary arguments (the input's bytes, an argument up to each zero
// byte), read as the print host reads its own: options to follow, or a usage error, never
// anything else.
#include <cstdint>
#include <string>
#include <vector>

#include "PrintOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            arg += static_cast<char>(data[i]);
            continue;
        }
        args.push_back(arg);
        arg.clear();
    }
    if (size > 0) args.push_back(arg);
    try {
        printhost::ParseOptions(args);
    } catch (const printhost::UsageError&) {
    }
    return 0;
}
