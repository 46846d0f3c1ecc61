/*
 * Run checks the block, then for each of the four panels resets the panel state, primes an
 * eleven-line ring of source lines and takes one step per image line. Each step rotates the ring
 * and reads one new line. It turns the centre line R[1] into energies through sharpening and the
 * panel's table, runs the thermal model and the line corrections over the window, and appends the
 * line to the output. Source and output positions run on across panels, so the panel order fixes
 * which plane each panel reads and which output block it fills.
 */
#include "EnergyPipeline.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace ipxv20p {

bool EnergyPipeline::Run(const uint8_t* planes, uint16_t* out, const ImageParam& param) {
    if (!HasValidGeometry(param)) return false;
    param_ = &param;
    planes_ = planes;
    out_ = out;
    // The window is computed once per call, so every panel places its lines identically.
    window_ = ComputeLineWindow(param.imageWidth, param.lineLength, param.imageShift);
    sourcePosition_ = 0;
    outputPosition_ = 0;
    corrections_.StartCall();
    overcoat_.Restart();
    for (int panel = 0; panel < kPanelCount; ++panel) {
        StartPanel(panel);
        PrimeRing();
        for (int line = 0; line < param.imageHeight; ++line) StepLine();
    }
    return true;
}

void EnergyPipeline::StartPanel(int panel) {
    const ImageParam& param = *param_;
    panel_ = panel;
    const bool sharpen = param.sharpenSwitch != 0;
    weights_.horizontal = sharpen ? param.sharpenHorizontal[panel] : 0;
    weights_.vertical = sharpen ? param.sharpenVertical[panel] : 0;
    coring_.Build(sharpen ? param.coringThreshold[panel] : 0);
    for (int k = 0; k < kRingLines; ++k) {
        // Clearing the guard bytes too makes a left or right neighbour beyond the ring line read
        // 0, and ring positions that reads never write stay 0.
        std::memset(ringStorage_[k], 0, sizeof ringStorage_[k]);
        ring_[k] = ringStorage_[k] + kGuard;
    }
    std::fill(std::begin(energy_), std::end(energy_), 0);
    // The bottom index counts down once per step, so the first line sees H - 1 and the last line
    // sees 0.
    linesToRead_ = param.imageHeight;
    bottomIndex_ = param.imageHeight;
    linesToOutput_ = param.imageHeight;
    corrections_.StartPanel(param, panel);
    thermalOn_ = param.thermalSwitch != 0;
    if (thermalOn_) {
        thermal_.StartPanel(param.thermalRecords[panel], param.energyLimit[panel],
                            param.imageWidth);
    }
}

// Line 0 goes into R[1] and R[2], lines 1 to 8 into R[3]..R[10]; R[0] stays zero.
void EnergyPipeline::PrimeRing() {
    ReadLine(ring_[1]);
    ++linesToRead_;
    sourcePosition_ -= param_->imageWidth;
    for (int k = 2; k < kRingLines; ++k) ReadLine(ring_[k]);
}

void EnergyPipeline::ReadLine(uint8_t* line) {
    const uint16_t width = param_->imageWidth;
    if (panel_ == kOvercoatPanel) {
        // Once the overcoat's lines are used up the recycled line keeps what it held.
        if (linesToRead_ > 0) {
            overcoat_.FillLine(line, *param_, window_.offset);
            --linesToRead_;
        }
        return;
    }
    if (linesToRead_ > 0) {
        // Only positions offset..offset+W-1 of the ring line are written.
        std::memcpy(line + window_.offset, planes_ + sourcePosition_, width);
        sourcePosition_ += width;
        --linesToRead_;
    } else {
        // The plane's lines are used up: its last line repeats.
        std::memcpy(line + window_.offset, planes_ + sourcePosition_ - width, width);
    }
}

void EnergyPipeline::StepLine() {
    // Only the pointers move: the old R[0] buffer becomes R[10] and the next read overwrites it.
    std::rotate(std::begin(ring_), std::begin(ring_) + 1, std::end(ring_));
    ReadLine(ring_[kRingLines - 1]);
    SharpenAndLookUp();
    --bottomIndex_;
    const bool inkPanel = panel_ != kOvercoatPanel;
    if (inkPanel) LookAheadLine();

    // Window place j is energy position start + j and image pixel firstPixel + j; the thermal
    // model and the corrections see only these count places.
    uint16_t* energy = energy_ + window_.start;
    const uint8_t* centre = ring_[1] + window_.offset + window_.firstPixel;
    if (thermalOn_) {
        thermal_.ApplyHeatHistory(energy, centre, window_.count, param_->historyGainUp[panel_],
                                  param_->historyGainDown[panel_]);
        thermal_.ExchangeLayers();
        thermal_.DiffuseLaterally();
        // The overcoat panel fills no look-ahead line, so the look-ahead correction runs for ink
        // panels only.
        if (inkPanel) thermal_.CorrectLookAhead(energy, lookAhead_ + window_.start, window_.count);
    }
    corrections_.Apply(energy, centre, window_.count, bottomIndex_);
    WriteLine();
}

void EnergyPipeline::SharpenAndLookUp() {
    const uint16_t* table = param_->energyTables[panel_];
    const uint8_t* up = ring_[0];
    const uint8_t* centre = ring_[1];
    const uint8_t* down = ring_[2];
    for (int j = 0; j < window_.count; ++j) {
        // x is a ring position; the guard byte keeps x - 1 and x + 1 inside the ring line at its
        // ends.
        const int x = window_.offset + window_.firstPixel + j;
        const int index = SharpenedIndex(centre[x], centre[x - 1], centre[x + 1], up[x], down[x],
                                         weights_, coring_);
        // Energy positions outside the window keep the 0 written in StartPanel for the whole
        // panel.
        energy_[window_.start + j] = std::min<uint16_t>(table[index], kMaxEnergy);
    }
}

// The average of the next four lines through the same energy table.
void EnergyPipeline::LookAheadLine() {
    const uint16_t* table = param_->energyTables[panel_];
    for (int j = 0; j < window_.count; ++j) {
        const int x = window_.offset + window_.firstPixel + j;
        // R[2] to R[5] are the four lines after the centre; the shift truncates, so 10, 11, 12 and
        // 14 give 47 >> 2 = 11.
        const int average = (ring_[2][x] + ring_[3][x] + ring_[4][x] + ring_[5][x]) >> 2;
        lookAhead_[window_.start + j] = std::min<uint16_t>(table[average], kMaxEnergy);
    }
}

void EnergyPipeline::WriteLine() {
    if (linesToOutput_ <= 0) return;
    const uint16_t length = param_->lineLength;
    // The whole L-position line is copied, so positions outside the window go out as 0.
    std::memcpy(out_ + outputPosition_, energy_, length * sizeof energy_[0]);
    outputPosition_ += length;
    --linesToOutput_;
}

}  // namespace ipxv20p
