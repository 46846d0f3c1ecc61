// The colour profiles of a job, checked before printing starts, so that a problem is named with
// its file and reason instead of showing up as a card the driver could not print.
#pragma once

#include <FilterInterface.h>

#include <string>

namespace printhost {

// Throws std::runtime_error naming the file and the reason (a path longer than the profile
// dialog takes, missing, not a file, not an ICC profile, not RGB): a profile the command line
// names, checked before anyone chooses it.
void CheckProfileFile(const std::string& hostPath);

// Throws std::runtime_error naming the profile and the reason (missing, not a file, not an ICC
// profile, not RGB) or the pair when no colour world can be built from them.
void CheckProfiles(const FilterSettings& settings);

}  // namespace printhost
