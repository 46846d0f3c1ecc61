#include "IccProfile.h"

#include <winplat/paths.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "SpaceSamples.h"

namespace colormatch {
namespace {

constexpr size_t kHeaderBytes = 128;

// Reads the big-endian fields of the file's header into host order; byte arrays stay raw.
class HeaderReader {
  public:
    explicit HeaderReader(const uint8_t* bytes) : bytes_(bytes) {}
    uint64_t Take(int size) {
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | bytes_[at_++];
        return value;
    }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
    void Raw(uint8_t* out, size_t size) {
        for (size_t i = 0; i < size; ++i) out[i] = bytes_[at_++];
    }

  private:
    const uint8_t* bytes_;
    size_t at_ = 0;
};

ProfileHeader ParseHeader(const uint8_t* bytes) {
    HeaderReader in(bytes);
    ProfileHeader h;
    h.size = in.U32();
    h.cmmId = in.U32();
    h.version = in.U32();
    h.deviceClass = in.U32();
    h.colorSpace = in.U32();
    h.pcs = in.U32();
    for (uint16_t& field : h.date) field = static_cast<uint16_t>(in.Take(2));
    h.magic = in.U32();
    h.platform = in.U32();
    h.flags = in.U32();
    h.manufacturer = in.U32();
    h.model = in.U32();
    h.attributes = in.Take(8);
    h.renderingIntent = in.U32();
    for (int32_t& xyz : h.illuminant) xyz = static_cast<int32_t>(in.U32());
    h.creator = in.U32();
    in.Raw(h.profileId, sizeof h.profileId);
    in.Raw(h.reserved, sizeof h.reserved);
    return h;
}

// Opens the file for reading without waiting on it (opening a FIFO would wait for a writer for
// ever, and the path comes from the job), and keeps it only when it is a regular file; -1
// otherwise.
int OpenRegularFile(const std::string& hostPath) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ReadHeaderBytes(int fd, uint8_t (&bytes)[kHeaderBytes]) {
    size_t done = 0;
    while (done < kHeaderBytes) {
        ssize_t n = pread(fd, bytes + done, kHeaderBytes - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Little CMS opens the descriptor's own file through /proc, so a path swapped for a FIFO after
// the check is never opened; it keeps its own stream, and the descriptor can be closed.
cmsHPROFILE OpenWithLittleCms(int fd, cmsContext context) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return cmsOpenProfileFromFileTHR(context, path, "r");
}

}  // namespace

std::unique_ptr<IccProfile> IccProfile::Open(std::string_view windowsPath, cmsContext context) {
    std::optional<std::string> hostPath = winplat::MapPath(windowsPath);
    if (!hostPath) return nullptr;
    int fd = OpenRegularFile(*hostPath);
    if (fd < 0) return nullptr;
    uint8_t bytes[kHeaderBytes];
    cmsHPROFILE profile = ReadHeaderBytes(fd, bytes) ? OpenWithLittleCms(fd, context) : nullptr;
    close(fd);
    if (!profile) return nullptr;
    std::unique_ptr<IccProfile> opened(new (std::nothrow) IccProfile(profile, ParseHeader(bytes)));
    if (!opened) cmsCloseProfile(profile);
    return opened;
}

IccProfile::~IccProfile() {
    cmsCloseProfile(profile_);
}

int IccProfile::Samples() const {
    return SpaceSamples(header_.colorSpace);
}

}  // namespace colormatch
