// Private-profile files (".ini"): GetPrivateProfileStringW, GetPrivateProfileIntW and
// GetPrivateProfileSectionW, read-only, as Windows answers them. A file is UTF-16 when it starts
// with its byte-order mark, UTF-8 otherwise. Section and key names match without regard to case;
// the first section and the first key of a name count. A line without '=' in a section is a key
// without a value; lines starting with ';' are comments.
//
// Each call answers from the file as it is then, as Windows does, but a reader asks for a
// file's keys one at a time: the parsed content of the last few files read is kept while a file
// stays the same one with the same size and modification time, so that it is read and parsed
// once, not once a key. The file a thread read last is not found again from its Windows path:
// the host tells when anything on its host path changes, or where it cannot, the file is looked
// at by its host path.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host_files.h"
#include "path_watch.h"

namespace winplat::kernel {
namespace {

// Larger files are not profiles; reading them is refused like a missing file.
constexpr off_t kLargestProfile = 16 << 20;
// How many files' content is kept, the most recently read first.
constexpr size_t kKeptFiles = 8;
// A file's time has the file system's granularity: a file written again within that time can
// keep its time and size. Content is kept only when the file's time was at least this long
// before the file was looked at, so that no later write can leave the file's time unchanged.
constexpr long long kSettledNanoseconds = 2'000'000'000;

// A section or key name, with the characters that a comparison reads: those before any zero.
struct Name {
    std::u16string text;
    size_t length;

