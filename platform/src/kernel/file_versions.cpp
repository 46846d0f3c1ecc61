// File version information read from a file without loading it: the ELF section
// "winplat_version" of a module or program (winplat/module.h) holds its VS_FIXEDFILEINFO, which
// is handed out inside a version block laid out as on Windows (VS_VERSIONINFO: length, value
// length, type, the key "VS_VERSION_INFO", then the fixed record on a 4-byte boundary).
#include <windows.h>
#include <winplat/paths.h>

#include <elf.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr char16_t kKey[] = u"VS_VERSION_INFO";
constexpr size_t kValueOffset = 40;  // 6 bytes of header, the key (32 bytes), 2 of padding
constexpr size_t kBlockSize = kValueOffset + sizeof(VS_FIXEDFILEINFO);
constexpr size_t kLargestFile = size_t(1) << 28;

template <typename T>
std::optional<T> ReadAt(const std::string& bytes, uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The fixed version record of an ELF file (64-bit, little end first), when it carries one.
std::optional<VS_FIXEDFILEINFO> FixedInfoOf(const std::string& bytes) {
    auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
        header->e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    auto section = [&](uint64_t index) {
        return ReadAt<Elf64_Shdr>(bytes, header->e_shoff + index * sizeof(Elf64_Shdr));
    };
    auto names = section(header->e_shstrndx);
    if (header->e_shstrndx >= header->e_shnum || !names) return std::nullopt;
    constexpr char kName[] = "winplat_version";
    for (uint64_t i = 0; i < header->e_shnum; ++i) {
        auto s = section(i);
        if (!s) return std::nullopt;
        if (s->sh_name >= names->sh_size || names->sh_size - s->sh_name < sizeof kName) continue;
        uint64_t nameAt = names->sh_offset + s->sh_name;
        if (nameAt > bytes.size() || bytes.size() - nameAt < sizeof kName ||
            std::memcmp(bytes.data() + nameAt, kName, sizeof kName) != 0)
            continue;
        if (s->sh_type == SHT_NOBITS || s->sh_size != sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
        auto info = ReadAt<VS_FIXEDFILEINFO>(bytes, s->sh_offset);
        if (!info || info->dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
        return info;
    }
    return std::nullopt;
}

// The file's version block, or nothing with the last error set.
std::optional<std::string> VersionBlock(LPCWSTR fileName) {
    auto host = fileName ? winplat::MapPath(fileName) : std::nullopt;
    if (!host) {
        SetLastError(fileName ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    DWORD size = GetFileSize(file, nullptr);
    std::string bytes;
    if (size != INVALID_FILE_SIZE && size <= kLargestFile) {
        bytes.resize(size);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), size, &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    auto info = FixedInfoOf(bytes);
    if (!info) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return std::nullopt;
    }
    std::string block(kBlockSize, '\0');
    const WORD header[3] = {WORD(kBlockSize), WORD(sizeof(VS_FIXEDFILEINFO)), 0};
    std::memcpy(block.data(), header, sizeof header);
    std::memcpy(block.data() + sizeof header, kKey, sizeof kKey);
    std::memcpy(block.data() + kValueOffset, &*info, sizeof *info);
    return block;
}

}  // namespace

WINPLAT_API DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle) *lpdwHandle = 0;
    auto block = VersionBlock(lptstrFilename);
    return block ? static_cast<DWORD>(block->size()) : 0;
}

WINPLAT_API BOOL WINAPI GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD dwHandle, DWORD dwLen,
                                            LPVOID lpData) {
    if (!lpData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto block = VersionBlock(lptstrFilename);
    if (!block) return FALSE;
    if (dwLen < block->size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpData, block->data(), block->size());
    return TRUE;
}

WINPLAT_API BOOL WINAPI VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer,
                                       PUINT puLen) {
    if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen) return FALSE;
    const auto* bytes = static_cast<const BYTE*>(pBlock);
    WORD header[3];
    std::memcpy(header, bytes, sizeof header);
    if (std::u16string_view(lpSubBlock) != u"\\" || header[0] < kBlockSize ||
        header[1] != sizeof(VS_FIXEDFILEINFO) ||
        std::memcmp(bytes + sizeof header, kKey, sizeof kKey) != 0)
        return FALSE;
    *lplpBuffer = const_cast<BYTE*>(bytes + kValueOffset);
    *puLen = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
