// Printing one 1050 x 1680 picture card through the whole path (application, GDI, rendering
// driver, colour filter, spooler), as a ratio to a reference measured in the same iterations:
// with no filter stage on, to a plain copy of the page's 5,292,000 bytes; with every stage on,
// to the colour filter module's own page pass over the same page.
#include <benchmark/benchmark.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <FilterEntryPoints.h>
#include <FilterInterface.h>
#include <DevmodeDefaults.h>

#include "filter_module.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr char16_t kPrinter[] = u"Brelk XV20P";
constexpr int kWidth = 1050, kHeight = 1680;
constexpr size_t kPageBytes = 3 * size_t{kWidth} * kHeight;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A sandbox with the printer installed from the built modules.
struct Installed {
    Installed() {
        winplat::control::PrinterSetup setup;
        setup.name = kPrinter;
        setup.driver.name = kPrinter;
        winplat::control::InstallDriverFiles(
            setup, XV20P_MODULE_DIR,
            {"GD7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll", "IPXV20P.dll", "QMXV20P.dll"});
        winplat::control::InstallPrinter(setup);
    }
    winplat::control::Sandbox box;
};

// A photo-like picture as a top-down 24-bit DIB.
struct Picture {
    Picture() {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        const size_t stride = (3 * kWidth + 3) / 4 * 4;
        bits.resize(stride * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = &bits[y * stride + 3 * x];
                p[0] = static_cast<uint8_t>(x * 255 / kWidth);
                p[1] = static_cast<uint8_t>(y * 255 / kHeight);
                p[2] = static_cast<uint8_t>((x + y) & 0xFF);
            }
    }
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
};

// A profile of Debian's icc-profiles-free, as the Windows path the filter module reads.
void SetProfile(char (&field)[FILTER_PROFILE_PATH_SIZE], const char* name) {
    std::snprintf(field, sizeof field, "Z:\\usr\\share\\color\\icc\\%s", name);
}

// The filter settings with every stage on; colour matching from sRGB to a wider RGB space.
FilterSettings AllStages(FilterSettings s) {
    SetProfile(s.inputProfile, "sRGB.icc");
    SetProfile(s.outputProfile, "compatibleWithAdobeRGB1998.icc");
    s.colorAdjust = 1;
    s.gamma = 120;
    s.brightness = 3;
    s.contrast = 2;
    s.saturation = 4;
    s.cyanRed = 1;
    s.magentaGreen = -1;
    s.yellowBlue = 2;
    s.colorMatching = 1;
    s.unsharpMask = 1;
    s.amount = 150;
    s.threshold = 2;
    return s;
}

struct Filter {
    Filter() {
        std::u16string path = winplat::control::kDriverDirectory;
        path += u"\\CFXV20P.dll";
        module = LoadLibraryW(path.c_str());
        if (!BindFilterEntryPoints(module, api))
            throw std::runtime_error("the colour filter module cannot be bound");
    }
    ~Filter() { FreeLibrary(module); }
    // The module's page pass alone, as the driver runs it.
    void PagePass(const FilterSettings& settings, uint8_t* page) {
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
    HMODULE module;
    FilterEntryPoints api{};
};

JobDevmode Devmode(const FilterSettings* settings) {
    JobDevmode r{};
    common::BuildDefaultDevmode(&r, nullptr, kPrinter);
    r.dmPrivate.signature = kDevmodeSignature;
    r.dmPrivate.orientation = DMORIENT_PORTRAIT;
    if (settings) {
        r.dmPrivate.filterSettings.valid = 1;
        r.dmPrivate.filterSettings.length = sizeof *settings;
        std::memcpy(r.dmPrivate.filterSettings.area, settings, sizeof *settings);
    }
    common::FillPublicDevmode(&r, nullptr, kPrinter);
    return r;
}

// One document of one card; returns its job.
DWORD PrintCard(HDC dc, const Picture& picture) {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = u"bench";
    const int job = StartDocW(dc, &doc);
    StartPage(dc);
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, picture.bits.data(),
                  &picture.info, DIB_RGB_COLORS, SRCCOPY);
    EndPage(dc);
    EndDoc(dc);
    return static_cast<DWORD>(job);
}

// Every job of the run holds one whole card. Checked after the timed loop, so that reading the
// output back does not run between the cards it times.
bool Printed(const std::vector<DWORD>& jobs) {
    for (DWORD job : jobs)
        if (winplat::control::JobOutput(kPrinter, job).size() != 5292022) return false;
    return !jobs.empty();
}

void Report(benchmark::State& state, double subject, double reference, double limit) {
    state.counters["ratio"] = subject / reference;
    state.counters["limit"] = limit;
}

void BM_CardNoFilterStage(benchmark::State& state) {
    Installed installed;
    Picture picture;
    const JobDevmode devmode = Devmode(nullptr);
    HDC dc = CreateDCW(nullptr, kPrinter, nullptr, &devmode.dmPublic);
    std::vector<uint8_t> from(kPageBytes, 1), to(kPageBytes);
    double subject = 0, reference = 0;
    std::vector<DWORD> jobs;
    for (auto _ : state) {
        auto t = Clock::now();
        jobs.push_back(PrintCard(dc, picture));
        subject += Seconds(t);
        t = Clock::now();
        std::memcpy(to.data(), from.data(), kPageBytes);
        benchmark::DoNotOptimize(to.data());
        reference += Seconds(t);
    }
    DeleteDC(dc);
    if (!Printed(jobs)) state.SkipWithError("a card was not printed");
    Report(state, subject, reference, 10.0);
}
BENCHMARK(BM_CardNoFilterStage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CardEveryFilterStage(benchmark::State& state) {
    Installed installed;
    Picture picture;
    Filter filter;
    const FilterSettings settings = AllStages(filter_test::DefaultSettings(filter.api));
    const JobDevmode devmode = Devmode(&settings);
    HDC dc = CreateDCW(nullptr, kPrinter, nullptr, &devmode.dmPublic);
    std::vector<uint8_t> page(kPageBytes);
    double subject = 0, reference = 0;
    std::vector<DWORD> jobs;
    for (auto _ : state) {
        auto t = Clock::now();
        jobs.push_back(PrintCard(dc, picture));
        subject += Seconds(t);
        for (size_t i = 0; i < kPageBytes; ++i) page[i] = static_cast<uint8_t>(i * 7);
        t = Clock::now();
        filter.PagePass(settings, page.data());
        reference += Seconds(t);
    }
    DeleteDC(dc);
    if (!Printed(jobs)) state.SkipWithError("a card was not printed");
    Report(state, subject, reference, 1.2);
}
BENCHMARK(BM_CardEveryFilterStage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
