// Printing a 1050 x 1680 picture card through the whole path (application, GDI, rendering
// driver, colour filter, spooler), each measure a ratio to references taken in the same
// iterations. With no filter stage on, the card is held to what it cannot avoid: W, writing a
// new file of the card's 5,292,022 bytes with one write call in the spooler's folder; B, loading
// and releasing the three libraries as the filter module does at each page; and C, a warm copy of
// the page's 5,292,000 bytes: a card within W + B + 10 C, each further page of its document
// within W + B + 9 C. A picture scaled to the page and a card at zoom 200 are held to the 1:1
// card; with every filter stage on, the card is held to the filter module's own page pass. Every
// term runs once before the timed iterations, and each ratio is one of the terms' medians.
#include <benchmark/benchmark.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <FilterEntryPoints.h>
#include <FilterInterface.h>
#include <DevmodeDefaults.h>

#include "bench_terms.h"
#include "filter_module.h"

#include <fcntl.h>
#include <unistd.h>
#include <winplat/paths.h>

#include <ctime>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";
constexpr int kWidth = 1050, kHeight = 1680;
constexpr size_t kPageBytes = 3 * size_t{kWidth} * kHeight;
constexpr size_t kCardStream = 22 + kPageBytes;  // the page's header and raster

// Every term is timed by the processor time of the process, the work of every thread that the
// filter spreads its page over and the kernel's part in the writes and loads included, so that
// the other work of a shared machine counts in none of them.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

double Seconds(Clock::time_point since) {
    return Clock::now() - since;
}

// Installs the printer into the current sandbox from the built modules.
void InstallThePrinter() {
    winplat::control::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver.name = kPrinter;
    winplat::control::InstallDriverFiles(
        setup, XV20P_MODULE_DIR,
        {"GD7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll", "IPXV20P.dll", "QMXV20P.dll"});
    winplat::control::InstallPrinter(setup);
}

// A sandbox with the printer installed.
struct Installed {
    Installed() { InstallThePrinter(); }
    winplat::control::Sandbox box;
};

// A photo-like picture as a top-down 24-bit DIB, of the page's size unless told otherwise.
struct Picture {
    explicit Picture(int width = kWidth, int height = kHeight) : width(width), height(height) {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        const size_t stride = (3 * size_t(width) + 3) / 4 * 4;
        bits.resize(stride * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &bits[y * stride + 3 * x];
                p[0] = static_cast<uint8_t>(x * 255 / width);
                p[1] = static_cast<uint8_t>(y * 255 / height);
                p[2] = static_cast<uint8_t>((x + y) & 0xFF);
            }
    }
    int width, height;
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
};

