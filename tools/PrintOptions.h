// The print host's command line: the card's settings, the colour filter's settings and what to
// write where.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace printhost {

struct FilterOptions {
    std::optional<int> gamma, brightness, contrast, saturation, cyanRed, magentaGreen, yellowBlue;
    std::optional<int> unsharpAmount, unsharpThreshold;
    bool colorMatching = false;
    std::string inputProfile, outputProfile;  // host paths; empty: the module's defaults

    bool ColorAdjustment() const {
        return gamma || brightness || contrast || saturation || cyanRed || magentaGreen ||
               yellowBlue;
    }
    bool Any() const { return ColorAdjustment() || unsharpAmount || colorMatching; }
};

struct PrintOptions {
    std::string sandboxRoot;  // empty: WINPLAT_ROOT or the layer's default
    std::string moduleDir;
    std::string picture;  // empty: the built-in test card
    std::string output = "card.prn";
    std::string png;          // also write the stream as a PNG
    std::string decodeInput;  // only turn this stream into `png`
    int cards = 1;
    int orientation = 1;  // 1 portrait, 2 landscape
    int copies = 1;
    int zoom = 100;
    bool rotate180 = false;
    bool paperCut = true;
    int density = 100;
    int tone = 100;
    bool trailEdgeCorrection = true;
    FilterOptions filter;
};

// Reads the command line; throws std::runtime_error with a message for the user on bad input.
PrintOptions ParseOptions(const std::vector<std::string>& args);

extern const char kUsage[];

}  // namespace printhost
