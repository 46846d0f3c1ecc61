// The spooler's driver and port monitor records, one file each.
#include "installed_store.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

// The Windows folders of the two kinds of record; Folder maps them to host paths on each use.
constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\installed\\drivers";
constexpr char16_t kMonitorFolder[] = u"C:\\Windows\\System32\\spool\\installed\\monitors";

// Creates the host folder on every call, ignoring errors; a Windows path that MapPath cannot map
// gives an empty string and creates nothing.
std::string Folder(std::u16string_view windowsFolder) {
    std::string folder = MapPath(windowsFolder).value_or("");
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    return folder;
}

// A record's file: its name in lower case, as hexadecimal UTF-8, so that any name makes a file
// name.
std::string RecordFile(std::u16string_view windowsFolder, std::u16string_view name) {
    // Lowering only ASCII letters makes "HP" and "hp" share one file, which is how saving replaces
    // a record of the same name. Writing each UTF-8 byte as two hex digits keeps any character out
    // of the file name, so "A" becomes "a", byte 0x61, file "61.txt".
    std::u16string lower(name);
    for (auto& c : lower) c = LowerAscii(c);
    std::string file;
    for (unsigned char byte : ToUtf8(lower)) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        file += digits;
    }
    return Folder(windowsFolder) + "/" + file + ".txt";
}

// Parses every ".txt" file in the folder and skips unreadable ones. With the error_code overload a
// missing folder gives an empty list, and the order follows the directory, which is unspecified.
std::vector<Fields> LoadAll(std::u16string_view windowsFolder) {
    std::vector<Fields> records;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(windowsFolder), ec)) {
        if (entry.path().extension() != ".txt") continue;
        if (auto text = ReadBytes(entry.path().string())) records.push_back(ParseFields(*text));
    }
    return records;
}

// An empty name is refused, since it would give the file ".txt"; the write happens under the store
// lock.
bool Save(std::u16string_view windowsFolder, std::u16string_view name, const Fields& fields) {
    if (name.empty()) return false;
    StoreLock lock;
    return WriteAtomically(RecordFile(windowsFolder, name), FormatFields(fields));
}

// False when the record's file is absent or cannot be deleted.
bool Remove(std::u16string_view windowsFolder, std::u16string_view name) {
    StoreLock lock;
    return std::remove(RecordFile(windowsFolder, name).c_str()) == 0;
}

// Every value of a repeated key, in file order, such as each "driver.dependent" or "port" line.
std::vector<std::u16string> Repeated(const Fields& fields, std::string_view key) {
    std::vector<std::u16string> values;
    for (const auto& [k, value] : fields)
        if (k == key) values.push_back(FromUtf8(value));
    return values;
}

}  // namespace

// Seven single keys, then one "driver.dependent" per dependent file; DriverFromFields reads these
// same keys back, so the two must change together.
void AppendDriverFields(Fields& f, const DriverRecord& d) {
    f.insert(f.end(), {{"driver", ToUtf8(d.name)},
                       {"driver.path", ToUtf8(d.driverPath)},
                       {"driver.data", ToUtf8(d.dataFile)},
                       {"driver.config", ToUtf8(d.configFile)},
                       {"driver.help", ToUtf8(d.helpFile)},
                       {"driver.monitor", ToUtf8(d.monitorName)},
                       {"driver.datatype", ToUtf8(d.defaultDataType)}});
    for (const auto& file : d.dependentFiles) f.emplace_back("driver.dependent", ToUtf8(file));
}

DriverRecord DriverFromFields(const Fields& f) {
    auto text = [&](const char* key) { return FromUtf8(FieldValue(f, key)); };
    DriverRecord d;
    d.name = text("driver");
    d.driverPath = text("driver.path");
    d.dataFile = text("driver.data");
    d.configFile = text("driver.config");
    d.helpFile = text("driver.help");
    d.monitorName = text("driver.monitor");
    d.defaultDataType = text("driver.datatype");
    d.dependentFiles = Repeated(f, "driver.dependent");
    return d;
}

// The file is chosen by driver.name, so a driver saved under a new name leaves its old record.
bool SaveDriver(const DriverRecord& driver) {
    Fields fields;
    AppendDriverFields(fields, driver);
    return Save(kDriverFolder, driver.name, fields);
}

std::vector<DriverRecord> LoadDrivers() {
    std::vector<DriverRecord> drivers;
    for (const auto& fields : LoadAll(kDriverFolder)) drivers.push_back(DriverFromFields(fields));
    return drivers;
}

bool RemoveDriver(std::u16string_view name) {
    return Remove(kDriverFolder, name);
}

// One "port" line per port; LoadMonitors reads "name", "file" and the repeated "port" keys.
bool SaveMonitor(const MonitorRecord& monitor) {
    Fields fields = {{"name", ToUtf8(monitor.name)}, {"file", ToUtf8(monitor.file)}};
    for (const auto& port : monitor.ports) fields.emplace_back("port", ToUtf8(port));
    return Save(kMonitorFolder, monitor.name, fields);
}

std::vector<MonitorRecord> LoadMonitors() {
    std::vector<MonitorRecord> monitors;
    for (const auto& fields : LoadAll(kMonitorFolder))
        monitors.push_back({FromUtf8(FieldValue(fields, "name")),
                            FromUtf8(FieldValue(fields, "file")), Repeated(fields, "port")});
    return monitors;
}

bool RemoveMonitor(std::u16string_view name) {
    return Remove(kMonitorFolder, name);
}

}  // namespace winplat::spooler
