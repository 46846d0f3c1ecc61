/*
 * Turns the command line into PrintOptions through one table of options. Each entry says whether
 * the option takes a value and whether only a print job may use it, and carries a function that
 * checks the value and stores it. ParseOptions walks the arguments, splits "--name=value" or takes
 * the next argument as the value, refuses empty values and values that look like options, and
 * applies each option as it is met. Free arguments and everything after "--" are the picture, of
 * which there may be one. The --to-png rules are checked only after all arguments are read.
 */
#include "PrintOptions.h"

#include <functional>
#include <string_view>

namespace printhost {

// Printed for --help. Its ranges and defaults are kept separately from the option table below and
// from PrintOptions' initialisers, so changing one does not change the others.
const char kUsage[] = R"(usage: printhost [options] [--] [PICTURE]
       printhost --to-png STREAM --png FILE
Prints PICTURE (PNG, JPEG or BMP; "-" reads standard input), or the built-in test card, on the
printer "Brelk XV20P" and writes the printer data stream to a file. The printer is installed
into the sandbox first when it is not there, and its driver files again when they differ from
the built modules. Status and progress go to standard error. Options take their value as
"--name value" or "--name=value".

  --root DIR             the sandbox folder that C:\ maps to (default: WINPLAT_ROOT)
  --modules DIR          the folder of the built modules
  --no-install           print on the printer as it is installed (by the package's
                         Setup.exe); fail when it is not installed
  --output FILE          the printer data stream (default: card.prn; "-": standard output)
  --png FILE             also write the printed cards as PNGs, a file a card: FILE, then
                         FILE with -2, -3 ... before its extension (card.png, card-2.png)
  --sheet-png FILE       also write the driver's document sheet as the card's settings are
                         chosen in it, a PNG a page, named as --png names them, and
                         after them the colour adjustment and profile dialogs it opens
  --to-png STREAM        only turn the printer data stream STREAM into the --png files
  --cards N              print N cards, 1..999 (default 1)
  --help                 show this help and exit
  --version              show the version and exit
card settings:
  --orientation portrait|landscape   (default portrait)
  --copies N             1..30 (default 1)
  --zoom N               25..400 percent (default 100)
  --rotate180            rotate the card by 180 degrees (default: not rotated)
  --cut on|off           paper cut (default on)
  --density N            80..100 (default 100)
  --tone N               0..100 (default 100)
  --top-offset N         print top offset, -24..12 (default 0)
  --trail-edge on|off    trail edge correction (default on)
colour filter settings (each one given turns its part of the filter on):
  --gamma N              gamma x 100, 30..300 (default 100); above 100 darkens the
                         middle tones, below 100 lightens them
  --brightness N  --contrast N  --saturation N               -20..20 (default 0)
  --cyan-red N  --magenta-green N  --yellow-blue N            -20..20 (default 0)
  --unsharp AMOUNT[,THRESHOLD]   unsharp mask, amount 25..325, threshold 0..20
                         (without THRESHOLD: the colour filter module's default, 10)
  --match default|INPUT.icc,OUTPUT.icc   colour matching with the printer's own profiles
                         (sRGB in, XV20P-00.icc out) or the given ones
)";

namespace {

// Parses all of `text` as a decimal int in [low, high]. std::stoi throws on missing digits or
// overflow, and that is turned into the same message as trailing text or a value out of range. For
// example, --zoom 450 gives: --zoom wants a number from 25 to 400, not "450".
int Number(const std::string& what, const std::string& text, int low, int high) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // `used` falling short of the length catches trailing characters such as "12x".
    if (used != text.size() || value < low || value > high)
        throw UsageError(what + " wants a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

// Only the exact words on and off are accepted; "ON" or "1" is refused.
bool OnOff(const std::string& option, const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw UsageError(option + " wants on or off, not \"" + text + "\"");
}

// What an option is for: --to-png takes none of the options of a print job (the sandbox and the
// modules do not matter to it).
enum class Use { Any, Printing };

struct Option {
    // Matched whole against the text before any '='.
    std::string_view name;
    // false means the option is a switch, and "--name=value" is refused for it.
    bool takesValue;
    // Use::Printing options make --to-png refuse the command line.
    Use use;
    // Receives the option name as typed, for messages, and the value, which is empty for switches.
    std::function<void(PrintOptions&, const std::string& name, const std::string& value)> apply;
};

using Range = std::pair<int, int>;

// An option setting a number in a range.
template <typename Field>
Option NumberOption(std::string_view name, Field field, Range range) {
    // Every number option is a print-job option, --cards included.
    return {name, true, Use::Printing,
            [field, range](PrintOptions& o, const std::string& n, const std::string& v) {
                field(o) = Number(n, v, range.first, range.second);
            }};
}

// AMOUNT alone leaves unsharpThreshold unset, which means the module's default. "100,5" sets both,
// and "100," is refused. With no comma, substr(0, npos) is the whole text, and comma + 1 wraps to
// 0, which never equals the size because empty values are refused earlier.
void SetUnsharp(FilterOptions& f, const std::string& option, const std::string& v) {
    const size_t comma = v.find(',');
    f.unsharpAmount = Number(option + " amount", v.substr(0, comma), 25, 325);
    if (comma + 1 == v.size()) throw UsageError(option + " needs a threshold after the comma");
    if (comma != std::string::npos)
        f.unsharpThreshold = Number(option + " threshold", v.substr(comma + 1), 0, 20);
}

// PNGs are written a file each, so standard output cannot take them.
std::string PngName(const std::string& option, const std::string& v) {
    if (v == "-")
        throw UsageError(option + " needs a file name: PNGs do not go to standard output");
    return v;
}

void SetMatch(FilterOptions& f, const std::string& option, const std::string& v) {
    // Set before the value is looked at, so "default" turns matching on with both profile paths
    // left empty for the module's defaults.
    f.colorMatching = true;
    if (v == "default") return;
    const size_t comma = v.find(',');
    // Refuses "a.icc", ",b.icc" and "a.icc,": both names must be present. Only the first comma
    // splits.
    if (comma == std::string::npos || comma == 0 || comma + 1 == v.size())
        throw UsageError(option + " wants default or INPUT.icc,OUTPUT.icc, not \"" + v + "\"");
    f.inputProfile = v.substr(0, comma);
    f.outputProfile = v.substr(comma + 1);
}

const std::vector<Option>& Options() {
    using O = PrintOptions&;
    // Built on the first call and kept. Find searches the entries in order and stops at the first
    // match.
    static const std::vector<Option> options = {
        {"--root", true, Use::Any, [](O o, auto&, auto& v) { o.sandboxRoot = v; }},
        {"--modules", true, Use::Any, [](O o, auto&, auto& v) { o.moduleDir = v; }},
        {"--no-install", false, Use::Printing, [](O o, auto&, auto&) { o.installPrinter = false; }},
        {"--output", true, Use::Printing, [](O o, auto&, auto& v) { o.output = v; }},
        {"--png", true, Use::Any, [](O o, auto& n, auto& v) { o.png = PngName(n, v); }},
        {"--sheet-png", true, Use::Printing,
         [](O o, auto& n, auto& v) { o.sheetPng = PngName(n, v); }},
        {"--to-png", true, Use::Any, [](O o, auto&, auto& v) { o.decodeInput = v; }},
        {"--help", false, Use::Any,
         [](O o, auto&, auto&) { o.request = PrintOptions::Request::Help; }},
        {"--version", false, Use::Any,
         [](O o, auto&, auto&) { o.request = PrintOptions::Request::Version; }},
        NumberOption("--cards", [](O o) -> int& { return o.cards; }, {1, 999}),
        {"--orientation", true, Use::Printing,
         [](O o, auto& n, auto& v) {
             // Both words are checked first, so anything else fails instead of falling through to
             // landscape.
             if (v != "portrait" && v != "landscape")
                 throw UsageError(n + " wants portrait or landscape, not \"" + v + "\"");
             o.orientation = v == "portrait" ? 1 : 2;
         }},
        NumberOption("--copies", [](O o) -> int& { return o.copies; }, {1, 30}),
        NumberOption("--zoom", [](O o) -> int& { return o.zoom; }, {25, 400}),
        {"--rotate180", false, Use::Printing, [](O o, auto&, auto&) { o.rotate180 = true; }},
        {"--cut", true, Use::Printing, [](O o, auto& n, auto& v) { o.paperCut = OnOff(n, v); }},
        NumberOption("--density", [](O o) -> int& { return o.density; }, {80, 100}),
        NumberOption("--tone", [](O o) -> int& { return o.tone; }, {0, 100}),
        NumberOption("--top-offset", [](O o) -> int& { return o.topOffset; }, {-24, 12}),
        {"--trail-edge", true, Use::Printing,
         [](O o, auto& n, auto& v) { o.trailEdgeCorrection = OnOff(n, v); }},
        NumberOption("--gamma", [](O o) -> auto& { return o.filter.gamma; }, {30, 300}),
        NumberOption("--brightness", [](O o) -> auto& { return o.filter.brightness; }, {-20, 20}),
        NumberOption("--contrast", [](O o) -> auto& { return o.filter.contrast; }, {-20, 20}),
        NumberOption("--saturation", [](O o) -> auto& { return o.filter.saturation; }, {-20, 20}),
        NumberOption("--cyan-red", [](O o) -> auto& { return o.filter.cyanRed; }, {-20, 20}),
        NumberOption("--magenta-green", [](O o) -> auto& { return o.filter.magentaGreen; },
                     {-20, 20}),
        NumberOption("--yellow-blue", [](O o) -> auto& { return o.filter.yellowBlue; }, {-20, 20}),
        {"--unsharp", true, Use::Printing,
         [](O o, auto& n, auto& v) { SetUnsharp(o.filter, n, v); }},
        {"--match", true, Use::Printing, [](O o, auto& n, auto& v) { SetMatch(o.filter, n, v); }},
    };
    return options;
}

const Option& Find(const std::string& name) {
    for (const Option& option : Options())
        if (option.name == name) return option;
    // Names are compared whole, so an abbreviation such as "--zo" is unknown.
    throw UsageError("unknown option " + name);
}

}  // namespace

PrintOptions ParseOptions(const std::vector<std::string>& args) {
    PrintOptions o;
    std::string printingOption;  // the first option that --to-png does not take
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends option parsing; every later argument is taken as the picture, even one that starts
        // with '-'.
        if (arg == "--") {
            ++i;
            break;
        }
        // A lone "-" is a picture (standard input). Any other argument that starts with '-' is
        // looked up, so an unknown "-x" fails instead of becoming the picture.
        if (arg.size() < 2 || arg[0] != '-') {
            if (!o.picture.empty()) throw UsageError("only one picture can be printed at a time");
            o.picture = arg;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // "-h" is the only short name, and it is accepted for --help.
        const Option& option = Find(name == "-h" ? "--help" : name);
        std::string value;
        if (option.takesValue) {
            // Without '=', the next argument is consumed as the value, so "--output -" sends the
            // stream to standard output.
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError(name + " needs a value");
            if (value.empty()) throw UsageError(name + " needs a value, not an empty one");
            // Stops a forgotten value from swallowing the next option: "--png --cards 3" fails
            // here instead of naming a PNG "--cards". A single '-' is still a value.
            if (value.size() > 1 && value[0] == '-' && value[1] == '-')
                throw UsageError(name + " needs a value, not the option " + value);
        } else if (equals != std::string::npos) {
            throw UsageError(name + " takes no value");
        }
        // Only the first such option is kept, for the --to-png message.
        if (option.use == Use::Printing && printingOption.empty()) printingOption = name;
        // Applied at once, so a later occurrence of the same option overwrites the fields it sets.
        option.apply(o, name, value);
    }
    // These are the arguments after "--". There is one picture in all, counting any picture given
    // before the "--".
    for (; i < args.size(); ++i) {
        if (!o.picture.empty()) throw UsageError("only one picture can be printed at a time");
        o.picture = args[i];
    }
    // Help and version are returned without the --to-png checks below.
    if (o.request != PrintOptions::Request::Print) return o;
    // --to-png only decodes a stream, so it needs a PNG name and takes no picture. It refuses the
    // first print-job option seen: "--to-png card.prn --png c.png --zoom 50" fails with "--to-png
    // takes no --zoom".
    if (!o.decodeInput.empty()) {
        if (o.png.empty()) throw UsageError("--to-png needs --png FILE");
        if (!o.picture.empty()) throw UsageError("--to-png takes no picture");
        if (!printingOption.empty()) throw UsageError("--to-png takes no " + printingOption);
    }
    return o;
}

}  // namespace printhost
