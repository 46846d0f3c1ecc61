// Temporary outputs that a print host leaves when it is killed before it can remove them: its
// outputs' "NAME.tmp-PID" files (PID its process id), and the stream it keeps for standard
// output in the temporary folder. A later print host removes those of print hosts that are no
// longer running, and says so on standard error.
#pragma once

#include <string>
#include <vector>

namespace printhost {

// Looks beside each output (a host path; numbered PNGs "NAME-2.png" ... count as NAME's) and in
// the temporary folder.
void RemoveLeftoverTemporaries(const std::vector<std::string>& outputs);

}  // namespace printhost