// The page image that the driver hands the filter for `picture` drawn 1:1: its rows back to back,
// red first.
std::vector<uint8_t> PageImage(const Picture& picture) {
    std::vector<uint8_t> page(kPageBytes);
    const size_t stride = picture.bits.size() / kHeight;
    for (size_t y = 0; y < kHeight; ++y)
        for (size_t x = 0; x < kWidth; ++x) {
            const uint8_t* from = &picture.bits[y * stride + 3 * x];
            uint8_t* to = &page[3 * (y * kWidth + x)];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    return page;
}

// A profile of Debian's icc-profiles-free, as the Windows path the filter module reads.
void SetProfile(char (&field)[FILTER_PROFILE_PATH_SIZE], const char* name) {
    std::snprintf(field, sizeof field, "Z:\\usr\\share\\color\\icc\\%s", name);
}

// The filter settings with every stage on; colour matching from sRGB to a wider RGB space.
FilterSettings AllStages(FilterSettings s) {
    SetProfile(s.inputProfile, "sRGB.icc");
    SetProfile(s.outputProfile, "compatibleWithAdobeRGB1998.icc");
    return filter_test::EveryStageOn(s);
}

// The module's page pass alone, as the driver runs it.
void PagePass(const FilterEntryPoints& api, const FilterSettings& settings, uint8_t* page) {
    int16_t err = 0;
    FilterHandle* h = api.open(&err);
    FilterSettings s = settings;
    int32_t size = sizeof s;
    api.preference(h, FILTER_PREF_SET, 0, &s, &size, &err);
    api.initpage(h, kWidth, kHeight, 0, &err);
    api.startpage(h, &err);
    api.filterDo(h, page, 0, 0, 0, 0, &err);
    api.endpage(h, &err);
    api.close(h);
    api.disposPtr(h);
}

JobDevmode Devmode(const FilterSettings* settings, LONG zoom = 100) {
    JobDevmode r{};
    common::BuildDefaultDevmode(&r, nullptr, kPrinter);
    r.dmPrivate.signature = kDevmodeSignature;
    r.dmPrivate.orientation = DMORIENT_PORTRAIT;
    r.dmPrivate.zoom = zoom;
    if (settings) {
        r.dmPrivate.filterSettings.valid = 1;
        r.dmPrivate.filterSettings.length = sizeof *settings;
        std::memcpy(r.dmPrivate.filterSettings.area, settings, sizeof *settings);
    }
    common::FillPublicDevmode(&r, nullptr, kPrinter);
    return r;
}

// A device context of the printer that prints documents of cards, each page the picture drawn
// at its own size or stretched over the whole printable surface.
class CardPrinter {
  public:
    explicit CardPrinter(const JobDevmode& devmode)
        : dc_(CreateDCW(nullptr, kPrinter, nullptr, &devmode.dmPublic)) {
        if (!dc_) throw std::runtime_error("the printer's device context cannot be made");
    }
    ~CardPrinter() { DeleteDC(dc_); }
    CardPrinter(const CardPrinter&) = delete;
    CardPrinter& operator=(const CardPrinter&) = delete;

    // The seconds that one document of `pages` pages takes.
    double Print(const Picture& picture, int pages = 1, bool overSurface = false) {
        const int w = overSurface ? GetDeviceCaps(dc_, HORZRES) : picture.width;
        const int h = overSurface ? GetDeviceCaps(dc_, VERTRES) : picture.height;
        DOCINFOW doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = u"bench";
        const auto t = Clock::now();
        const int job = StartDocW(dc_, &doc);
        for (int page = 0; page < pages; ++page) {
            StartPage(dc_);
            StretchDIBits(dc_, 0, 0, w, h, 0, 0, picture.width, picture.height, picture.bits.data(),
                          &picture.info, DIB_RGB_COLORS, SRCCOPY);
            EndPage(dc_);
        }
        EndDoc(dc_);
        const double took = Seconds(t);
        jobs_.push_back({static_cast<DWORD>(job), pages});
        return took;
    }

    // Every job holds its whole cards. Checked after the timed loop, so that reading the
    // output back does not run between the cards it times.
    bool Printed() const {
        for (const auto& [job, pages] : jobs_)
            if (winplat::control::JobOutput(kPrinter, job).size() != size_t(pages) * kCardStream)
                return false;
        return !jobs_.empty();
    }

  private:
    HDC dc_;
    std::vector<std::pair<DWORD, int>> jobs_;
};

// The terms a card cannot avoid, measured once an iteration beside it.
class Unavoidable {
  public:
    // `spoolFolder`: the host folder of the printer's spool files.
    explicit Unavoidable(std::string spoolFolder)
        : path_(std::move(spoolFolder) + "/unavoidable.SPL"),
          stream_(kCardStream, 0x5A),
          from_(kPageBytes, 1),
          to_(kPageBytes) {}

    // One measure of each term, kept unless it is the one before the timed iterations.
    void Measure(bool kept = true) {
        auto t = Clock::now();
        WriteNewFile();
        const double write = Seconds(t);
        std::remove(path_.c_str());
        t = Clock::now();
        LoadAndRelease();
        const double binding = Seconds(t);
        t = Clock::now();
        std::memcpy(to_.data(), from_.data(), kPageBytes);
        benchmark::DoNotOptimize(to_.data());
        const double copy = Seconds(t);
        if (!kept) return;
        write_.Add(write);
        binding_.Add(binding);
        copy_.Add(copy);
    }

    // W + B + n C of the medians.
    double Limit(double copies) const {
        return write_.Median() + binding_.Median() + copies * copy_.Median();
    }

    // The terms in copies of the page.
    void Show(benchmark::State& state) const {
        state.counters["W_in_C"] = write_.Median() / copy_.Median();
        state.counters["B_in_C"] = binding_.Median() / copy_.Median();
    }

    double copy() const { return copy_.Median(); }

  private:
    void WriteNewFile() const {
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written =
            fd >= 0 && write(fd, stream_.data(), stream_.size()) == ssize_t(stream_.size());
        if (fd < 0 || close(fd) != 0 || !written)
            throw std::runtime_error("the spooler's folder cannot be written");
    }

    // Binding each library also looks its entry points up, which costs next to nothing.
    static void LoadAndRelease() {
        HMODULE modules[3];
        HMODULE* next = modules;
        for (const char16_t* name : {u"QMXV20P.dll", u"CMXV20P.dll", u"IPXV20P.dll"}) {
            const std::u16string path =
                winplat::control::kDriverDirectory + std::u16string(u"\\") + name;
            *next = LoadLibraryW(path.c_str());
            if (!*next++) throw std::runtime_error("a library of the filter cannot be loaded");
        }
        for (HMODULE module : modules) FreeLibrary(module);
    }

    std::string path_;
    std::vector<uint8_t> stream_, from_, to_;
    bench::Term write_, binding_, copy_;
};

// The host folder that the printer's spool files go to, found from the job of one card.
std::string SpoolFolder(CardPrinter& printer, const Picture& picture) {
    printer.Print(picture);
    const std::u16string output = winplat::control::Jobs(kPrinter).back().outputFile;
    return std::filesystem::path(*winplat::MapPath(output)).parent_path().string();
}

// `subject` (the seconds of one measure with the printer and the page's picture) against
// W + B + `copies` C measured in turns with it, and against W + B + `aimCopies` C when given.
template <typename Subject>
void AgainstUnavoidable(benchmark::State& state, double copies, double aimCopies, Subject subject) {
    Installed installed;
    Picture picture;
    CardPrinter printer(Devmode(nullptr));
    Unavoidable unavoidable(SpoolFolder(printer, picture));
    subject(printer, picture);
    unavoidable.Measure(false);
    bench::Term seconds;
    for (auto _ : state) {
        seconds.Add(subject(printer, picture));
        unavoidable.Measure();
    }
    if (!printer.Printed()) state.SkipWithError("a card was not printed");
    bench::ReportRatio(state, "ratio", seconds.Median() / unavoidable.Limit(copies), 1.0);
    if (aimCopies > 0)
        bench::ReportRatio(state, "aim_ratio", seconds.Median() / unavoidable.Limit(aimCopies),
                           1.0);
    state.counters["in_C"] = seconds.Median() / unavoidable.copy();
    unavoidable.Show(state);
}

void BM_CardNoFilterStage(benchmark::State& state) {
    AgainstUnavoidable(state, 10, 5, [](CardPrinter& printer, const Picture& picture) {
        return printer.Print(picture);
    });
}
BENCHMARK(BM_CardNoFilterStage)->Unit(benchmark::kMillisecond)->Iterations(20);

// A document of two cards against one of one card: what the further page adds.
void BM_FurtherPageNoFilterStage(benchmark::State& state) {
    AgainstUnavoidable(state, 9, 0, [](CardPrinter& printer, const Picture& picture) {
        return printer.Print(picture, 2) - printer.Print(picture, 1);
    });
}
BENCHMARK(BM_FurtherPageNoFilterStage)->Unit(benchmark::kMillisecond)->Iterations(10);

// Against the 1:1 card in the same iterations: `picture` drawn over the surface of a printer
// with `devmode`.
void AgainstOneToOne(benchmark::State& state, const JobDevmode& devmode, const Picture& picture,
                     double limit) {
    Installed installed;
    const Picture own;
    CardPrinter oneToOne(Devmode(nullptr));
    CardPrinter subject(devmode);
    oneToOne.Print(own);
    subject.Print(picture, 1, true);
    bench::Term card, other;
    for (auto _ : state) {
        card.Add(oneToOne.Print(own));
        other.Add(subject.Print(picture, 1, true));
    }
    if (!oneToOne.Printed() || !subject.Printed()) state.SkipWithError("a card was not printed");
    bench::ReportRatio(state, "ratio", other.Median() / card.Median(), limit);
}

// A picture of two thirds of the page's size, scaled up to it.
void BM_ScaledPicture(benchmark::State& state) {
    AgainstOneToOne(state, Devmode(nullptr), Picture(700, 1120), 1.5);
}
BENCHMARK(BM_ScaledPicture)->Unit(benchmark::kMillisecond)->Iterations(10);

// The page's picture over the whole surface of zoom 200, which is banded.
void BM_Zoom200(benchmark::State& state) {
    AgainstOneToOne(state, Devmode(nullptr, 200), Picture(), 3.0);
}
BENCHMARK(BM_Zoom200)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fixture's sandbox, with the filter module and its libraries, takes the printer too.
void BM_CardEveryFilterStage(benchmark::State& state) {
    filter_test::FilterModule filter;
    InstallThePrinter();
    filter.Load();
    Picture picture;
    const FilterSettings settings = AllStages(filter_test::DefaultSettings(filter.api));
    CardPrinter printer(Devmode(&settings));
    const std::vector<uint8_t> drawn = PageImage(picture);
    std::vector<uint8_t> page;
    auto pagePass = [&] {
        page = drawn;
        const auto t = Clock::now();
        PagePass(filter.api, settings, page.data());
        return Seconds(t);
    };
    printer.Print(picture);
    pagePass();
    bench::Term subject, reference;
    for (auto _ : state) {
        subject.Add(printer.Print(picture));
        reference.Add(pagePass());
    }
    if (!printer.Printed()) state.SkipWithError("a card was not printed");
    bench::ReportRatio(state, "ratio", subject.Median() / reference.Median(), 1.2);
}
BENCHMARK(BM_CardEveryFilterStage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
