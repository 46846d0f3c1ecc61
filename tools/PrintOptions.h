// The print host's command line: the card's settings, the colour filter's settings and what to
// write where.
#pragma once

#include <optional>
#include <stdexcept>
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
    enum class Request { Print, Help, Version };
    Request request = Request::Print;
    std::string sandboxRoot;  // empty: WINPLAT_ROOT or the layer's default
    std::string moduleDir;
    bool installPrinter = true;       // false: print only on a printer already installed
    std::string picture;              // empty: the built-in test card; "-": standard input
    std::string output = "card.prn";  // "-": standard output
    std::string png;                  // also write the stream as a PNG
    std::string sheetPng;             // also write the document sheet's pages as PNGs
    std::string decodeInput;          // only turn this stream into `png`
    int cards = 1;
    int orientation = 1;  // 1 portrait, 2 landscape
    int copies = 1;
    int zoom = 100;
    bool rotate180 = false;
    bool paperCut = true;
    int density = 100;
    int tone = 100;
    int topOffset = 0;
    bool trailEdgeCorrection = true;
    FilterOptions filter;
};

// A command line that cannot be followed; what() names the problem in one line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the command line: options as "--name value" or "--name=value", "--" ending them, then at
// most one picture. Throws UsageError.
PrintOptions ParseOptions(const std::vector<std::string>& args);

extern const char kUsage[];

}  // namespace printhost
