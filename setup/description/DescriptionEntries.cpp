// Loading one printer driver, port monitor or WDM entry of the lists into its group.
#include "DescriptionValues.h"

namespace setup {
namespace {

// The option program of the section named by the subsection's key.
void ReadOptionProgram(SetupDescription& description, const WCHAR* subsection, const WCHAR* key,
                       OptionProgram& program) {
    // The key's value names a further section, and that section holds the program's values.
    IniReader& reader = *description.reader;
    WCHAR section[kFieldCharacters];
    ReadText(reader, subsection, key, section);
    // The reset comes first, so an entry without the key leaves the service, the file and the
    // depend files empty rather than keeping those of the previously loaded entry.
    program = OptionProgram{};
    if (!section[0]) return;
    ReadText(reader, section, u"ServiceName", program.service);
    ReadText(reader, section, u"OptionUIFile", program.file);
    ReadFileList(description, section, u"OptionUIDependFiles", program.dependFiles);
}

// Reads the next decimal number of a DriverVer value and steps over the separator after it;
// false when the value has ended.
bool NextNumber(const WCHAR*& at, WCHAR separator, unsigned& number) {
    if (!*at) return false;
    number = 0;
    // Digits are gathered until the first non-digit. For "12/05/2006", the first call yields 12
    // and stops at '/'.
    for (; *at >= u'0' && *at <= u'9'; ++at) number = number * 10 + (*at - u'0');
    while (*at && *at != separator) ++at;
    if (*at) ++at;
    return true;
}

// "month/day/year,a.b.c.d", trimmed; what the value leaves out stays 0.
void ReadDriverVer(const WCHAR* value, SYSTEMTIME& date, ULONGLONG& version) {
    // Both outputs are cleared first, so a value that stops early leaves its missing parts at 0.
    date = {};
    version = 0;
    while (*value == u' ' || *value == u'\t') ++value;
    const WCHAR* at = value;
    unsigned n;
    if (!NextNumber(at, u'/', n)) return;
    date.wMonth = static_cast<WORD>(n);
    if (!NextNumber(at, u'/', n)) return;
    date.wDay = static_cast<WORD>(n);
    if (!NextNumber(at, u',', n)) return;
    date.wYear = static_cast<WORD>(n);
    while (*at == u' ' || *at == u'\t') ++at;
    for (int part = 3; part >= 0 && NextNumber(at, u'.', n); --part)
        version |= static_cast<ULONGLONG>(n & 0xFFFF) << (16 * part);
}

// Empties a group and starts it with its entry's name (field 1 of Name<i>) and source folder;
// the entry's place for the running OS, whose subsection holds the entry's keys.
template <class Group>
EntryPlace FreshEntry(SetupDescription& description, const WCHAR* section, int entry, Group& group,
                      std::u16string Group::*name) {
    // The reset keeps keys absent from this entry from carrying values over from the entry loaded
    // before.
    group = Group{};
    IniReader& reader = *description.reader;
    // Numbered fills the reader's field buffer. The fields are copied into strings before the
    // reader is used again by ReadEntryPlace.
    reader.Numbered(section, u"Name", entry);
    group.*name = reader.Field(1);
    std::u16string entrySection = reader.Field(2);
    EntryPlace place;
    ReadEntryPlace(description, entrySection.c_str(), place);
    CopyCut(group.sourceFolder, MAX_PATH, place.sourceFolder);
    return place;
}

}  // namespace

int LoadDriverEntry(SetupDescription& description, int row) {
    // A row outside the driver list gives entry 0. The function then returns 0 at once, and
    // description.driver keeps whatever it held before.
    int entry = DriverEntryNumber(description, row);
    if (entry == 0) return 0;
    DriverEntry& d = description.driver;
    EntryPlace place = FreshEntry(description, kDriverSection, entry, d, &DriverEntry::modelName);
    IniReader& r = *description.reader;
    const WCHAR* sub = place.subsection;
    ReadText(r, sub, u"InfFile", d.infFile);
    ReadText(r, sub, u"DriverFile", d.driverFile);
    ReadText(r, sub, u"GraphicsFile", d.graphicsFile);
    ReadText(r, sub, u"UserInterfaceFile", d.userInterfaceFile);
    ReadText(r, sub, u"UserModeFile", d.userModeFile);
    ReadText(r, sub, u"HelpFile", d.helpFile);
    ReadText(r, sub, u"DataFile", d.dataFile);
    ReadText(r, sub, u"DataType", d.dataType);
    d.manufacturer = r.Text(sub, u"Manufacturer");
    d.oemUrl = r.Text(sub, u"OEMUrl");
    d.hardwareId = r.Text(sub, u"HardwareID");
    d.provider = r.Text(sub, u"Provider");
    // When a key is absent, CheckInf counts as on and the other switches count as off.
    d.checkInf = r.Switch(sub, u"CheckInf", 1);
    d.expandedFile = r.Switch(sub, u"ExpandedFile", 0);
    d.plugAndPlay = r.Switch(sub, u"PlugAndPlay", 0);
    ReadText(r, sub, u"CatalogFile", d.catalogFile);
    ReadDriverVer(r.Text(sub, u"DriverVer"), d.driverDate, d.driverVersion);
    ReadFileList(description, sub, u"DependFiles", d.dependFiles);
    ReadOptionProgram(description, sub, u"PrinterOptionUI", d.printerOption);
    d.langMonName = r.Text(sub, u"LangMonName");
    ReadText(r, sub, u"LangMonFile", d.langMonFile);
    ReadFileList(description, sub, u"LangMonDependFiles", d.langMonDependFiles);
    ReadOptionProgram(description, sub, u"LangMonOptionUI", d.langMonOption);
    d.pProcessorName = r.Text(sub, u"PProcessorName");
    ReadText(r, sub, u"PProcessorFile", d.pProcessorFile);
    ReadFileList(description, sub, u"PProcDependFiles", d.pProcDependFiles);
    // DeviceMetadata names a further section. The metadata folder, file, locale and depend files
    // are read only when it is non-empty; otherwise they stay empty from the reset.
    WCHAR metadata[kFieldCharacters];
    ReadText(r, sub, u"DeviceMetadata", metadata);
    if (metadata[0]) {
        WCHAR location[kFieldCharacters];
        // The path is copied into a local buffer of kFieldCharacters, cut to fit, before
        // ResolveDiskLocation turns it into a folder.
        CopyCut(location, kFieldCharacters, r.Text(metadata, u"DeviceMetadataPath"));
        ResolveDiskLocation(description, location, d.metadataFolder);
        ReadText(r, metadata, u"DeviceMetadataFile", d.metadataFile);
        ReadText(r, metadata, u"LocaleCode", d.localeCode);
        ReadFileList(description, metadata, u"DeviceMetadataDependFiles", d.metadataDependFiles);
    }
    d.deviceId = r.Text(sub, u"DeviceID");
    // Once the entry exists, the result is 1 however many of its keys are missing.
    return 1;
}

int LoadPortMonitorEntry(SetupDescription& description, int row, int k) {
    // k selects one of the driver row's port monitor references. A row or k out of range gives
    // entry 0, and p is left untouched.
    int entry = PortMonitorEntryNumber(description, row, k);
    if (entry == 0) return 0;
    PortMonitorEntry& p = description.portMonitor;
    EntryPlace place =
        FreshEntry(description, kPortMonitorSection, entry, p, &PortMonitorEntry::name);
    IniReader& r = *description.reader;
    const WCHAR* sub = place.subsection;
    ReadText(r, sub, u"PortMonInf", p.portMonInf);
    ReadText(r, sub, u"PortMonFile", p.portMonFile);
    p.checkInf = r.Switch(sub, u"CheckInf", 1);
    p.expandedFile = r.Switch(sub, u"ExpandedFile", 0);
    ReadFileList(description, sub, u"PortMonDependFiles", p.dependFiles);
    ReadOptionProgram(description, sub, u"PortMonOptionUI", p.option);
    return 1;
}

int LoadWdmEntry(SetupDescription& description, int row, int k, int m) {
    // m selects one of that port monitor's WDM references. Any index out of range gives 0 without
    // touching w.
    int entry = WdmEntryNumber(description, row, k, m);
    if (entry == 0) return 0;
    WdmEntry& w = description.wdm;
    EntryPlace place = FreshEntry(description, kWdmSection, entry, w, &WdmEntry::name);
    IniReader& r = *description.reader;
    const WCHAR* sub = place.subsection;
    ReadText(r, sub, u"WDMInf", w.wdmInf);
    ReadText(r, sub, u"WDMFile", w.wdmFile);
    ReadText(r, sub, u"WDMIDs", w.wdmIds);
    w.checkInf = r.Switch(sub, u"CheckInf", 1);
    w.expandedFile = r.Switch(sub, u"ExpandedFile", 0);
    w.allClasses = r.Switch(sub, u"AllClasses", 0);
    ReadFileList(description, sub, u"WDMDependFiles", w.dependFiles);
    return 1;
}

}  // namespace setup
