/*
 * Checks a run's files before anything is written. The input, and any script file the environment
 * names, must be a readable file that is not a directory. Each output is resolved to a target and
 * a file identity, in the order stream, PNGs, sheet pictures. Every output is compared with the
 * input and then with each earlier output, and the first match stops the run with a message naming
 * the kinds that collide. Only then are the targets sorted by role into RunOutputs.
 */
#include "PathChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace printhost {
namespace {

// Builds the message from the path and the system's text for `error`, such as errno after a failed
// call.
[[noreturn]] void Fail(const std::string& path, int error) {
    throw std::runtime_error(path + ": " + std::strerror(error));
}

void CheckReadable(const std::string& path) {
    // An empty path is the built-in test card and "-" is standard input, so neither is a file to
    // check.
    if (path.empty() || path == "-") return;
    struct stat s {};
    if (stat(path.c_str(), &s) != 0) Fail(path, errno);
    // stat succeeds on a directory, so a directory is refused here with the system's "is a
    // directory" text before access is asked.
    if (S_ISDIR(s.st_mode)) Fail(path, EISDIR);
    if (access(path.c_str(), R_OK) != 0) Fail(path, errno);
}

enum class Role { Stream, Png, Sheet };

// One output of the run, with what it is for and the file it names.
struct Named {
    OutputTarget target;
    Role role;
    std::string identity;
};

std::string Clash(const Named& later, const Named& earlier) {
    if (later.role == Role::Sheet || earlier.role == Role::Sheet)
        return later.target.name + ": the sheet's PNG would overwrite another file";
    if (later.role != earlier.role)
        return later.target.name + ": the stream and the PNG would be the same file";
    return later.target.name + ": two of the PNGs would be the same file";
}

// The numbered outputs of one name; a device, a FIFO or standard output takes only one.
void AddSet(std::vector<Named>& outputs, const std::string& name, size_t count, Role role) {
    if (name.empty()) return;
    for (size_t n = 0; n < count; ++n) {
        const std::string path = NumberedPath(name, n);
        OutputTarget target = ResolveOutput(path);
        // Only the first path is looked at. If the name resolves to anything but a file to
        // replace, every numbered output would land in that one place. A count of 1 still lets a
        // device, FIFO or standard output through.
        if (n == 0 && count > 1 && target.kind != OutputTarget::Kind::Replace)
            throw std::runtime_error(name + ": one device, FIFO or standard output cannot take " +
                                     std::to_string(count) + " PNGs");
        // Standard output gets "-". The input's identity never equals it, because an empty input
        // and standard input both get an empty identity.
        const std::string identity =
            target.kind == OutputTarget::Kind::StandardOutput ? "-" : FileIdentity(path);
        outputs.push_back({std::move(target), role, identity});
    }
}

}  // namespace

RunOutputs CheckPaths(const PrintOptions& o, size_t pngs, size_t sheetPictures) {
    const bool decoding = !o.decodeInput.empty();
    const std::string input = decoding ? o.decodeInput : o.picture;
    CheckReadable(input);
    // The platform's modal loops read the script file that the environment names.
    if (const char* script = std::getenv("WINPLAT_SCRIPT"); script && *script)
        CheckReadable(script);
    std::vector<Named> outputs;
    if (!decoding) AddSet(outputs, o.output, 1, Role::Stream);
    AddSet(outputs, o.png, pngs, Role::Png);
    AddSet(outputs, o.sheetPng, sheetPictures, Role::Sheet);
    const std::string inputIdentity = input.empty() || input == "-" ? "" : FileIdentity(input);
    // The input is compared first, then every earlier output. Because outputs were added stream,
    // PNGs, sheet, `later` in Clash never comes before `earlier` in that order.
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].identity == inputIdentity)
            throw std::runtime_error(outputs[i].target.name + ": would overwrite the input " +
                                     input);
        for (size_t j = 0; j < i; ++j)
            if (outputs[i].identity == outputs[j].identity)
                throw std::runtime_error(Clash(outputs[i], outputs[j]));
    }
    RunOutputs run;
    for (Named& named : outputs) {
        switch (named.role) {
            case Role::Stream:
                run.stream = std::move(named.target);
                break;
            case Role::Png:
                run.pngs.push_back(std::move(named.target));
                break;
            case Role::Sheet:
                run.sheetPictures.push_back(std::move(named.target));
                break;
        }
    }
    return run;
}

}  // namespace printhost
