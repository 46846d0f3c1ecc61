// The print host: prints a picture or the built-in test card on the printer "Brelk XV20P" the
// way a Windows application does (CreateDCW, StartDocW, a page per card, EndDoc), writes the
// printer data stream to a file and can turn a stream back into a PNG of the printed card.
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardDrawing.h"
#include "JobSettings.h"
#include "PrintOptions.h"
#include "PrinterInstall.h"
#include "PrinterStream.h"

namespace printhost {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The PNG of page n: the file itself for the first page, "name-n.png" for the others.
std::string PagePng(const std::string& png, size_t n) {
    if (n == 0) return png;
    const std::filesystem::path p(png);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(n + 1) + p.extension().string()))
        .string();
}

void StreamToPng(const std::vector<StreamPage>& pages, const std::string& png) {
    size_t written = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].hasRaster) {
            std::cerr << "page " << i + 1 << " was sent without its picture\n";
            continue;
        }
        const std::string file = PagePng(png, written++);
        WritePng(pages[i].card, file);
        std::cout << "card " << i + 1 << " (" << pages[i].copies << " cop"
                  << (pages[i].copies == 1 ? "y" : "ies") << ") -> " << file << "\n";
    }
    if (written == 0) throw std::runtime_error("the stream holds no printed card");
}

// What the drivers showed the user during the last page (a message box on Windows).
void ShowDriverMessages() {
    for (const winplat::control::ShownMessage& m : winplat::control::TakeShownMessages())
        std::cerr << winplat::ToUtf8(m.caption) << ": " << winplat::ToUtf8(m.text) << "\n";
}

// Names each card that was sent without its picture; false when there was one.
bool AllCardsPrinted(const std::vector<StreamPage>& pages) {
    bool all = true;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pages[i].hasRaster) {
            std::cerr << "printhost: card " << i + 1 << " was not printed\n";
            all = false;
        }
    return all;
}

// The printer's device context, deleted however the job ends; a document still open then is
// aborted, so that no half job counts as printed.
class PrinterDc {
  public:
    explicit PrinterDc(const JobDevmode& devmode)
        : dc_(CreateDCW(nullptr, kPrinterName, nullptr, &devmode.dmPublic)) {
        if (!dc_) throw std::runtime_error("the printer's device context cannot be created");
    }
    ~PrinterDc() {
        if (inDocument_) AbortDoc(dc_);
        DeleteDC(dc_);
    }
    PrinterDc(const PrinterDc&) = delete;
    PrinterDc& operator=(const PrinterDc&) = delete;

    HDC Get() const { return dc_; }
    int StartDocument(const DOCINFOW& doc) {
        const int job = StartDocW(dc_, &doc);
        if (job <= 0) throw std::runtime_error("the document cannot be started");
        inDocument_ = true;
        return job;
    }
    void EndDocument() {
        inDocument_ = false;
        if (EndDoc(dc_) <= 0) throw std::runtime_error("the document cannot be ended");
    }

  private:
    HDC dc_;
    bool inDocument_ = false;
};

// Prints the job and returns the printer data stream it produced.
std::vector<uint8_t> Print(const PrintOptions& o) {
    const JobDevmode devmode = BuildJobDevmode(o);
    PrinterDc printer(devmode);
    HDC dc = printer.Get();
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    // The picture never needs more pixels than the page shows at the job's zoom.
    std::optional<PictureDib> picture;
    if (!o.picture.empty()) picture.emplace(ReadPicture(o.picture, {width, height}));
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = picture ? u"picture" : u"test card";
    const int job = printer.StartDocument(doc);
    for (int card = 1; card <= o.cards; ++card) {
        if (StartPage(dc) <= 0)
            throw std::runtime_error("card " + std::to_string(card) + " cannot be started");
        if (picture)
            DrawPicture(dc, width, height, *picture);
        else
            DrawTestCard(dc, width, height, card);
        if (EndPage(dc) <= 0)
            throw std::runtime_error("card " + std::to_string(card) + " cannot be finished");
        ShowDriverMessages();
        if (o.cards > 1) std::cout << "card " << card << " of " << o.cards << " printed\n";
    }
    printer.EndDocument();
    return winplat::control::JobOutput(kPrinterName, static_cast<DWORD>(job));
}

int Run(const PrintOptions& o) {
    if (!o.decodeInput.empty()) {
        StreamToPng(ReadPrinterStream(ReadFile(o.decodeInput)), o.png);
        return 0;
    }
    if (!o.sandboxRoot.empty()) {
        std::filesystem::create_directories(o.sandboxRoot);
        winplat::control::UseSandboxRoot(std::filesystem::absolute(o.sandboxRoot).string());
    }
    const std::string moduleDir = o.moduleDir.empty() ? XV20P_MODULE_DIR : o.moduleDir;
    switch (EnsurePrinterInstalled(moduleDir)) {
        case Installation::Installed:
            std::cout << "installed the printer \"Brelk XV20P\" in " << winplat::SandboxRoot()
                      << "\n";
            break;
        case Installation::Refreshed:
            std::cout << "installed the driver files of \"Brelk XV20P\" again from " << moduleDir
                      << ": they differed from the installed ones\n";
            break;
        case Installation::Current:
            break;
    }
    const std::vector<uint8_t> stream = Print(o);
    WriteFile(o.output, stream);
    std::cout << "printer data stream: " << o.output << " (" << stream.size() << " bytes)\n";
    const std::vector<StreamPage> pages = ReadPrinterStream(stream);
    if (!AllCardsPrinted(pages)) return 1;
    if (!o.png.empty()) StreamToPng(pages, o.png);
    return 0;
}

}  // namespace
}  // namespace printhost

int main(int argc, char** argv) {
    printhost::PrintOptions options;
    try {
        options = printhost::ParseOptions({argv + 1, argv + argc});
    } catch (const std::exception& e) {
        if (*e.what()) std::cerr << "printhost: " << e.what() << "\n";
        std::cerr << printhost::kUsage;
        return *e.what() ? 2 : 0;
    }
    try {
        return printhost::Run(options);
    } catch (const std::exception& e) {
        std::cerr << "printhost: " << e.what() << "\n";
        return 1;
    }
}