    explicit Name(std::u16string_view name)
        : text(name), length(std::min(name.size(), name.find(u'\0'))) {}
};

struct Line {
    Name key;
    std::u16string value;
    std::u16string text;  // the whole line, trimmed, as GetPrivateProfileSectionW gives it
};

struct Section {
    Name name;
    std::vector<Line> lines;
};

std::u16string Decode(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }
    std::string_view utf8(bytes);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    return FromUtf8(utf8);
}

bool Blank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

std::u16string_view Trim(std::u16string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && Blank(text[begin])) ++begin;
    while (end > begin && Blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A value enclosed in a pair of the same quote loses the pair.
std::u16string_view Unquote(std::u16string_view value) {
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

std::vector<Section> Parse(std::u16string_view text) {
    std::vector<Section> sections;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(u'\n', at);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == u';') continue;
        if (line[0] == u'[') {
            size_t close = line.find(u']');
            if (close != std::u16string_view::npos) {
                sections.push_back({Name(Trim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        if (sections.empty()) continue;  // lines before the first section belong to none
        size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            sections.back().lines.push_back({Name(line), {}, std::u16string(line)});
        else
            sections.back().lines.push_back({Name(Trim(line.substr(0, equals))),
                                             std::u16string(Unquote(Trim(line.substr(equals + 1)))),
                                             std::u16string(line)});
    }
    return sections;
}

using Sections = std::shared_ptr<const std::vector<Section>>;

// What tells one state of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    FileStamp() = default;
    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim) {}
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct KeptProfile {
    std::string hostPath;
    FileStamp stamp;
    Sections sections;
};

std::mutex keptLock;
std::vector<KeptProfile> kept;  // the most recently read first

long long Nanoseconds(const timespec& t) {
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

Sections FindKept(const std::string& hostPath, const FileStamp& stamp) {
    std::lock_guard lock(keptLock);
    for (const auto& k : kept)
        if (k.hostPath == hostPath && k.stamp == stamp) return k.sections;
    return nullptr;
}

void Keep(const std::string& hostPath, const FileStamp& stamp, Sections sections) {
    std::lock_guard lock(keptLock);
    std::erase_if(kept, [&](const KeptProfile& k) { return k.hostPath == hostPath; });
    kept.insert(kept.begin(), {hostPath, stamp, std::move(sections)});
    if (kept.size() > kKeptFiles) kept.pop_back();
}

// The bytes of an open regular file of `size` bytes.
std::string ReadBytes(int fd, off_t size) {
    std::string data(static_cast<size_t>(size), '\0');
    size_t got = 0;
    while (got < data.size()) {
        ssize_t n = read(fd, data.data() + got, data.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    data.resize(got);
    return data;
}

bool Profile(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size <= kLargestProfile;
}

// The sections of a regular host file, opened without waiting (a FIFO never blocks the caller);
// nothing when it cannot be read. `kept` tells whether they are kept under the file's stamp.
Sections ReadHostFile(const std::string& hostPath, FileStamp& stamp, bool& kept) {
    kept = false;
    int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    timespec lookedAt{};
    clock_gettime(CLOCK_REALTIME, &lookedAt);
    struct stat st;
    Sections sections;
    if (fstat(fd, &st) == 0 && Profile(st)) {
        stamp = FileStamp(st);
        sections = FindKept(hostPath, stamp);
        kept = sections != nullptr;
        if (!sections) {
            sections = std::make_shared<const std::vector<Section>>(
                Parse(Decode(ReadBytes(fd, st.st_size))));
            kept = Nanoseconds(lookedAt) - Nanoseconds(st.st_mtim) >= kSettledNanoseconds;
            if (kept) Keep(hostPath, stamp, sections);
        }
    }
    close(fd);
    return sections;
}

// The kept profile that this thread read last, under the Windows path it was asked by and the
// sandbox root it was found below, when every name of its path was found as written: asked by
// the same path again (a reader asks for a file's keys one at a time), it is the same host file,
// which is not found again name by name. Where the host watches the path, the content is used
// again for as long as nothing on the path changes, and with it, whether the process may read
// the file (a forked child looks again); elsewhere the file is looked at.
struct LastRead {
    std::u16string fileName;
    std::string root;
    std::string hostPath;
    FileStamp stamp;
    Sections sections;
    const Section* section = nullptr;  // in `sections`, the one found last
    bool watchable = false;
    PathWatch watch;
};
thread_local LastRead lastRead;

bool Same(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// Whether the host path still leads to the kept file, unchanged, and it could be opened for
// reading as it was, looked up name by name. The path is watched first where it can be, so
// that whatever changes it afterwards ends the watch.
bool LooksTheSame(LastRead& last) {
    if (last.watchable) last.watchable = last.watch.Watch(last.hostPath);
    struct stat st;
    if (lstat(last.hostPath.c_str(), &st) == 0 && Profile(st) && FileStamp(st) == last.stamp &&
        faccessat(AT_FDCWD, last.hostPath.c_str(), R_OK, AT_EACCESS) == 0)
        return true;
    last.watch.Forget();
    last.sections.reset();
    last.section = nullptr;
    return false;
}

// The last read profile's sections, when the file is asked for by the same name below the same
// root, is unchanged, and could be opened for reading as it was.
Sections ReadAgain(std::u16string_view fileName, const std::string& root) {
    LastRead& last = lastRead;
    if (!last.sections || !Same(fileName, last.fileName) || root != last.root) return nullptr;
    if (last.watch.Unchanged()) return last.sections;
    return LooksTheSame(last) ? last.sections : nullptr;
}

// The sections of a profile, nothing when it cannot be read.
Sections ReadSections(LPCWSTR fileName) {
    if (!fileName) return nullptr;
    const std::u16string_view name(fileName);
    std::string root = SandboxRoot();
    if (Sections sections = ReadAgain(name, root)) return sections;
    auto file = FindHostFile(name);
    if (!file) return nullptr;
    FileStamp stamp;
    bool kept = false;
    Sections sections = ReadHostFile(file->path, stamp, kept);
    // A file reached through a link is looked at by its own stamp, which lstat does not give.
    if (kept && file->lasting && file->exists && S_ISREG(file->status.st_mode)) {
        LastRead& last = lastRead;
        last.fileName = name;
        last.root = std::move(root);
        last.hostPath = file->path;
        last.stamp = stamp;
        last.sections = sections;
        last.section = nullptr;
        last.watchable = true;
        LooksTheSame(last);
    }
    return sections;
}

// The file's sections; a file that cannot be read is an empty profile, and the last error then
// says so (ERROR_FILE_NOT_FOUND), as Windows does.
Sections ReadProfile(LPCWSTR fileName) {
    if (Sections sections = ReadSections(fileName)) return sections;
    SetLastError(ERROR_FILE_NOT_FOUND);
    static const Sections kNone = std::make_shared<const std::vector<Section>>();
    return kNone;
}

// A name asked for; a name of another length cannot be the same without regard to case.
struct Wanted {
    LPCWSTR text;
    size_t length;

    explicit Wanted(LPCWSTR name) : text(name), length(static_cast<size_t>(lstrlenW(name))) {}
    bool operator==(const Name& name) const {
        return name.length == length && lstrcmpiW(name.text.c_str(), text) == 0;
    }
};

// A reader asks for one section's keys in a row: in the profile this thread read last, the
// section it found last is tried first.
const Section* FindSection(const std::vector<Section>& sections, LPCWSTR name) {
    const Wanted wanted(name);
    LastRead& last = lastRead;
    const bool lastProfile = last.sections.get() == &sections;
    if (lastProfile && last.section && wanted == last.section->name) return last.section;
    for (const auto& s : sections)
        if (wanted == s.name) {
            if (lastProfile) last.section = &s;
            return &s;
        }
    return nullptr;
}

const Line* FindKey(const Section* section, LPCWSTR key) {
    if (!section) return nullptr;
    const Wanted wanted(key);
    for (const auto& l : section->lines)
        if (wanted == l.key) return &l;
    return nullptr;
}

// Copies a text into the caller's buffer, cut to fit: the characters copied.
DWORD CopyValue(const std::u16string& value, LPWSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    DWORD n = std::min<DWORD>(static_cast<DWORD>(value.size()), size - 1);
    std::copy_n(value.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Copies texts as a multi-string. When they do not all fit, the buffer holds what fits and
// ends in two terminators, and the answer is size - 2, Windows' sign of a list cut short.
DWORD CopyList(const std::vector<std::u16string>& texts, LPWSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    DWORD used = 0;
    for (const auto& t : texts) {
        if (used + t.size() + 1 > size - 1) {
            // The texts before may have filled the buffer up to its last character.
            DWORD room = used < size - 2 ? size - 2 - used : 0;
            std::copy_n(t.data(), std::min<size_t>(room, t.size()), buffer + used);
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            return size - 2;
        }
        std::copy(t.begin(), t.end(), buffer + used);
        used += static_cast<DWORD>(t.size());
        buffer[used++] = 0;
    }
    buffer[used] = 0;
    return used;
}

// Leading blanks, a sign and decimal digits, or hexadecimal ones after "0x"; nothing gives 0.
INT ParseInt(const std::u16string& text) {
    size_t i = 0;
    while (i < text.size() && Blank(text[i])) ++i;
    bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    UINT value = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        value = value * base + digit;  // wraps as Windows' 32-bit reading does
    }
    return static_cast<INT>(negative ? 0u - value : value);
}

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

WINPLAT_API DWORD WINAPI GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName,
                                                  LPCWSTR lpDefault, LPWSTR lpReturnedString,
                                                  DWORD nSize, LPCWSTR lpFileName) {
    const Sections sections = ReadProfile(lpFileName);
    if (!lpAppName) {
        std::vector<std::u16string> names;
        for (const auto& s : *sections) names.push_back(s.name.text);
        return CopyList(names, lpReturnedString, nSize);
    }
    const Section* section = FindSection(*sections, lpAppName);
    if (!lpKeyName) {
        std::vector<std::u16string> keys;
        if (section)
            for (const auto& l : section->lines) keys.push_back(l.key.text);
        return CopyList(keys, lpReturnedString, nSize);
    }
    if (const Line* line = FindKey(section, lpKeyName))
        return CopyValue(line->value, lpReturnedString, nSize);
    // The default loses its trailing blanks, as Windows gives it.
    std::u16string fallback = lpDefault ? lpDefault : u"";
    while (!fallback.empty() && fallback.back() == u' ') fallback.pop_back();
    return CopyValue(fallback, lpReturnedString, nSize);
}

WINPLAT_API UINT WINAPI GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault,
                                              LPCWSTR lpFileName) {
    if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
    const Sections sections = ReadProfile(lpFileName);
    if (const Line* line = FindKey(FindSection(*sections, lpAppName), lpKeyName))
        return static_cast<UINT>(line->value.empty() ? nDefault : ParseInt(line->value));
    return static_cast<UINT>(nDefault);
}

WINPLAT_API DWORD WINAPI GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString,
                                                   DWORD nSize, LPCWSTR lpFileName) {
    std::vector<std::u16string> lines;
    const Sections sections = ReadProfile(lpFileName);
    if (const Section* section = lpAppName ? FindSection(*sections, lpAppName) : nullptr)
        for (const auto& l : section->lines) lines.push_back(l.text);
    return CopyList(lines, lpReturnedString, nSize);
}
