// The image parameter block of the image processing library IPXV20P and the types of its two
// exports. The block crosses the library boundary as a binary format: 16,384 bytes,
// little-endian, every offset fixed. The colour filter module includes this header to keep its
// own copy and to bind the exports by name.
#pragma once

#include <cstddef>
#include <cstdint>

// Slots per per-panel area: panels 0 to 2 are the three ink planes in the order in which they
// are handed over, 3 is the overcoat; the fifth slot is never read.
#define IMAGEPARAM_PANEL_SLOTS 5

// Thermal model constants of one panel: 32 int32 words. Heat enters layer 3; layer 1 is the
// outermost.
struct ThermalRecord {
    int32_t capacity1;  // heat capacities of the three layers (non-zero)
    int32_t capacity2;
    int32_t capacity3;
    int32_t initial1;  // starting heat of each layer in every column
    int32_t initial2;
    int32_t initial3;
    int32_t lateral1;  // sideways diffusion coefficients
    int32_t lateral2;
    int32_t lateral3;
    int32_t loss1;          // heat loss of layer 1 to the surroundings
    int32_t conductance12;  // heat exchange between layers 1 and 2
    int32_t conductance23;  // heat exchange between layers 2 and 3
    int32_t loss3;          // heat loss of layer 3
    int32_t unused13[3];
    int32_t lookAheadGain;       // gain of the look-ahead reduction (ink panels)
    int32_t lookAheadThreshold;  // deviation below which the look-ahead reduction applies
    int32_t unused18[14];
};

struct ImageParam {
    uint16_t energyTables[IMAGEPARAM_PANEL_SLOTS][256];  // values above 1023 count as 1023
    uint16_t warmupTables[IMAGEPARAM_PANEL_SLOTS][256];
    ThermalRecord thermalRecords[IMAGEPARAM_PANEL_SLOTS];
    int16_t historyGainUp[IMAGEPARAM_PANEL_SLOTS][256];    // gain when the deviation is >= 0
    int16_t historyGainDown[IMAGEPARAM_PANEL_SLOTS][256];  // gain when the deviation is < 0
    uint16_t bottomFactors[IMAGEPARAM_PANEL_SLOTS][32];    // by distance from the last line
    uint16_t bottomTables[IMAGEPARAM_PANEL_SLOTS][256];
    uint16_t sideFactors[128];  // by distance from the edge; ink panels only
    uint16_t sideTable[256];    // ink panels only
    uint8_t reserved14528[1280];
    uint16_t warmupStepScale[IMAGEPARAM_PANEL_SLOTS];
    uint16_t warmupFloorScale[IMAGEPARAM_PANEL_SLOTS];
    uint16_t warmupLimitScale[IMAGEPARAM_PANEL_SLOTS];
    uint8_t reserved15838[2];
    int32_t warmupStep[IMAGEPARAM_PANEL_SLOTS];    // 0: the warm-up count never rises
    int32_t warmupFloor[IMAGEPARAM_PANEL_SLOTS];   // minimum line energy that counts
    int32_t warmupLimit[IMAGEPARAM_PANEL_SLOTS];   // largest warm-up count; 0 means 1023
    uint16_t energyLimit[IMAGEPARAM_PANEL_SLOTS];  // largest energy after the thermal steps
    uint16_t sharpenHorizontal[IMAGEPARAM_PANEL_SLOTS];
    uint16_t sharpenVertical[IMAGEPARAM_PANEL_SLOTS];
    uint16_t coringThreshold[IMAGEPARAM_PANEL_SLOTS];
    uint16_t sharpenSwitch;  // nonzero: sharpening on
    uint16_t thermalSwitch;  // nonzero: thermal model on
    uint16_t overcoatFill;   // low byte: the glossy overcoat's plane value
    uint16_t overcoatMatte;  // nonzero: matte pattern instead of the glossy fill
    uint16_t lineLength;     // energies per output line, imageWidth..2048
    int16_t imageShift;      // shift of the image within the line (positive to the right)
    uint16_t imageWidth;     // pixels per plane line, 1..2048
    uint16_t imageHeight;    // lines per plane, at least 1
    uint8_t reserved15956[4];
    uint8_t greyFlag;  // read only by the colour filter module (1 = grey image)
    uint8_t reserved15961[423];
};

static_assert(sizeof(ThermalRecord) == 128);
static_assert(offsetof(ThermalRecord, loss3) == 48);
static_assert(offsetof(ThermalRecord, lookAheadGain) == 64);
static_assert(offsetof(ThermalRecord, lookAheadThreshold) == 68);

static_assert(sizeof(ImageParam) == 16384);
static_assert(offsetof(ImageParam, energyTables) == 0);
static_assert(offsetof(ImageParam, warmupTables) == 2560);
static_assert(offsetof(ImageParam, thermalRecords) == 5120);
static_assert(offsetof(ImageParam, historyGainUp) == 5760);
static_assert(offsetof(ImageParam, historyGainDown) == 8320);
static_assert(offsetof(ImageParam, bottomFactors) == 10880);
static_assert(offsetof(ImageParam, bottomTables) == 11200);
static_assert(offsetof(ImageParam, sideFactors) == 13760);
static_assert(offsetof(ImageParam, sideTable) == 14016);
static_assert(offsetof(ImageParam, reserved14528) == 14528);
static_assert(offsetof(ImageParam, warmupStepScale) == 15808);
static_assert(offsetof(ImageParam, warmupFloorScale) == 15818);
static_assert(offsetof(ImageParam, warmupLimitScale) == 15828);
static_assert(offsetof(ImageParam, warmupStep) == 15840);
static_assert(offsetof(ImageParam, warmupFloor) == 15860);
static_assert(offsetof(ImageParam, warmupLimit) == 15880);
static_assert(offsetof(ImageParam, energyLimit) == 15900);
static_assert(offsetof(ImageParam, sharpenHorizontal) == 15910);
static_assert(offsetof(ImageParam, sharpenVertical) == 15920);
static_assert(offsetof(ImageParam, coringThreshold) == 15930);
static_assert(offsetof(ImageParam, sharpenSwitch) == 15940);
static_assert(offsetof(ImageParam, thermalSwitch) == 15942);
static_assert(offsetof(ImageParam, overcoatFill) == 15944);
static_assert(offsetof(ImageParam, overcoatMatte) == 15946);
static_assert(offsetof(ImageParam, lineLength) == 15948);
static_assert(offsetof(ImageParam, imageShift) == 15950);
static_assert(offsetof(ImageParam, imageWidth) == 15952);
static_assert(offsetof(ImageParam, imageHeight) == 15954);
static_assert(offsetof(ImageParam, greyFlag) == 15960);

// The exports, bound by name ("ImageProcessing", "ImageAvrCalc"). Both return 0.
// planes: three planes of imageWidth x imageHeight bytes one after another; out: room for
// 4 x imageHeight x lineLength energies (panel, line, position).
typedef int32_t (*ImageProcessingProc)(const uint8_t* planes, uint16_t* out,
                                       const ImageParam* param);
// planes: three planes of width x height bytes; out[0..2] receive their truncated means.
typedef int32_t (*ImageAvrCalcProc)(const uint8_t* planes, uint16_t width, uint16_t height,
                                    uint8_t* out);
