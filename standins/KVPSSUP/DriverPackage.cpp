// Reading a driver package's INF through the private-profile calls.
#include "DriverPackage.h"

#include <winplat/strings.h>

#include <algorithm>

namespace kvpssup {
namespace {

constexpr DWORD kListSize = 32768;  // characters: room for any section's key names

std::u16string Value(const std::u16string& inf, const std::u16string& section,
                     const char16_t* key) {
    // A missing key gives the empty default, so absent and empty values read alike; a value that
    // does not fit in the buffer comes back cut off.
    std::u16string buffer(1024, u'\0');
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key, u"", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), inf.c_str());
    // The returned count excludes the terminator, so the string ends exactly at the value's last
    // character.
    buffer.resize(n);
    return buffer;
}

// The key names of a section (or, for no section, the section names).
std::vector<std::u16string> Keys(const std::u16string& inf, const char16_t* section) {
    std::u16string buffer(kListSize, u'\0');
    // With a null key name, the call returns the section's key names as a list of strings, each
    // ended by a null character; with a null section, it returns the section names.
    const DWORD n = GetPrivateProfileStringW(section, nullptr, u"", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), inf.c_str());
    std::vector<std::u16string> keys;
    for (size_t at = 0; at < n;) {
        // Each entry ends at its null or at n, whichever comes first, and empty entries are
        // skipped. Example: "a\0bc\0" with n of 5 gives "a" and "bc".
        const size_t end = std::min<size_t>(buffer.find(u'\0', at), n);
        if (end > at) keys.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return keys;
}

std::u16string Trim(std::u16string text) {
    // Only spaces and tabs are trimmed, at both ends.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    return text.substr(first);
}

std::vector<std::u16string> Split(const std::u16string& list) {
    std::vector<std::u16string> items;
    size_t at = 0;
    // The loop runs while at <= size, so the item after the final comma is also read; empty items
    // are dropped. Example: " a, ,b," gives "a" and "b".
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(u',', at), list.size());
        std::u16string item = Trim(list.substr(at, comma - at));
        if (!item.empty()) items.push_back(std::move(item));
        at = comma + 1;
    }
    return items;
}

std::optional<NamedFile> Named(const std::u16string& value) {
    const auto parts = Split(value);
    // A value needs both a name and a file: a single item gives none, and items after the second
    // are ignored.
    if (parts.size() < 2) return std::nullopt;
    return NamedFile{parts[0], parts[1]};
}

PackageModel ReadModel(const std::u16string& inf, std::u16string name,
                       const std::u16string& section, std::u16string hardwareId) {
    PackageModel m;
    m.name = std::move(name);
    m.hardwareId = std::move(hardwareId);
    // Each key missing from the install section reads as empty, and later steps treat an empty
    // name as absent.
    m.driverFile = Value(inf, section, u"DriverFile");
    m.configFile = Value(inf, section, u"ConfigFile");
    m.dataFile = Value(inf, section, u"DataFile");
    m.helpFile = Value(inf, section, u"HelpFile");
    m.dependentFiles = Split(Value(inf, section, u"DependentFiles"));
    m.languageMonitor = Value(inf, section, u"LanguageMonitor");
    m.defaultDataType = Value(inf, section, u"DefaultDataType");
    m.portMonitor = Named(Value(inf, section, u"PortMonitor"));
    m.usbDriver = Value(inf, section, u"UsbDriver");
    m.printProcessor = Named(Value(inf, section, u"PrintProcessor"));
    return m;
}

}  // namespace

std::vector<std::u16string> DriverPackage::Files() const {
    std::vector<std::u16string> files;
    const auto add = [&](const std::u16string& file) {
        // Duplicates are matched without regard to ASCII case, so a file named both as driver and
        // as data file is listed once.
        const bool known = std::any_of(files.begin(), files.end(), [&](const auto& f) {
            return winplat::EqualIgnoringAsciiCase<char16_t>(f, file);
        });
        if (!file.empty() && !known) files.push_back(file);
    };
    for (const auto& m : models) {
        for (const auto* file : {&m.driverFile, &m.configFile, &m.dataFile, &m.helpFile,
                                 &m.languageMonitor, &m.usbDriver})
            add(*file);
        for (const auto& file : m.dependentFiles) add(file);
        if (m.portMonitor) add(m.portMonitor->file);
        if (m.printProcessor) add(m.printProcessor->file);
    }
    return files;
}

const PackageModel* DriverPackage::ModelFor(const std::u16string& hardwareId) const {
    // When several models share a hardware ID, the first one matching wins.
    for (const auto& m : models)
        if (winplat::EqualIgnoringAsciiCase<char16_t>(m.hardwareId, hardwareId)) return &m;
    return nullptr;
}

std::optional<DriverPackage> ReadDriverPackage(const WCHAR* infPath) {
    if (!infPath || !*infPath) return std::nullopt;
    const std::u16string inf = infPath;
    DriverPackage package;
    const size_t slash = inf.find_last_of(u"\\/");
    package.folder = slash == std::u16string::npos ? u"" : inf.substr(0, slash + 1);
    package.infName = inf.substr(package.folder.size());
    for (const auto& maker : Keys(inf, u"Manufacturer")) {
        // Only the first section named on a manufacturer's line is read; any others on that line
        // are ignored.
        const auto sections = Split(Value(inf, u"Manufacturer", maker.c_str()));
        if (sections.empty()) continue;
        for (const auto& model : Keys(inf, sections.front().c_str())) {
            const auto parts = Split(Value(inf, sections.front(), model.c_str()));
            // A model line needs at least an install section and a hardware ID; lines with fewer
            // items are skipped.
            if (parts.size() < 2) continue;
            package.models.push_back(ReadModel(inf, model, parts[0], parts[1]));
        }
    }
    // A package with no readable model is not returned at all, even when its sections exist.
    if (package.models.empty()) return std::nullopt;
    return package;
}

}  // namespace kvpssup
