// The setup descriptions of the wizard's tests: the head they share, and the test's own sections
// after it. The head is [Information] with the product "Brelk XV20P", [OS] with the one list, for
// the 64-bit Windows 10 that the support library stand-in reports, and [DiskInfo] with one disc.
#pragma once

#include <string>
#include <string_view>

namespace setup_test {

// The head and then `sections`; `information` comes first in [Information] ("Version=1.30\n").
inline std::string DescriptionText(std::string_view sections, std::string_view information = {}) {
    std::string text = "[Information]\n";
    text += information;
    text +=
        "Products=Brelk XV20P\n"
        "[OS]\n"
        "Entry=1\n"
        "OS1=Win1064\n"
        "[DiskInfo]\n"
        "Entry=1\n"
        "1=Disc 1,\n";
    text += sections;
    return text;
}

}  // namespace setup_test
