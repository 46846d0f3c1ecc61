// The registry file: "WPREG1", then each key as its path and its values, each string and data
// block preceded by its length (32-bit, little end first). Paths and names are UTF-8.
#include "store.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <optional>

namespace winplat::registry {
namespace {

// Written and compared as its six characters, without the terminator.
constexpr char kMagic[] = "WPREG1";
// Serializes this process's threads around the file. The flock in Update serializes processes.
std::mutex storeMutex;

void PutNumber(std::string& out, uint32_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, std::string_view bytes) {
    PutNumber(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    bool AtEnd() const { return rest_.empty(); }
    // Each read gives nothing when too few bytes remain, and Bytes also gives nothing when its
    // length prefix runs past the end. The views point into the caller's buffer.
    std::optional<uint32_t> Number() {
        if (rest_.size() < 4) return std::nullopt;
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<unsigned char>(rest_[i])) << (8 * i);
        rest_.remove_prefix(4);
        return n;
    }
    std::optional<std::string_view> Bytes() {
        auto n = Number();
        if (!n || *n > rest_.size()) return std::nullopt;
        auto bytes = rest_.substr(0, *n);
        rest_.remove_prefix(*n);
        return bytes;
    }

  private:
    std::string_view rest_;
};

// Any wrong magic, truncated record or empty path rejects the whole file. Update then starts from
// FreshRegistry, and the next change overwrites the file.
std::optional<Keys> TryParse(std::string_view bytes) {
    if (bytes.substr(0, sizeof kMagic - 1) != kMagic) return std::nullopt;
    Reader in(bytes.substr(sizeof kMagic - 1));
    Keys keys;
    while (!in.AtEnd()) {
        auto path = in.Bytes();
        auto count = in.Number();
        if (!path || path->empty() || !count) return std::nullopt;
        Key key{FromUtf8(*path), {}};
        for (uint32_t i = 0; i < *count; ++i) {
            auto name = in.Bytes();
            auto type = in.Number();
            auto data = in.Bytes();
            if (!name || !type || !data) return std::nullopt;
            key.values.push_back({FromUtf8(*name), *type, {data->begin(), data->end()}});
        }
        // When two records fold to the same path, the later one replaces the earlier.
        keys[Fold(key.path)] = std::move(key);
    }
    return keys;
}

std::string FilePath() {
    return SandboxRoot() + "/Windows/registry";
}

// Reading starts from offset 0 and stops at end of file or at the first failing read, returning
// whatever came before.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

// The file is emptied before writing. The loop stops at the first write that fails or writes
// nothing.
void WriteAll(int fd, const std::string& bytes) {
    if (ftruncate(fd, 0) != 0) return;
    lseek(fd, 0, SEEK_SET);
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += n;
    }
}

// A new sandbox's registry: the keys that every Windows has and that programs open without
// creating them (the RunOnce keys, which setups write into).
Keys FreshRegistry() {
    Keys keys;
    // Each root gets every level of Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce stored
    // as a key. Subkeys lists only stored keys, so a missing middle level would hide the ones
    // below it.
    for (std::u16string_view root : {u"HKEY_LOCAL_MACHINE", u"HKEY_CURRENT_USER"}) {
        std::u16string path(root);
        for (std::u16string_view part :
             {u"Software", u"Microsoft", u"Windows", u"CurrentVersion", u"RunOnce"}) {
            path += u'\\';
            path += part;
            keys[Fold(path)] = Key{path, {}};
        }
    }
    return keys;
}

}  // namespace

// Only ASCII letters are lowered, one character for one, so a folded path has the length of the
// original.
std::u16string Fold(std::u16string_view path) {
    std::u16string folded(path);
    for (auto& c : folded) c = LowerAscii(c);
    return folded;
}

// Keys are written in the map's order of folded paths. The folded form itself is not stored and is
// rebuilt by TryParse.
std::string Serialize(const Keys& keys) {
    std::string out = kMagic;
    for (const auto& [folded, key] : keys) {
        PutBytes(out, ToUtf8(key.path));
        PutNumber(out, static_cast<uint32_t>(key.values.size()));
        for (const auto& value : key.values) {
            PutBytes(out, ToUtf8(value.name));
            PutNumber(out, value.type);
            PutBytes(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                           value.data.size()));
        }
    }
    return out;
}

// The order is storeMutex, then the file lock. A file open just created is empty and has no magic,
// so it reads as FreshRegistry and is written only when `change` returns true. If the file cannot
// be opened, `change` sees an empty map, nothing is kept, and the result is false.
bool Update(const std::function<bool(Keys&)>& change) {
    std::lock_guard lock(storeMutex);
    int fd = open(FilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Keys empty;
        change(empty);
        return false;
    }
    flock(fd, LOCK_EX);
    std::optional<Keys> stored = TryParse(ReadAll(fd));
    Keys keys = stored ? std::move(*stored) : FreshRegistry();
    if (change(keys)) WriteAll(fd, Serialize(keys));
    flock(fd, LOCK_UN);
    close(fd);
    return true;
}

}  // namespace winplat::registry
