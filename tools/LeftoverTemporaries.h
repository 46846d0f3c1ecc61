// Temporary outputs that a print host leaves when it is killed before it can remove them: the
// "NAME.tmp-PID" file beside an output that it replaces (PID its process id), and the
// "printhost-PID-N.tmp" file in the temporary folder of an output that it writes directly. A
// later print host removes those of print hosts that are no longer running, and says so on
// standard error.
#pragma once

#include "PathChecks.h"

namespace printhost {

// Looks beside each output of the run that is replaced (numbered siblings "NAME-2.png" ... count
// as NAME's, an earlier run having printed more cards) and in the temporary folder.
void RemoveLeftoverTemporaries(const RunOutputs& outputs);

}  // namespace printhost
