#include "PathChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace printhost {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + std::strerror(error));
}

void CheckReadable(const std::string& path) {
    if (path.empty() || path == "-") return;
    std::error_code ec;
    if (fs::is_directory(path, ec)) Fail(path, EISDIR);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) Fail(path, errno);
    std::fclose(file);
}

// Creates and removes a file beside the output, as writing it will.
void CheckWritable(const std::string& path) {
    if (path.empty() || path == "-") return;
    std::error_code ec;
    if (fs::is_directory(path, ec)) Fail(path, EISDIR);
    const std::string probe = path + ".probe-" + std::to_string(getpid());
    FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) Fail(path, errno);
    std::fclose(file);
    std::remove(probe.c_str());
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty() || a == "-" || b == "-") return false;
    std::error_code ec;
    return fs::weakly_canonical(fs::absolute(a), ec) == fs::weakly_canonical(fs::absolute(b), ec);
}

}  // namespace

void CheckPaths(const PrintOptions& o) {
    const bool decoding = !o.decodeInput.empty();
    const std::string input = decoding ? o.decodeInput : o.picture;
    const std::string stream = decoding ? std::string() : o.output;
    CheckReadable(input);
    if (SameFile(stream, o.png))
        throw std::runtime_error(o.png + ": the stream and the PNG would be the same file");
    for (const std::string& output : {stream, o.png})
        if (SameFile(output, input))
            throw std::runtime_error(output + ": would overwrite the input " + input);
    if (SameFile(o.sheetPng, stream) || SameFile(o.sheetPng, o.png) || SameFile(o.sheetPng, input))
        throw std::runtime_error(o.sheetPng + ": the sheet's PNG would overwrite another file");
    CheckWritable(stream);
    CheckWritable(o.png);
    CheckWritable(o.sheetPng);
}

}  // namespace printhost
