#include "PrintOptions.h"

#include <stdexcept>

namespace printhost {

const char kUsage[] = R"(usage: printhost [options] [PICTURE]
Prints PICTURE (PNG, JPEG or BMP), or the built-in test card, on the printer "Brelk XV20P"
and writes the printer data stream to a file. The printer is installed into the sandbox
first when it is not there yet.

  --root DIR             the sandbox folder that C:\ maps to (default: WINPLAT_ROOT)
  --modules DIR          the folder of the built modules
  --output FILE          the printer data stream (default: card.prn)
  --png FILE             also write the printed card(s) as a PNG
  --to-png STREAM        only turn the printer data stream STREAM into the --png file
  --cards N              print N cards (1..999)
card settings:
  --orientation portrait|landscape   (default portrait)
  --copies N             1..30
  --zoom N               25..400 percent
  --rotate180            rotate the card by 180 degrees
  --cut on|off           paper cut (default on)
  --density N            80..100
  --tone N               0..100
  --trail-edge on|off    trail edge correction (default on)
colour filter settings:
  --gamma N              gamma x 100, 30..300
  --brightness N  --contrast N  --saturation N               -20..20
  --cyan-red N  --magenta-green N  --yellow-blue N            -20..20
  --unsharp AMOUNT[,THRESHOLD]   unsharp mask, amount 25..325, threshold 0..20
  --match default|INPUT.icc,OUTPUT.icc   colour matching with the given profiles
)";

namespace {

int Number(const std::string& option, const std::string& text, int low, int high) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high)
        throw std::runtime_error(option + " wants a number from " + std::to_string(low) + " to " +
                                 std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

bool OnOff(const std::string& option, const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw std::runtime_error(option + " wants on or off, not \"" + text + "\"");
}

}  // namespace

PrintOptions ParseOptions(const std::vector<std::string>& args) {
    PrintOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        FilterOptions& f = o.filter;
        if (a == "--root")
            o.sandboxRoot = value();
        else if (a == "--modules")
            o.moduleDir = value();
        else if (a == "--output")
            o.output = value();
        else if (a == "--png")
            o.png = value();
        else if (a == "--to-png")
            o.decodeInput = value();
        else if (a == "--cards")
            o.cards = Number(a, value(), 1, 999);
        else if (a == "--orientation") {
            const std::string& v = value();
            if (v != "portrait" && v != "landscape")
                throw std::runtime_error("--orientation wants portrait or landscape");
            o.orientation = v == "portrait" ? 1 : 2;
        } else if (a == "--copies")
            o.copies = Number(a, value(), 1, 30);
        else if (a == "--zoom")
            o.zoom = Number(a, value(), 25, 400);
        else if (a == "--rotate180")
            o.rotate180 = true;
        else if (a == "--cut")
            o.paperCut = OnOff(a, value());
        else if (a == "--density")
            o.density = Number(a, value(), 80, 100);
        else if (a == "--tone")
            o.tone = Number(a, value(), 0, 100);
        else if (a == "--trail-edge")
            o.trailEdgeCorrection = OnOff(a, value());
        else if (a == "--gamma")
            f.gamma = Number(a, value(), 30, 300);
        else if (a == "--brightness")
            f.brightness = Number(a, value(), -20, 20);
        else if (a == "--contrast")
            f.contrast = Number(a, value(), -20, 20);
        else if (a == "--saturation")
            f.saturation = Number(a, value(), -20, 20);
        else if (a == "--cyan-red")
            f.cyanRed = Number(a, value(), -20, 20);
        else if (a == "--magenta-green")
            f.magentaGreen = Number(a, value(), -20, 20);
        else if (a == "--yellow-blue")
            f.yellowBlue = Number(a, value(), -20, 20);
        else if (a == "--unsharp") {
            const std::string& v = value();
            const size_t comma = v.find(',');
            f.unsharpAmount = Number(a, v.substr(0, comma), 25, 325);
            f.unsharpThreshold =
                comma == std::string::npos ? 0 : Number(a, v.substr(comma + 1), 0, 20);
        } else if (a == "--match") {
            const std::string& v = value();
            f.colorMatching = true;
            if (v != "default") {
                const size_t comma = v.find(',');
                if (comma == std::string::npos)
                    throw std::runtime_error("--match wants default or INPUT.icc,OUTPUT.icc");
                f.inputProfile = v.substr(0, comma);
                f.outputProfile = v.substr(comma + 1);
            }
        } else if (a == "--help" || a == "-h") {
            throw std::runtime_error("");
        } else if (!a.empty() && a[0] == '-') {
            throw std::runtime_error("unknown option " + a);
        } else if (o.picture.empty()) {
            o.picture = a;
        } else {
            throw std::runtime_error("only one picture can be printed at a time");
        }
    }
    if (!o.decodeInput.empty() && o.png.empty())
        throw std::runtime_error("--to-png needs --png FILE");
    return o;
}

}  // namespace printhost
