// File version information read from a file without loading it: the ELF section
// "winplat_version" of a module or program (winplat/module.h) holds its VS_FIXEDFILEINFO, and the
// section "winplat_version_strings", when there is one, its texts. They are handed out in a
// version block laid out as on Windows: each node is its length, its value's length, its type
// (1 for text), its key, then on 4-byte boundaries its value and its children. The root
// "VS_VERSION_INFO" holds the fixed record (at offset 40); the texts are a "StringFileInfo" node
// with one table named by language and code page, and a "VarFileInfo" node whose "Translation"
// value names that language and code page.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <elf.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kKey[] = u"VS_VERSION_INFO";
constexpr size_t kValueOffset = 40;  // 6 bytes of header, the key (32 bytes), 2 of padding
constexpr size_t kLargestFile = size_t(1) << 28;
constexpr WORD kBinary = 0, kText = 1;

template <typename T>
std::optional<T> ReadAt(const std::string& bytes, uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The contents of the section `name` of an ELF file (64-bit, little end first), when it has one.
std::optional<std::string> SectionOf(const std::string& bytes, std::string_view name) {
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
    const size_t nameSize = name.size() + 1;  // with its NUL
    for (uint64_t i = 0; i < header->e_shnum; ++i) {
        auto s = section(i);
        if (!s) return std::nullopt;
        if (s->sh_name >= names->sh_size || names->sh_size - s->sh_name < nameSize) continue;
        uint64_t nameAt = names->sh_offset + s->sh_name;
        if (nameAt > bytes.size() || bytes.size() - nameAt < nameSize ||
            std::memcmp(bytes.data() + nameAt, name.data(), name.size()) != 0 ||
            bytes[nameAt + name.size()] != '\0')
            continue;
        if (s->sh_type == SHT_NOBITS || s->sh_offset > bytes.size() ||
            bytes.size() - s->sh_offset < s->sh_size)
            return std::nullopt;
        return bytes.substr(s->sh_offset, s->sh_size);
    }
    return std::nullopt;
}

std::optional<VS_FIXEDFILEINFO> FixedInfoOf(const std::string& bytes) {
    auto section = SectionOf(bytes, "winplat_version");
    if (!section || section->size() != sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    auto info = ReadAt<VS_FIXEDFILEINFO>(*section, 0);
    if (!info || info->dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
    return info;
}

// A file's texts: the language and code page, and the pairs of key and value.
struct VersionTexts {
    std::u16string table;
    DWORD translation;
    std::vector<std::pair<std::u16string, std::u16string>> values;
};

std::optional<DWORD> HexWord(std::u16string_view digits) {
    DWORD value = 0;
    for (char16_t c : digits) {
        int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                    : c >= u'A' && c <= u'F' ? c - u'A' + 10
                    : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<DWORD>(digit);
    }
    return value;
}

// The texts of the section "winplat_version_strings"; none when the file has none or they do not
// read as a language followed by pairs.
std::optional<VersionTexts> TextsOf(const std::string& bytes) {
    auto section = SectionOf(bytes, "winplat_version_strings");
    if (!section || section->size() % 2 != 0) return std::nullopt;
    std::u16string list(section->size() / 2, u'\0');
    std::memcpy(list.data(), section->data(), section->size());
    std::vector<std::u16string> texts;
    for (size_t at = 0; at < list.size() && list[at] != u'\0';) {
        size_t end = list.find(u'\0', at);
        if (end == list.npos) return std::nullopt;
        texts.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    if (texts.empty() || texts.size() % 2 != 1 || texts[0].size() != 8) return std::nullopt;
    auto language = HexWord(std::u16string_view(texts[0]).substr(0, 4));
    auto codePage = HexWord(std::u16string_view(texts[0]).substr(4));
    if (!language || !codePage) return std::nullopt;
    VersionTexts result{texts[0], *codePage << 16 | *language, {}};
    for (size_t i = 1; i < texts.size(); i += 2) result.values.emplace_back(texts[i], texts[i + 1]);
    return result;
}

void PadTo4(std::string& out) {
    out.resize((out.size() + 3) / 4 * 4, '\0');
}

// One node of a version block: header, key, value, children, each part on a 4-byte boundary.
std::string Node(std::u16string_view key, WORD type, std::string_view value, WORD valueLength,
                 const std::vector<std::string>& children = {}) {
    std::string out(6, '\0');
    out.append(reinterpret_cast<const char*>(key.data()), key.size() * 2).append(2, '\0');
    PadTo4(out);
    out.append(value);
    for (const auto& child : children) {
        PadTo4(out);
        out.append(child);
    }
    const WORD header[3] = {static_cast<WORD>(out.size()), valueLength, type};
    std::memcpy(out.data(), header, sizeof header);
    return out;
}

std::string TextValue(std::u16string_view text) {
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return bytes.append(2, '\0');
}

std::string Block(const VS_FIXEDFILEINFO& info, const std::optional<VersionTexts>& texts) {
    std::vector<std::string> children;
    if (texts) {
        std::vector<std::string> strings;
        for (const auto& [key, value] : texts->values)
            strings.push_back(
                Node(key, kText, TextValue(value), static_cast<WORD>(value.size() + 1)));
        children.push_back(
            Node(u"StringFileInfo", kText, "", 0, {Node(texts->table, kText, "", 0, strings)}));
        std::string translation(reinterpret_cast<const char*>(&texts->translation), 4);
        children.push_back(
            Node(u"VarFileInfo", kText, "", 0, {Node(u"Translation", kBinary, translation, 4)}));
    }
    return Node(kKey, kBinary, std::string_view(reinterpret_cast<const char*>(&info), sizeof info),
                sizeof info, children);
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
    // A node's length is a WORD: texts too long for one are left out.
    std::string block = Block(*info, TextsOf(bytes));
    return block.size() <= 0xFFFF ? block : Block(*info, std::nullopt);
}

// A node of a version block read back: its key, its value and where its children lie.
struct ReadNode {
    std::u16string_view key;
    const BYTE* value;
    UINT valueLength;  // in characters for text, in bytes otherwise
    const BYTE* children;
    const BYTE* end;
};

const BYTE* Aligned(const BYTE* block, const BYTE* at) {
    return block + (static_cast<size_t>(at - block) + 3) / 4 * 4;
}

std::optional<ReadNode> NodeAt(const BYTE* block, const BYTE* at, const BYTE* limit) {
    if (limit - at < 6) return std::nullopt;
    WORD header[3];
    std::memcpy(header, at, sizeof header);
    if (header[0] < 6 || header[0] > limit - at) return std::nullopt;
    const BYTE* end = at + header[0];
    const auto* key = reinterpret_cast<const char16_t*>(at + 6);
    size_t length = 0;
    while (reinterpret_cast<const BYTE*>(key + length + 1) <= end && key[length]) ++length;
    const BYTE* value = Aligned(block, reinterpret_cast<const BYTE*>(key + length + 1));
    const size_t valueBytes = header[2] == kText ? size_t{header[1]} * 2 : header[1];
    if (reinterpret_cast<const BYTE*>(key + length + 1) > end || value > end ||
        valueBytes > static_cast<size_t>(end - value))
        return std::nullopt;
    return ReadNode{{key, length}, value, header[1], Aligned(block, value + valueBytes), end};
}

// The child of `parent` named `key`, matched without regard to case.
std::optional<ReadNode> ChildOf(const BYTE* block, const ReadNode& parent,
                                std::u16string_view key) {
    for (const BYTE* at = parent.children; at < parent.end;) {
        auto child = NodeAt(block, at, parent.end);
        if (!child) return std::nullopt;
        if (winplat::EqualIgnoringAsciiCase(child->key, key)) return child;
        at = Aligned(block, child->end);
    }
    return std::nullopt;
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
    const auto* block = static_cast<const BYTE*>(pBlock);
    WORD length;
    std::memcpy(&length, block, sizeof length);
    auto node = NodeAt(block, block, block + length);
    if (!node || node->key != kKey || node->value != block + kValueOffset ||
        node->valueLength != sizeof(VS_FIXEDFILEINFO))
        return FALSE;
    // The path's parts name one child after another; "\\" alone is the root.
    std::u16string_view path = lpSubBlock;
    while (node && !path.empty()) {
        size_t end = path.find(u'\\');
        std::u16string_view part = path.substr(0, end);
        path.remove_prefix(end == path.npos ? path.size() : end + 1);
        if (!part.empty()) node = ChildOf(block, *node, part);
    }
    if (!node) return FALSE;
    *lplpBuffer = const_cast<BYTE*>(node->value);
    *puLen = node->valueLength;
    return TRUE;
}
