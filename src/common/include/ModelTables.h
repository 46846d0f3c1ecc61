// The printer model's constant tables: paper, resolution, custom paper extents, capability
// answers, the defaults of a new settings record and the feature handler table. Accessors take
// the settings record first; an index outside the table selects the default row.
#pragma once

#include <windows.h>
#include <winddi.h>

struct JobDevmode;

namespace common {

struct PaperRow {
    WCHAR name[64];
    LONG id;
    LONG width;   // 0.1 mm
    LONG length;  // 0.1 mm
    LONG widthPixels;
    LONG heightPixels;
    LONG widthMicrometres;
    LONG lengthMicrometres;
};
static_assert(sizeof(PaperRow) == 156);

struct ResolutionRow {
    WCHAR name[32];
    LONG x;  // dpi
    LONG y;
    LONG diagonal;
    LONG iconId;
};
static_assert(sizeof(ResolutionRow) == 80);

// Which component performs a feature: the value picked by the feature's handler index.
struct FeatureHandlerRow {
    WORD id;
    WORD reserved;
    WORD count;
    WORD values[5];
};

struct PaperExtent {
    LONG width;   // 0.1 mm
    LONG length;  // 0.1 mm
};

// Ended by a row with an empty name.
extern const PaperRow PaperTable[];
extern const ResolutionRow ResolutionTable[];
inline constexpr int kResolutionCount = 1;
inline constexpr int DefaultPaperIndex = 0;
inline constexpr int DefaultResolutionIndex = 0;
extern const COLORADJUSTMENT DefaultColorAdjustment;
extern const DEVHTINFO DefaultHalftoneInfo;
inline constexpr int kFeatureHandlerCount = 3;
extern const FeatureHandlerRow FeatureHandlerTable[kFeatureHandlerCount];
inline constexpr int kNupFeature = 0;  // rows of FeatureHandlerTable
inline constexpr int kPageOrderFeature = 1;
inline constexpr int kCopiesFeature = 2;

// The value of a feature for a handler index; an index outside 0..count-1 selects the value 0.
WORD GetFeatureHandlerValue(int feature, LONG index);

int GetPaperCount();
// The paper table's row at `index`; the default row for an index outside the table.
const PaperRow& GetPaperRow(int index);
void GetPaperName(const JobDevmode* record, int index, WCHAR* buffer, int n);
int ListPaperNames(const JobDevmode* record, int bufferCharacters, WCHAR* buffer);
void GetPaperSize(const JobDevmode* record, int index, PaperExtent* out);
LONG GetPaperId(const JobDevmode* record, int index);
int FindPaperIndex(const JobDevmode* record, LONG id);
int GetMinExtent(const JobDevmode* record, PaperExtent* out);
int GetMaxExtent(const JobDevmode* record, PaperExtent* out);
int GetMediaReadyCount();
void GetMediaReadyName(const JobDevmode* record, int index, WCHAR* buffer);
int ListMediaReadyNames(const JobDevmode* record, int bufferCharacters, WCHAR* buffer);
int GetResolutionCount();
LONG GetResolutionX(const JobDevmode* record, int index);
LONG GetResolutionY(const JobDevmode* record, int index);
LONG GetMaxCopies(const JobDevmode* record);
LONG GetOrientationAngle(const JobDevmode* record);
LONG CapabilityNotSupported();
LONG CapabilityNone();
// The model has no device colour profile: ERROR_NOT_SUPPORTED and null.
void* GetColorProfile();
WORD GetDriverVersion();
// 1 for the kinds 2, 3 and 4; -1 for every other kind.
int GetDriverOption(SHORT kind);

}  // namespace common
