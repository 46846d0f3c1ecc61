// The print host: prints a picture or the built-in test card on the printer "Brelk XV20P" the
// way a Windows application does (CreateDCW, StartDocW, a page per card, EndDoc), writes the
// printer data stream to a file and can turn a stream back into a PNG of the printed card.
#include <unistd.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CardDrawing.h"
#include "JobSettings.h"
#include "LeftoverTemporaries.h"
#include "OutputFile.h"
#include "PathChecks.h"
#include "PrintOptions.h"
#include "PrinterInstall.h"
#include "PrinterStream.h"

namespace printhost {
namespace {

// The pages of a printer data stream file, read one at a time, each printed card written as a
// PNG when `png` is named. Returns the numbers of the pages sent without their picture; throws
// std::runtime_error when the stream is damaged, after writing the complete pages before it.
struct StreamCards {
    size_t printed = 0;
    std::vector<int> failed;
};

StreamCards ReadCards(const std::string& stream, const std::string& png) {
    std::ifstream in(stream, std::ios::binary);
    if (!in) throw std::runtime_error(stream + ": " + std::strerror(errno));
    // Without PNGs to write, the rasters are only checked, not turned back into cards.
    PrinterStreamReader reader(in, !png.empty());
    StreamCards cards;
    for (int number = 1; const std::optional<StreamPage> page = reader.Next(); ++number) {
        if (!page->hasRaster) {
            cards.failed.push_back(number);
            continue;
        }
        const size_t n = cards.printed++;
        if (png.empty()) continue;
        OutputFile file(NumberedPath(png, n));
        WritePng(page->card, file.TemporaryPath());
        file.Commit();
        std::cerr << "card " << number << " (" << page->copies << " cop"
                  << (page->copies == 1 ? "y" : "ies") << ") -> " << NumberedPath(png, n) << "\n";
    }
    return cards;
}

// What the drivers showed the user during the last page (a message box on Windows).
void ShowDriverMessages() {
    for (const winplat::control::ShownMessage& m : winplat::control::TakeShownMessages())
        std::cerr << winplat::ToUtf8(m.caption) << ": " << winplat::ToUtf8(m.text) << "\n";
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
    void StartDocument(const DOCINFOW& doc) {
        job_ = StartDocW(dc_, &doc);
        if (job_ <= 0) throw std::runtime_error("the document cannot be started");
        inDocument_ = true;
    }
    // Ends the document; a job whose data did not all reach its file (a full disk, a file size
    // limit) is a failure, although the application side reports none.
    void EndDocument() {
        inDocument_ = false;
        if (EndDoc(dc_) <= 0) throw std::runtime_error("the document cannot be ended");
        for (const winplat::control::JobRecord& record : winplat::control::Jobs(kPrinterName))
            if (record.id == static_cast<DWORD>(job_) &&
                record.state == winplat::control::JobState::Failed)
                throw std::runtime_error(
                    "the job failed: its data did not all reach the spool file");
    }

  private:
    HDC dc_;
    int job_ = 0;
    bool inDocument_ = false;
};

// Prints the job; its printer data stream goes to the host file `output`.
void Print(const PrintOptions& o, const std::string& output) {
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
    const std::u16string outputPath =
        winplat::ToWindowsPath(std::filesystem::absolute(output).string());
    doc.lpszOutput = outputPath.c_str();
    printer.StartDocument(doc);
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
        std::cerr << "card " << card << " of " << o.cards << " printed\n";
    }
    printer.EndDocument();
}

// Removes the numbered PNGs an earlier run left beyond this run's cards, so that none is taken
// for one of this run's.
void RemoveLeftoverPngs(const std::string& png, size_t printed) {
    if (png.empty()) return;
    for (size_t n = std::max<size_t>(printed, 1); std::filesystem::exists(NumberedPath(png, n));
         ++n) {
        std::filesystem::remove(NumberedPath(png, n));
        std::cerr << "removed " << NumberedPath(png, n) << ", left by an earlier run\n";
    }
}

int Decode(const PrintOptions& o) {
    const StreamCards cards = ReadCards(o.decodeInput, o.png);
    RemoveLeftoverPngs(o.png, cards.printed);
    for (int number : cards.failed)
        std::cerr << "page " << number << " was sent without its picture\n";
    if (cards.printed == 0) throw std::runtime_error("the stream holds no printed card");
    return 0;
}

void Install(const PrintOptions& o) {
    if (!o.sandboxRoot.empty()) {
        std::filesystem::create_directories(o.sandboxRoot);
        winplat::control::UseSandboxRoot(std::filesystem::absolute(o.sandboxRoot).string());
    }
    const std::string moduleDir = o.moduleDir.empty() ? XV20P_MODULE_DIR : o.moduleDir;
    if (!o.installPrinter) {
        if (!UseInstalledPrinter(moduleDir))
            throw std::runtime_error("the printer \"Brelk XV20P\" is not installed in " +
                                     winplat::SandboxRoot() +
                                     ": install it with the package's Setup.exe");
        return;
    }
    switch (EnsurePrinterInstalled(moduleDir)) {
        case Installation::Installed:
            std::cerr << "installed the printer \"Brelk XV20P\" in " << winplat::SandboxRoot()
                      << "\n";
            break;
        case Installation::Refreshed:
            std::cerr << "installed the driver files of \"Brelk XV20P\" again from " << moduleDir
                      << ": they differed from the installed ones\n";
            break;
        case Installation::Current:
            break;
    }
}

void CopyToStandardOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!in || !std::cout) throw std::runtime_error("standard output cannot be written");
}

