// Printer records and default DEVMODEs in the printer store.
#include <sys/stat.h>

#include <cerrno>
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
    p.attributes =
        static_cast<DWORD>(std::strtoul(FieldValue(f, "attributes").c_str(), nullptr, 10));
    p.grantsAdminister = FieldValue(f, "administer") != "0";
    p.driver = DriverFromFields(f);
    return p;
}

// A fresh folder for a new printer; mkdir decides between processes.
std::string NewPrinterFolder() {
    std::string root = StoreRoot();
    for (unsigned n = 1;; ++n) {
        std::string folder = root + "/printer" + std::to_string(n);
        if (mkdir(folder.c_str(), 0777) == 0) return folder;
        if (errno != EEXIST) return {};
    }
}

}  // namespace

std::optional<PrinterRecord> LoadPrinter(const std::string& folder) {
    auto text = ReadBytes(RecordPath(folder));
    if (!text) return std::nullopt;
    return FromFields(ParseFields(*text));
}

std::vector<std::pair<std::string, PrinterRecord>> LoadPrinters() {
    std::vector<std::pair<std::string, PrinterRecord>> printers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(StoreRoot(), ec)) {
        if (!entry.is_directory(ec)) continue;
        std::string folder = entry.path().string();
        if (auto record = LoadPrinter(folder)) printers.emplace_back(folder, std::move(*record));
    }
    return printers;
}

std::optional<std::string> FindPrinter(std::u16string_view name) {
    for (auto& [folder, record] : LoadPrinters())
        if (EqualIgnoringAsciiCase(name, std::u16string_view(record.name))) return folder;
    return std::nullopt;
}

std::string SavePrinter(const PrinterRecord& printer) {
    StoreLock lock;
    std::string folder = FindPrinter(printer.name).value_or("");
    if (folder.empty()) folder = NewPrinterFolder();
    if (folder.empty() || !WriteAtomically(RecordPath(folder), FormatFields(ToFields(printer))))
        return {};
    return folder;
}

bool RemovePrinter(std::u16string_view name) {
    StoreLock lock;
    auto folder = FindPrinter(name);
    if (!folder) return false;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    return !ec;
}

std::optional<std::vector<BYTE>> LoadDevmode(const std::string& folder) {
    auto bytes = ReadBytes(DevmodePath(folder));
    if (!bytes) return std::nullopt;
    return std::vector<BYTE>(bytes->begin(), bytes->end());
}

void SaveDevmode(const std::string& folder, const std::vector<BYTE>& devmode) {
    if (devmode.empty()) {
        std::remove(DevmodePath(folder).c_str());
        return;
    }
    WriteAtomically(
        DevmodePath(folder),
        std::string_view(reinterpret_cast<const char*>(devmode.data()), devmode.size()));
}

}  // namespace winplat::spooler
