// The path sandbox: Windows paths mapped onto host paths, C:\ onto the sandbox root.
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "host_files.h"
#include "state.h"

namespace fs = std::filesystem;

namespace winplat {
namespace {

std::mutex rootMutex;
std::string testRoot;  // set by tests; wins over the environment
std::string preparedRoot;

std::string ConfiguredRoot() {
    if (!testRoot.empty()) return testRoot;
    if (const char* env = std::getenv("WINPLAT_ROOT"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/winplat/C";
    return "/tmp/winplat/C";
}

// The folders every Windows installation has, made once per root.
void PrepareRoot(const std::string& root) {
    std::error_code ec;
    for (const char* dir : {"Windows/System32/spool/drivers/x64/3", "Temp"})
        fs::create_directories(fs::path(root) / dir, ec);
}

// Appends `name` to `dir`, choosing an existing entry whose name differs only in case.
std::string Resolve(const std::string& dir, const std::string& name, bool& dirExists) {
    std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
    if (!dirExists) return exact;
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return exact;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string candidate = entry.path().filename().string();
        if (EqualIgnoringAsciiCase<char>(candidate, name))
            return dir == "/" ? "/" + candidate : dir + "/" + candidate;
    }
    dirExists = false;  // nothing below a missing entry can exist
    return exact;
}

}  // namespace

std::string SandboxRoot() {
    std::lock_guard lock(rootMutex);
    std::string root = ConfiguredRoot();
    if (root != preparedRoot) {
        PrepareRoot(root);
        preparedRoot = root;
    }
    return root;
}

namespace {

// A Windows path taken apart: the host folder its names lie below, and the names, with "."
// dropped and ".." applied without leaving the drive.
struct SplitPath {
    std::string base;
    std::vector<std::string> names;
    bool relative = false;  // below the host's current directory
};

std::optional<SplitPath> Split(std::string_view path) {
    SplitPath split;
    std::string_view rest;
    if (path.size() >= 2 && path[1] == ':') {
        char drive = LowerAscii(path[0]);
        if (drive == 'c')
            split.base = SandboxRoot();
        else if (drive == 'z')
            split.base = "/";
        else
            return std::nullopt;
        rest = path.substr(2);
    } else if (path.empty() || (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
                                (path[1] == '\\' || path[1] == '/'))) {
        return std::nullopt;  // empty or UNC
    } else if (path[0] == '\\' || path[0] == '/') {
        split.base = SandboxRoot();  // rooted on the current drive, which is C:
        rest = path;
    } else {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return std::nullopt;
        split.base = cwd;
        split.relative = true;
        rest = path;
    }
    while (split.base.size() > 1 && split.base.back() == '/') split.base.pop_back();

    std::string current;
    auto flush = [&] {
        if (current.empty() || current == ".") {
        } else if (current == "..") {
            if (!split.names.empty()) split.names.pop_back();
        } else {
            split.names.push_back(current);
        }
        current.clear();
    };
    for (char c : rest) {
        if (c == '\\' || c == '/')
            flush();
        else
            current += c;
    }
    flush();
    return split;
}

// The host path with every name as written.
std::string AsWritten(const SplitPath& split) {
    std::string host = split.base;
    for (const auto& name : split.names) {
        if (host.empty() || host.back() != '/') host += '/';
        host += name;
    }
    return host;
}

// The host path with each name matched to an existing entry, name by name.
std::string Resolved(const SplitPath& split) {
    std::string host = split.base;
    bool exists = true;
    for (const auto& name : split.names) host = Resolve(host, name, exists);
    return host;
}

// The host path of a split path. When the path exists as written (`status` then says what is
// there), every name on it was found as written, which is what the resolution name by name
// would choose: one look instead of one a name.
std::string Map(const SplitPath& split, struct stat& status, bool& asWritten) {
    std::string written = AsWritten(split);
    asWritten = lstat(written.c_str(), &status) == 0;
    return asWritten ? written : Resolved(split);
}

}  // namespace

std::optional<std::string> MapPath(std::string_view path) {
    auto split = Split(path);
    if (!split) return std::nullopt;
    struct stat status;
    bool asWritten;
    return Map(*split, status, asWritten);
}

std::optional<std::string> MapPath(std::u16string_view path) {
    return MapPath(ToUtf8(path));
}

namespace kernel {

std::optional<HostFile> FindHostFile(std::u16string_view windowsPath) {
    auto split = Split(ToUtf8(windowsPath));
    if (!split) return std::nullopt;
    HostFile file;
    bool asWritten;
    file.path = Map(*split, file.status, asWritten);
    file.exists = asWritten || lstat(file.path.c_str(), &file.status) == 0;
    file.lasting = asWritten && !split->relative;
    return file;
}

}  // namespace kernel

std::u16string ToWindowsPath(std::string_view hostPath) {
    std::error_code ec;
    std::string absolute = fs::absolute(fs::path(hostPath), ec).lexically_normal().string();
    std::string root = fs::path(SandboxRoot()).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::string out;
    if (absolute == root ||
        (absolute.size() > root.size() && absolute.compare(0, root.size(), root) == 0 &&
         absolute[root.size()] == '/')) {
        out = "C:\\" + absolute.substr(std::min(absolute.size(), root.size() + 1));
    } else {
        out = "Z:\\" + absolute.substr(1);
    }
    for (char& c : out)
        if (c == '/') c = '\\';
    return FromUtf8(out);
}

namespace kernel {

void SetSandboxRoot(const std::string& root) {
    std::lock_guard lock(rootMutex);
    testRoot = root;
}

}  // namespace kernel

}  // namespace winplat