int Run(const PrintOptions& o) {
    CheckPaths(o);
    if (!o.decodeInput.empty()) return Decode(o);
    RemoveLeftoverTemporaries({o.output == "-" ? "" : o.output, o.png, o.sheetPng});
    Install(o);
    const bool toStandardOutput = o.output == "-";
    OutputFile stream(toStandardOutput ? (std::filesystem::temp_directory_path() /
                                          ("printhost-" + std::to_string(getpid()) + ".prn"))
                                             .string()
                                       : o.output);
    Print(o, stream.TemporaryPath());
    const StreamCards cards = ReadCards(stream.TemporaryPath(), o.png);
    RemoveLeftoverPngs(o.png, cards.printed);
    if (toStandardOutput) {
        CopyToStandardOutput(stream.TemporaryPath());
    } else {
        stream.Commit();
        std::cerr << "printer data stream: " << o.output << " ("
                  << std::filesystem::file_size(o.output) << " bytes)\n";
    }
    for (int number : cards.failed)
        std::cerr << "printhost: card " << number << " was not printed\n";
    return cards.failed.empty() ? 0 : 1;
}

}  // namespace
}  // namespace printhost

int main(int argc, char** argv) {
    printhost::RemoveOutputFilesOnSignals();
    // Under a file size limit a write then fails and is reported instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    printhost::PrintOptions options;
    try {
        options = printhost::ParseOptions({argv + 1, argv + argc});
    } catch (const printhost::UsageError& e) {
        std::cerr << "printhost: " << e.what()
                  << "\nTry 'printhost --help' for more information.\n";
        return 2;
    }
    switch (options.request) {
        case printhost::PrintOptions::Request::Help:
            std::cout << printhost::kUsage;
            return std::cout.flush() ? 0 : 1;
        case printhost::PrintOptions::Request::Version:
            std::cout << "printhost " PRINTHOST_VERSION " (Brelk XV20P printer-driver package)\n";
            return std::cout.flush() ? 0 : 1;
        case printhost::PrintOptions::Request::Print:
            break;
    }
    try {
        return printhost::Run(options);
    } catch (const std::exception& e) {
        std::cerr << "printhost: " << e.what() << "\n";
        return 1;
    }
}
