// Printer records and default DEVMODEs in the printer store.
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include <winplat/strings.h>

#include <filesystem>

#include "installed_store.h"
#include "store.h"
#include "store_files.h"

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

std::string RecordPath(const std::string& folder) {
    return folder + "/printer.txt";
}

std::string DevmodePath(const std::string& folder) {
    return folder + "/devmode.bin";
}

// Turns the record into the text fields that FromFields reads back under the same keys;
// AppendDriverFields adds the driver's fields.
Fields ToFields(const PrinterRecord& p) {
    Fields f = {{"name", ToUtf8(p.name)},
                {"port", ToUtf8(p.portName)},
                {"processor", ToUtf8(p.printProcessor)},
                {"datatype", ToUtf8(p.dataType)},
                {"attributes", std::to_string(p.attributes)},
                {"administer", p.grantsAdminister ? "1" : "0"}};
    AppendDriverFields(f, p.driver);
    return f;
}

PrinterRecord FromFields(const Fields& f) {
    PrinterRecord p;
    auto text = [&](const char* key) { return FromUtf8(FieldValue(f, key)); };
    p.name = text("name");
    p.portName = text("port");
    p.printProcessor = text("processor");
    p.dataType = text("datatype");
    // strtoul reads 0 from text with no leading digits, so an unreadable attributes field gives no
    // attributes.
    p.attributes =
        static_cast<DWORD>(std::strtoul(FieldValue(f, "attributes").c_str(), nullptr, 10));
    // Any value but "0" grants administer access.
    p.grantsAdminister = FieldValue(f, "administer") != "0";
    p.driver = DriverFromFields(f);
    return p;
}

// A fresh folder name for a new printer; the caller holds the store's lock, so that no other
// process takes the name meanwhile.
std::string NewPrinterFolder() {
    std::string root = StoreRoot();
    // Counts up from 1 and takes the first printerN that is not there, so the number of a removed
    // printer is used again. An error from exists makes that number count as taken.
    for (unsigned n = 1;; ++n) {
        std::string folder = root + "/printer" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(folder, ec) && !ec) return folder;
    }
}

// A folder name of the store that no printer is found under: a printer's folder is made, and
// taken away, under such a name.
std::string HiddenFolder() {
    // The process id together with a per-process counter keeps names apart across processes and
    // across calls within one process. The leading dot is what IsPrinterFolder leaves out.
    static std::atomic<unsigned> counter{0};
    return StoreRoot() + "/.folder" + std::to_string(getpid()) + "." +
           std::to_string(counter.fetch_add(1));
}

bool IsPrinterFolder(const fs::directory_entry& entry) {
    std::error_code ec;
    // Folders whose names start with a dot are being built or removed, and are never listed as
    // printers.
    return entry.is_directory(ec) && !entry.path().filename().string().starts_with(".");
}

// Takes the folder out of the store at once, then removes what it held.
bool RemoveFolder(const std::string& folder) {
    const std::string hidden = HiddenFolder();
    std::error_code ec;
    // The rename takes the printer out of the store in one step, so a reader sees it either
    // present or gone. If the rename fails, nothing is deleted and the call returns false.
    fs::rename(folder, hidden, ec);
    if (ec) return false;
    // Errors while deleting are not reported: by this point the printer has already left the
    // store.
    fs::remove_all(hidden, ec);
    return true;
}

}  // namespace

std::optional<PrinterRecord> LoadPrinter(const std::string& folder) {
    auto text = ReadBytes(RecordPath(folder));
    if (!text) return std::nullopt;
    return FromFields(ParseFields(*text));
}

// Under the lock: a folder renamed while the store's folder is read may be missed.
std::vector<std::pair<std::string, PrinterRecord>> LoadPrinters() {
    StoreLock lock;
    std::vector<std::pair<std::string, PrinterRecord>> printers;
    std::error_code ec;
    // With an error code, an unreadable store root gives an empty loop, and so no printers.
    for (const auto& entry : fs::directory_iterator(StoreRoot(), ec)) {
        if (!IsPrinterFolder(entry)) continue;
        std::string folder = entry.path().string();
        // A folder with no readable record is skipped.
        if (auto record = LoadPrinter(folder)) printers.emplace_back(folder, std::move(*record));
    }
    return printers;
}

std::optional<std::string> FindPrinter(std::u16string_view name) {
    // The first match in directory order wins.
    for (auto& [folder, record] : LoadPrinters())
        if (EqualIgnoringAsciiCase(name, std::u16string_view(record.name))) return folder;
    return std::nullopt;
}

std::string SavePrinter(const PrinterRecord& printer) {
    StoreLock lock;
    // When no printer has this name, nothing is written and the answer is an empty folder name.
    std::string folder = FindPrinter(printer.name).value_or("");
    if (folder.empty()) return {};
    return WriteAtomically(RecordPath(folder), FormatFields(ToFields(printer))) ? folder : "";
}

std::string ReplacePrinter(const PrinterRecord& printer,
                           const std::function<bool(const std::string&)>& fill) {
    StoreLock lock;
    const std::string building = HiddenFolder();
    std::error_code ec;
    // The record is written last, after fill, into a hidden folder that no listing sees while it
    // is incomplete.
    bool made = fs::create_directory(building, ec) && fill(building) &&
                WriteAtomically(RecordPath(building), FormatFields(ToFields(printer)));
    // The final name is chosen under the lock, after building, so no other process can take it
    // first.
    const std::string folder = NewPrinterFolder();
    // The comma expression renames the folder, then counts it as done only if the rename left no
    // error.
    made = made && (fs::rename(building, folder, ec), !ec);
    if (!made) {
        // On any failure the partial folder is deleted and any printer of the same name stays as
        // it was.
        fs::remove_all(building, ec);
        return {};
    }
    // Folders of the same name, ASCII case ignored, are removed only after the rename has
    // succeeded. Every duplicate goes, not just one.
    for (auto& [other, record] : LoadPrinters())
        if (other != folder &&
            EqualIgnoringAsciiCase(std::u16string_view(printer.name), record.name))
            RemoveFolder(other);
    return folder;
}

bool RemovePrinter(std::u16string_view name) {
    StoreLock lock;
    auto folder = FindPrinter(name);
    return folder && RemoveFolder(*folder);
}

std::optional<std::vector<BYTE>> LoadDevmode(const std::string& folder) {
    auto bytes = ReadBytes(DevmodePath(folder));
    if (!bytes) return std::nullopt;
    return std::vector<BYTE>(bytes->begin(), bytes->end());
}

bool SaveDevmode(const std::string& folder, const std::vector<BYTE>& devmode) {
    // An empty DEVMODE deletes the file and reports success even when no file was there.
    if (devmode.empty()) {
        std::remove(DevmodePath(folder).c_str());
        return true;
    }
    return WriteAtomically(
        DevmodePath(folder),
        std::string_view(reinterpret_cast<const char*>(devmode.data()), devmode.size()));
}

}  // namespace winplat::spooler
