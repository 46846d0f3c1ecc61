// What the install and uninstall steps ask of the lists without loading an entry: counts,
// entry numbers, names, option program services, device metadata and additional drivers.
#include "DescriptionValues.h"

namespace setup {
namespace {

// Row `row` of the driver list, and the port monitor row of its reference k; null outside.
const uint8_t* PortMonitorRow(const SetupDescription& d, int row, int k) {
    const uint8_t* driver = d.driverList.Row(row);
    if (!driver || k < 0 || k >= driver[1]) return nullptr;
    return d.portMonitorList.Row(driver[2 + k]);
}

const uint8_t* WdmRow(const SetupDescription& d, int row, int k, int m) {
    const uint8_t* monitor = PortMonitorRow(d, row, k);
    if (!monitor || m < 0 || m >= monitor[1]) return nullptr;
    return d.wdmList.Row(monitor[2 + m]);
}

// The name (field 1 of Name<i>) of an entry, in the reader's field buffer.
const WCHAR* EntryName(SetupDescription& d, const WCHAR* section, int entry) {
    if (entry == 0 || !d.reader) return u"";
    d.reader->Numbered(section, u"Name", entry);
    return d.reader->Field(1);
}

// A value of an entry's subsection for the running OS; empty when it has none.
const WCHAR* SubsectionValue(SetupDescription& d, const WCHAR* section, int entry,
                             const WCHAR* key) {
    if (entry == 0 || !d.reader) return u"";
    std::u16string entrySection = EntrySection(*d.reader, section, entry);
    EntryPlace place;
    if (!ReadEntryPlace(d, entrySection.c_str(), place)) return u"";
    return d.reader->Text(place.subsection, key);
}

// The ServiceName of the option program section that a subsection's key names.
const WCHAR* OptionService(SetupDescription& d, const WCHAR* section, int entry, const WCHAR* key) {
    std::u16string program = SubsectionValue(d, section, entry, key);
    if (program.empty()) return u"";
    return d.reader->Text(program.c_str(), u"ServiceName");
}

// The key K named by VER<n> of [ShareOS] or [Share64OS] when the driver row's entry section
// has a value for it; empty when the row has no additional driver n.
std::u16string AdditionalDriverKey(SetupDescription& d, int n, int row, int is64) {
    int entry = DriverEntryNumber(d, row);
    if (entry == 0) return {};
    std::u16string key = d.reader->Numbered(is64 ? u"Share64OS" : u"ShareOS", u"VER", n);
    if (key.empty()) return {};
    std::u16string entrySection = EntrySection(*d.reader, kDriverSection, entry);
    return *d.reader->Text(entrySection.c_str(), key.c_str()) ? key : std::u16string();
}

}  // namespace

int DriverEntryCount(const SetupDescription& d) {
    return d.driverList.count;
}

int DriverEntryNumber(const SetupDescription& d, int row) {
    const uint8_t* r = d.driverList.Row(row);
    return r ? r[0] : 0;
}

const WCHAR* DriverModelName(SetupDescription& d, int row) {
    return EntryName(d, kDriverSection, DriverEntryNumber(d, row));
}

int DriverPortMonitorCount(const SetupDescription& d, int row) {
    const uint8_t* r = d.driverList.Row(row);
    return r ? r[1] : 0;
}

int PortMonitorEntryNumber(const SetupDescription& d, int row, int k) {
    const uint8_t* r = PortMonitorRow(d, row, k);
    return r ? r[0] : 0;
}

const WCHAR* PortMonitorName(SetupDescription& d, int row, int k) {
    return EntryName(d, kPortMonitorSection, PortMonitorEntryNumber(d, row, k));
}

int PortMonitorWdmCount(const SetupDescription& d, int row, int k) {
    const uint8_t* r = PortMonitorRow(d, row, k);
    return r ? r[1] : 0;
}

int WdmEntryNumber(const SetupDescription& d, int row, int k, int m) {
    const uint8_t* r = WdmRow(d, row, k, m);
    return r ? r[0] : 0;
}

const WCHAR* WdmName(SetupDescription& d, int row, int k, int m) {
    return EntryName(d, kWdmSection, WdmEntryNumber(d, row, k, m));
}

const WCHAR* PrinterOptionServiceName(SetupDescription& d, int row) {
    return OptionService(d, kDriverSection, DriverEntryNumber(d, row), u"PrinterOptionUI");
}

const WCHAR* LangMonOptionServiceName(SetupDescription& d, int row) {
    return OptionService(d, kDriverSection, DriverEntryNumber(d, row), u"LangMonOptionUI");
}

const WCHAR* PortMonOptionServiceName(SetupDescription& d, int row, int k) {
    return OptionService(d, kPortMonitorSection, PortMonitorEntryNumber(d, row, k),
                         u"PortMonOptionUI");
}

const WCHAR* DeviceMetadataSection(SetupDescription& d, int row) {
    return SubsectionValue(d, kDriverSection, DriverEntryNumber(d, row), u"DeviceMetadata");
}

int AdditionalDriverExists(SetupDescription& d, int n, int row, int is64) {
    return AdditionalDriverKey(d, n, row, is64).empty() ? 0 : 1;
}

int AdditionalDriverOsMajor(SetupDescription& d, int n, int row, int is64) {
    std::u16string key = AdditionalDriverKey(d, n, row, is64);
    if (key.empty()) return 0;
    IniReader& reader = *d.reader;
    reader.Text(u"OS", key.c_str());
    for (int f = 1, fields = reader.FieldCount(); f <= fields; ++f) {
        const WCHAR* field = reader.Field(f);
        for (int major = 1; OsKey(major); ++major)
            if (lstrcmpW(field, OsKey(major)) == 0) return major;
    }
    return 0;
}

}  // namespace setup
