#include "object_names.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace winplat::kernel {
namespace {

std::mutex namesMutex;
std::map<std::u16string, std::weak_ptr<KernelObject>, std::less<>> names;

// The file of a name in the sandbox: the name's UTF-8 bytes, with '/', '%', '.' and control
// bytes escaped as %XX, cut into folders of 200 bytes (a file name has at most 255), the last
// part ending in ".n" so that no name's file is another name's folder.
std::string NameFile(std::u16string_view name) {
    std::string escaped;
    for (unsigned char c : ToUtf8(name)) {
        if (c < 0x20 || c == '/' || c == '%' || c == '.') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            escaped += {'%', kHex[c >> 4], kHex[c & 15]};
        } else {
            escaped += static_cast<char>(c);
        }
    }
    std::string path = SandboxRoot() + "/Windows/objects";
    constexpr size_t kPart = 200;
    for (size_t at = 0; at < escaped.size(); at += kPart) path += "/" + escaped.substr(at, kPart);
    return path + ".n";
}

bool Lock(int fd, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

// A process's hold on a name, seen by every process of the sandbox: a shared lock on the name's
// file, which the host drops when the process ends. Whoever gets the exclusive lock first knows
// that no other process holds the name; the lock is then turned shared in one step.
class NameClaim {
  public:
    explicit NameClaim(std::u16string_view name) {
        const std::string file = NameFile(name);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;  // no sandbox to share it in: the name is this process's only
        if (Lock(fd_, F_WRLCK, false)) {
            Lock(fd_, F_RDLCK, false);
        } else {
            heldElsewhere_ = true;
            Lock(fd_, F_RDLCK, true);
        }
    }
    ~NameClaim() {
        if (fd_ >= 0) close(fd_);
    }
    NameClaim(const NameClaim&) = delete;
    NameClaim& operator=(const NameClaim&) = delete;

    bool HeldElsewhere() const { return heldElsewhere_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace

std::shared_ptr<KernelObject> NamedObject(
    std::u16string_view name, const std::function<std::shared_ptr<KernelObject>()>& make,
    bool& existed) {
    std::lock_guard lock(namesMutex);
    auto it = names.find(name);
    if (it != names.end()) {
        if (auto object = it->second.lock()) {
            existed = true;
            return object;
        }
    }
    auto claim = std::make_shared<NameClaim>(name);
    existed = claim->HeldElsewhere();
    auto made = make();
    // The object of this process carries its claim on the name and lets it go with its last
    // handle: the deleter runs then, while the map's weak reference keeps the deleter itself.
    std::shared_ptr<KernelObject> object(made.get(), [made, claim](KernelObject*) mutable {
        claim.reset();
        made.reset();
    });
    names[std::u16string(name)] = object;
    return object;
}

}  // namespace winplat::kernel
