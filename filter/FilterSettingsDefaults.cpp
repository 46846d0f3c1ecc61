// The default settings of a handle.
#include <cstring>
#include <string>

#include "FilterHandle.h"
#include "ModuleDirectory.h"

namespace filter {
namespace {

constexpr char kDefaultInputProfile[] = "sRGB_IEC61966-2-1_black_scaled.icc";
constexpr char kDefaultOutputProfile[] = "XV20P-00.icc";

// Writes directory + "\" + file into a path field; a path that does not fit stays empty, so
// that no cut path ever names another file.
void SetDefaultPath(char (&field)[FILTER_PROFILE_PATH_SIZE], const std::string& directory,
                    const char* file) {
    const std::string path = directory + "\\" + file;
    std::memset(field, 0, sizeof field);
    if (path.size() < sizeof field) std::memcpy(field, path.data(), path.size());
}

void ResetCurveSet(CurveSet& set) {
    for (int k = 0; k < kCurveCount; ++k) {
        set.secondValues[k] = 100;
        set.thirdValues[k] = 2;
        SetIdentityTable(set.curveTables[k]);
    }
}

}  // namespace

void ResetFilterSettings(FilterHandle& handle) {
    FilterSettings& s = handle.settings;
    std::memset(&s, 0, sizeof s);
    const std::string directory = ModuleDirectory();
    SetDefaultPath(s.inputProfile, directory, kDefaultInputProfile);
    SetDefaultPath(s.outputProfile, directory, kDefaultOutputProfile);
    s.gamma = 100;
    s.amount = 130;
    s.threshold = 10;
    ResetCurveSet(s.curveSet1);
    ResetCurveSet(s.curveSet2);
    for (int k = 0; k < kCurveCount; ++k) {
        SetIdentityTable(handle.lutArea1[k].table);
        SetIdentityTable(handle.lutArea2[k].table);
    }
    handle.swapRedBlue = 0;
}

}  // namespace filter
