// The print host: prints a picture or the built-in test card on the printer "Brelk XV20P" the
// way a Windows application does (CreateDCW, StartDocW, a page per card, EndDoc), writes the
// printer data stream to a file and can turn a stream back into a PNG of the printed card.
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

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
#include "InputFile.h"
#include "JobSettings.h"
#include "LeftoverTemporaries.h"
#include "OutputFile.h"
#include "PathChecks.h"
#include "PrintOptions.h"
#include "PrinterInstall.h"
#include "PrinterStream.h"
#include "SheetUser.h"

namespace printhost {
namespace {

namespace fs = std::filesystem;

// Writes a printed card's PNG.
void WriteCardPng(const StreamPage& page, const OutputTarget& target, int number) {
    OutputFile file(target);
    try {
        WritePng(page.card, file.TemporaryPath());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(target.name + ": " + e.what());
    }
    file.Commit();
    std::cerr << "card " << number << " (" << page.copies << " cop"
              << (page.copies == 1 ? "y" : "ies") << ") -> " << target.name << "\n";
}

// Counts the printed pages of a stream, passing over their rasters; of a damaged stream, the
// complete pages before the damage (turning it into PNGs then says what is wrong).
size_t CountPrintedPages(const std::string& stream) {
    std::ifstream in(stream, std::ios::binary);
    PrinterStreamReader reader(in, false);
    size_t pages = 0;
    try {
        while (const std::optional<StreamPage> page = reader.Next())
            if (page->hasRaster) ++pages;
    } catch (const std::runtime_error&) {
    }
    return pages;
}

// The numbered PNGs beyond this run's, which an earlier run with more cards may have left: they
// are named, and left as they are.
void ListOlderPngs(const std::vector<OutputTarget>& pngs, const std::string& png) {
    if (pngs.empty() || pngs.front().kind != OutputTarget::Kind::Replace) return;
    std::error_code ec;
    for (size_t n = pngs.size(); fs::exists(NumberedPath(png, n), ec); ++n)
        std::cerr << "printhost: " << NumberedPath(png, n)
                  << " is not from this run (an earlier run may have left it)\n";
}

// Turns the stream into PNGs, the n-th printed page into the n-th PNG.
int Decode(const PrintOptions& o) {
    const InputFile input(o.decodeInput);
    const RunOutputs outputs =
        CheckPaths(o, std::max<size_t>(1, CountPrintedPages(input.Path())), 0);
    std::ifstream in(input.Path(), std::ios::binary);
    if (!in) throw std::runtime_error(input.Name() + ": " + std::strerror(errno));
    PrinterStreamReader reader(in);
    size_t printed = 0;
    std::vector<int> failed;
    try {
        for (int number = 1; const std::optional<StreamPage> page = reader.Next(); ++number) {
            if (!page->hasRaster) {
                failed.push_back(number);
                continue;
            }
            WriteCardPng(*page, outputs.pngs.at(printed++), number);
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(input.Name() + ": " + e.what());
    }
    ListOlderPngs(outputs.pngs, o.png);
    for (int number : failed) std::cerr << "page " << number << " was sent without its picture\n";
    if (printed == 0) throw std::runtime_error(input.Name() + ": the stream holds no printed card");
    return 0;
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
        if (!dc_)
            throw std::runtime_error(
                "the printer's device context cannot be created: its rendering driver "
                "GD7XV20P.dll in " +
                winplat::ToUtf8(winplat::control::kDriverDirectory) + " does not start");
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
    // Ends the document; a job whose data did not all reach its file `output` (a full disk, a
    // file size limit) is a failure, although the application side reports none.
    void EndDocument(const std::string& output) {
        inDocument_ = false;
        if (EndDoc(dc_) <= 0) throw std::runtime_error("the document cannot be ended");
        for (const winplat::control::JobRecord& record : winplat::control::Jobs(kPrinterName))
            if (record.id == static_cast<DWORD>(job_) &&
                record.state == winplat::control::JobState::Failed)
                throw std::runtime_error(output +
                                         ": the job failed: the printer data stream did not "
                                         "all reach the file (a full disk, or a file size limit)");
    }

  private:
    HDC dc_;
    int job_ = 0;
    bool inDocument_ = false;
};

// The page that the card just ended added to the stream file, from byte `offset` to its end;
// `offset` moves past it.
StreamPage ReadNewPage(const std::string& stream, uint64_t& offset, bool turnCard) {
    std::ifstream in(stream, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    PrinterStreamReader reader(in, turnCard);
    std::optional<StreamPage> page = reader.Next();
    if (!page) throw std::runtime_error("the card sent nothing to the stream");
    offset = fs::file_size(stream);
    return std::move(*page);
}

// Prints the job; its printer data stream goes to the host file `stream`, and each printed
// card, read back from it, to its PNG. Returns the numbers of the cards not printed.
std::vector<int> Print(const PrintOptions& o, PictureFile* pictureFile, const RunOutputs& outputs,
                       const std::string& stream) {
    const JobDevmode devmode = BuildJobDevmode(o, outputs.sheetPictures);
    PrinterDc printer(devmode);
    HDC dc = printer.Get();
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    // The picture never needs more pixels than the page shows at the job's zoom.
    std::optional<PictureDib> picture;
    if (pictureFile) {
        const RgbImage image = pictureFile->Read({width, height});
        if (!image.warning.empty())
            std::cerr << "printhost: " << image.warning << "; its picture is printed whole\n";
        picture.emplace(image);
    }
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = picture ? u"picture" : u"test card";
    const std::u16string outputPath = winplat::ToWindowsPath(fs::absolute(stream).string());
    doc.lpszOutput = outputPath.c_str();
    printer.StartDocument(doc);
    std::vector<int> failed;
    std::string unreadable;  // why a card's data cannot be read back
    uint64_t offset = 0;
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
        StreamPage page;
        try {
            page = ReadNewPage(stream, offset, !outputs.pngs.empty());
        } catch (const std::runtime_error& e) {
            unreadable = "card " + std::to_string(card) + ": " + e.what();
            break;
        }
        if (!page.hasRaster) {
            failed.push_back(card);
            std::cerr << "printhost: card " << card << " of " << o.cards << " was not printed\n";
            continue;
        }
        std::cerr << "card " << card << " of " << o.cards << " printed\n";
        if (!outputs.pngs.empty()) WriteCardPng(page, outputs.pngs[card - 1], card);
    }
    // A job whose data did not reach its file says so before what could not be read back.
    printer.EndDocument(outputs.stream->kind == OutputTarget::Kind::StandardOutput
                            ? std::string("standard output")
                            : outputs.stream->name);
    if (!unreadable.empty()) throw std::runtime_error(unreadable);
    return failed;
}

void Install(const PrintOptions& o) {
    const std::string moduleDir = o.moduleDir.empty() ? XV20P_MODULE_DIR : o.moduleDir;
    CheckModules(moduleDir, o.installPrinter);
    if (!o.sandboxRoot.empty()) {
        std::error_code ec;
        const bool exists = fs::exists(o.sandboxRoot, ec);
        if (exists && !fs::is_directory(o.sandboxRoot, ec))
            throw std::runtime_error(o.sandboxRoot + ": Not a directory");
        if (!exists && !o.installPrinter)
            throw std::runtime_error(o.sandboxRoot +
                                     ": no such sandbox folder, so the printer \"Brelk XV20P\" "
                                     "is not installed there");
        if (!exists && !fs::create_directories(o.sandboxRoot, ec) && ec)
            throw std::runtime_error(o.sandboxRoot + ": " + ec.message());
        winplat::control::UseSandboxRoot(fs::absolute(o.sandboxRoot).string());
    }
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

int Run(const PrintOptions& o) {
    if (!o.decodeInput.empty()) return Decode(o);
    const RunOutputs outputs = CheckPaths(o, o.png.empty() ? 0 : static_cast<size_t>(o.cards),
                                          o.sheetPng.empty() ? 0 : SheetPictures(o));
    RemoveLeftoverTemporaries(outputs);
    std::optional<PictureFile> picture;
    if (!o.picture.empty()) picture.emplace(o.picture);
    Install(o);
    OutputFile stream(*outputs.stream);
    const std::vector<int> failed =
        Print(o, picture ? &*picture : nullptr, outputs, stream.TemporaryPath());
    ListOlderPngs(outputs.pngs, o.png);
    if (!failed.empty()) {
        std::cerr << "printhost: the printer data stream is not written, since "
                  << (failed.size() == 1 ? "a card was" : "cards were") << " not printed; "
                  << outputs.stream->name << " is as it was\n";
        return 1;
    }
    const uintmax_t size = fs::file_size(stream.TemporaryPath());
    stream.Commit();
    std::cerr << "printer data stream: "
              << (outputs.stream->kind == OutputTarget::Kind::StandardOutput
                      ? std::string("standard output")
                      : outputs.stream->name)
              << " (" << size << " bytes)\n";
    return 0;
}

}  // namespace
}  // namespace printhost

int main(int argc, char** argv) {
    printhost::RemoveOutputFilesOnSignals();
    // Under a file size limit a write then fails and is reported instead of ending the process,
    // and so does a write to a pipe or FIFO that nobody reads any more.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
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
