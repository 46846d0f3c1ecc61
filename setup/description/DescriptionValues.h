// What the description's parts share: the OS keys, the sections' names, the DiskLocation and
// file-list rules, and the entry section read for the running OS.
#pragma once

#include "SetupDescription.h"

namespace setup {

inline constexpr WCHAR kWdmSection[] = u"WDM";
inline constexpr WCHAR kPortMonitorSection[] = u"PortMonitor";
inline constexpr WCHAR kDriverSection[] = u"PrinterDriver";

// Resolves a DiskLocation ("2:\Drivers") into a folder ending in a backslash, cut to MAX_PATH;
// empty for a disk that is not in the description or a value without a colon.
void ResolveDiskLocation(const SetupDescription& description, const WCHAR* location,
                         WCHAR (&folder)[MAX_PATH]);

// Reads a file list value (list section, DiskLocation) of the section's key into `list`.
void ReadFileList(SetupDescription& description, const WCHAR* section, const WCHAR* key,
                  FileList& list);

// Copies field n of the reader's last value, cut to the destination.
template <int N>
void CopyField(IniReader& reader, int n, WCHAR (&destination)[N]) {
    CopyCut(destination, N, reader.Field(n));
}

// Reads a text value of the section into a fixed field, cut to it.
template <int N>
void ReadText(IniReader& reader, const WCHAR* section, const WCHAR* key, WCHAR (&field)[N]) {
    CopyCut(field, N, reader.Text(section, key));
}

// The subsection and the source folder of entry i of an entry section for the running OS,
// from its OS<OsIndex> value; false when the entry has none.
struct EntryPlace {
    WCHAR subsection[kFieldCharacters] = {};
    WCHAR sourceFolder[MAX_PATH] = {};
};
bool ReadEntryPlace(SetupDescription& description, const WCHAR* entrySection, EntryPlace& place);

// The entry section (field 2 of Name<i>) of entry i; empty when there is none.
std::u16string EntrySection(IniReader& reader, const WCHAR* section, int i);

}  // namespace setup
