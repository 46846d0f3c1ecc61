// Reading the description for one OS: the general values, the disks and the lists of the
// entries usable on that OS.
#include <algorithm>
#include <new>
#include <string>

#include "DescriptionValues.h"
#include "ModuleFiles.h"
#include "WizardModule.h"

namespace setup {
namespace {

// The newest accepted Version. lstrcmpiW compares it as text, so "1.4" ranks above "1.30" and is
// refused.
constexpr WCHAR kHighestVersion[] = u"1.30";
constexpr int kMostEntries = 255;  // entry numbers are kept in one byte

// Index i holds the key of OS major code i + 1, as OsKey reads it.
const WCHAR* const kOsKeys[] = {u"95",     u"98",    u"ME",      u"NT",     u"2000",    u"XP",
                                u"2003",   u"XP64",  u"200364",  u"VISTA",  u"VISTA64", u"2008",
                                u"200864", u"Win7",  u"Win764",  u"2008R2", u"Win8",    u"Win864",
                                u"2012",   u"Win81", u"Win8164", u"2012R2", u"Win10",   u"Win1064"};

// A section's Entry count, clamped to the entries a byte can number.
int EntryCount(IniReader& reader, const WCHAR* section) {
    // A negative count becomes 0, and anything above 255 becomes 255.
    return std::clamp(reader.Integer(section, u"Entry", 0), 0, kMostEntries);
}

// The number i of the last [OS] list that names the key; 0 when none does.
int FindOsIndex(IniReader& reader, const WCHAR* key) {
    // Every list is scanned, and a later match overwrites `found`, so the last list that names the
    // key wins. The match ignores case.
    int found = 0;
    int lists = EntryCount(reader, u"OS");
    for (int i = 1; i <= lists; ++i) {
        reader.Numbered(u"OS", u"OS", i);
        for (int f = 1, fields = reader.FieldCount(); f <= fields; ++f)
            if (lstrcmpiW(reader.Field(f), key) == 0) found = i;
    }
    return found;
}

void ReadDisks(SetupDescription& description) {
    IniReader& reader = *description.reader;
    WCHAR folder[MAX_PATH] = {};
    WCHAR drive[MAX_PATH] = {};
    ModuleFolder(WizardModule(), folder);
    ModuleDrive(WizardModule(), drive);
    int disks = EntryCount(reader, u"DiskInfo");
    for (int n = 1; n <= disks; ++n) {
        // DiskInfo values are numbered with no key prefix. Field 2 is the disk's location.
        reader.Numbered(u"DiskInfo", u"", n);
        std::u16string field = reader.Field(2);
        std::u16string disk;
        // With module folder F and drive D: an empty field gives F\, "\Disk1" gives D\Disk1\, and
        // "Disk1" gives F\Disk1\.
        if (field.empty())
            disk = std::u16string(folder) + u'\\';
        else if (field[0] == u'\\')
            disk = drive + field + u'\\';
        else
            disk = folder + (u'\\' + field) + u'\\';
        // Each path is cut so it fits a MAX_PATH buffer together with its terminator.
        if (disk.size() >= MAX_PATH) disk.resize(MAX_PATH - 1);
        description.disks.push_back(std::move(disk));
    }
}

// The list of a section's usable entries; rows refer to `referenced` (null for [WDM], whose
// rows are only their numbers) by the further fields of their Name value.
EntryList BuildList(SetupDescription& description, const WCHAR* section,
                    const EntryList* referenced, int referencedEntries) {
    IniReader& reader = *description.reader;
    EntryList list;
    // A referencing row holds the entry number, then the reference count, then up to
    // referencedEntries row indexes into `referenced`. A WDM row holds only its number.
    list.rowWidth = referenced ? referencedEntries + 2 : 1;
    int entries = EntryCount(reader, section);
    for (int i = 1; i <= entries; ++i) {
        // Name<i> is kept while the entry section's OS<OsIndex> is read.
        const std::u16string name = reader.Numbered(section, u"Name", i);
        WCHAR field[kFieldCharacters];
        std::u16string entrySection = ExtractField(field, name.c_str(), 2, u',', kTrimField);
        // An entry without an entry section, or without an OS<osIndex> value there, gets no row.
        // Row indexes therefore differ from entry numbers.
        if (entrySection.empty()) continue;
        if (!*reader.Numbered(entrySection.c_str(), u"OS", description.osIndex)) continue;
        size_t at = list.rows.size();
        list.rows.resize(at + list.rowWidth, 0);
        list.rows[at] = static_cast<uint8_t>(i);
        ++list.count;
        if (!referenced) continue;
        int references = 0;
        // Fields 3 on are entry numbers of the referenced section, each mapped to the row holding
        // that number. For example, "Model,Sect,2,5" against rows [5, 2] stores 1 then 0 with a
        // count of 2. Numbers without a usable row are dropped.
        for (int f = 3, fields = FieldCount(name.c_str(), u','); f <= fields; ++f) {
            if (references == referencedEntries) break;  // a row holds each entry once at most
            int number = DecimalNumber(ExtractField(field, name.c_str(), f, u',', kTrimField));
            for (int r = 0; r < referenced->count; ++r)
                if (referenced->Row(r)[0] == number && number > 0) {
                    list.rows[at + 2 + references++] = static_cast<uint8_t>(r);
                    break;
                }
        }
        list.rows[at + 1] = static_cast<uint8_t>(references);
    }
    return list;
}

}  // namespace

const uint8_t* EntryList::Row(int row) const {
    // Row r starts at r * rowWidth. A negative r or one past the count gives null.
    if (row < 0 || row >= count) return nullptr;
    return rows.data() + static_cast<size_t>(row) * rowWidth;
}

const WCHAR* OsKey(int major) {
    // Major 1 maps to "95" and 24 maps to "Win1064". Zero or anything beyond gives null.
    return major >= 1 && major <= static_cast<int>(std::size(kOsKeys)) ? kOsKeys[major - 1]
                                                                       : nullptr;
}

int ParseSetupDescription(SetupDescription& description, DWORD osCode, const WCHAR* fileName) {
    // The OS major sits in bits 8 to 15: an osCode of 0x0A00 gives major 10, which is "VISTA".
    const WCHAR* osKey = OsKey(static_cast<int>((osCode >> 8) & 0xFF));
    if (!osKey) return 0;
    // A reader kept from an earlier parse is reused, so the file is opened only when there is
    // none.
    if (!description.reader) {
        auto reader = std::make_unique<IniReader>();
        if (!reader->Open(fileName)) return 0;
        description.reader = std::move(reader);
    }
    IniReader& reader = *description.reader;
    if (lstrcmpiW(reader.Text(u"Information", u"Version"), kHighestVersion) > 0) {
        ClearSetupDescription(description);
        return 0;
    }
    // The licence path is cleared first, so a description without a License value leaves it empty.
    description.licencePath[0] = 0;
    if (const WCHAR* licence = reader.Text(u"Information", u"License"); *licence) {
        WCHAR folder[MAX_PATH] = {};
        ModuleFolder(WizardModule(), folder);
        CopyCut(description.licencePath, MAX_PATH,
                (std::u16string(folder) + u'\\' + licence).c_str());
    }
    description.products = reader.Text(u"Information", u"Products");
    description.osIndex = FindOsIndex(reader, osKey);
    // The disks are cleared because ReadDisks only appends.
    description.disks.clear();
    try {
        ReadDisks(description);
        // The order matters: port monitor rows refer to WDM rows, and driver rows refer to port
        // monitor rows. Each width comes from the section's Entry count, not from the usable
        // count.
        description.wdmList = BuildList(description, kWdmSection, nullptr, 0);
        description.wdmFlag = reader.Integer(kWdmSection, u"Flag", 0);
        description.portMonitorList =
            BuildList(description, kPortMonitorSection, &description.wdmList,
                      EntryCount(reader, kWdmSection));
        description.portMonitorFlag = reader.Integer(kPortMonitorSection, u"Flag", 0);
        description.driverList =
            BuildList(description, kDriverSection, &description.portMonitorList,
                      EntryCount(reader, kPortMonitorSection));
        description.limitText = reader.Integer(kDriverSection, u"LimitText", 0);
    } catch (const std::bad_alloc&) {
        ClearSetupDescription(description);
        return 0;
    }
    return 1;
}

void ClearSetupDescription(SetupDescription& description) {
    // Resetting to the default also drops the reader, so the next parse opens the file again.
    description = SetupDescription{};
}

}  // namespace setup
