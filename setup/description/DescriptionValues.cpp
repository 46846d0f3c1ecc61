/*
 * Turns the description's DiskLocation and file-list values into folders and multi-strings, and
 * finds an entry's section and its place for the running OS. Every read goes through the
 * description's shared reader, so each field copy applies to the value that the same call just
 * read.
 */
#include "DescriptionValues.h"

#include <string>

#include "ModuleFiles.h"
#include "WizardModule.h"

namespace setup {

void ResolveDiskLocation(const SetupDescription& description, const WCHAR* location,
                         WCHAR (&folder)[MAX_PATH]) {
    folder[0] = 0;
    int disk = DecimalNumber(location);
    const WCHAR* colon = location;
    while (*colon && *colon != u':') ++colon;
    // For "2:\Drivers" the disk is 2 and the colon is found; disk 0, a disk beyond the disk count,
    // or no colon leaves the folder empty.
    if (disk < 1 || disk > static_cast<int>(description.disks.size()) || !*colon) return;
    const WCHAR* rest = colon + 1;
    std::u16string resolved;
    // A rest that starts with a backslash follows the wizard module's drive instead of the disk's
    // folder, so "2:\Drivers" becomes that drive plus "\Drivers\".
    if (*rest == u'\\') {
        WCHAR drive[MAX_PATH];
        ModuleDrive(WizardModule(), drive);
        resolved = drive;
    } else {
        resolved = description.disks[disk - 1];
    }
    resolved += rest;
    if (resolved.empty() || resolved.back() != u'\\') resolved += u'\\';
    CopyCut(folder, MAX_PATH, resolved.c_str());
}

void ReadFileList(SetupDescription& description, const WCHAR* section, const WCHAR* key,
                  FileList& list) {
    IniReader& reader = *description.reader;
    reader.Text(section, key);
    WCHAR listSection[kFieldCharacters];
    CopyField(reader, 1, listSection);
    WCHAR location[kFieldCharacters];
    CopyField(reader, 2, location);
    ResolveDiskLocation(description, location, list.folder);
    // A missing list section still leaves a valid empty multi-string.
    list.files.assign(1, u'\0');
    if (!listSection[0]) return;
    const WCHAR* keys = reader.KeyList(listSection);
    // With a null destination CopyList only counts up to the final terminator; the +1 keeps that
    // terminator.
    list.files.assign(keys, CopyList(nullptr, keys, 0) + 1);
}

std::u16string EntrySection(IniReader& reader, const WCHAR* section, int i) {
    reader.Numbered(section, u"Name", i);
    return reader.Field(2);
}

bool ReadEntryPlace(SetupDescription& description, const WCHAR* entrySection, EntryPlace& place) {
    IniReader& reader = *description.reader;
    if (!*reader.Numbered(entrySection, u"OS", description.osIndex)) return false;
    CopyField(reader, 1, place.subsection);
    WCHAR location[kFieldCharacters];
    CopyField(reader, 2, location);
    ResolveDiskLocation(description, location, place.sourceFolder);
    return true;
}

}  // namespace setup
