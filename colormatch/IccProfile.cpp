#include "IccProfile.h"

#include <winplat/paths.h>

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

bool ReadHeaderBytes(const std::string& hostPath, uint8_t (&bytes)[kHeaderBytes]) {
    FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file) return false;
    bool complete = std::fread(bytes, 1, kHeaderBytes, file) == kHeaderBytes;
    std::fclose(file);
    return complete;
}

}  // namespace

std::unique_ptr<IccProfile> IccProfile::Open(std::string_view windowsPath, cmsContext context) {
    std::optional<std::string> hostPath = winplat::MapPath(windowsPath);
    if (!hostPath) return nullptr;
    uint8_t bytes[kHeaderBytes];
    if (!ReadHeaderBytes(*hostPath, bytes)) return nullptr;
    cmsHPROFILE profile = cmsOpenProfileFromFileTHR(context, hostPath->c_str(), "r");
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
