// Printer-data values in the printer store: one file per printer of records
// {name length in characters, name (UTF-16LE), type, size, bytes}, each number 32-bit
// little-endian.
#include <winplat/strings.h>

#include "store.h"
#include "store_files.h"

namespace winplat::spooler {
namespace {

struct NamedValue {
    std::u16string name;
    DataValue value;
};

std::string ValuesPath(const std::string& folder) {
    return folder + "/values.bin";
}

// Appends v as four bytes, lowest first: 0x01020304 becomes 04 03 02 01.
void PutWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// With fewer than four bytes left, both v's input and in stay untouched and false ends the
// caller's parse; otherwise the four bytes are consumed.
bool TakeWord(std::string_view& in, uint32_t& v) {
    if (in.size() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

// Reads the records up to the first one that is cut short.
std::vector<NamedValue> Parse(std::string_view in) {
    std::vector<NamedValue> values;
    for (;;) {
        NamedValue v;
        uint32_t length, size;
        // Half the remaining bytes is the number of whole UTF-16 units left, so a name of 3
        // characters needs at least 6 bytes after its length word.
        if (!TakeWord(in, length) || in.size() / 2 < length) break;
        v.name.resize(length);
        for (uint32_t i = 0; i < length; ++i)
            v.name[i] = static_cast<char16_t>(static_cast<unsigned char>(in[2 * i]) |
                                              static_cast<unsigned char>(in[2 * i + 1]) << 8);
        // The widening to size_t before doubling keeps a length near the 32-bit limit from
        // wrapping.
        in.remove_prefix(2 * size_t{length});
        // A missing type or size word, or fewer bytes than size, drops this half-read record and
        // ends the parse; the records before it are kept.
        if (!TakeWord(in, v.value.type) || !TakeWord(in, size) || in.size() < size) break;
        v.value.bytes.assign(in.begin(), in.begin() + size);
        in.remove_prefix(size);
        values.push_back(std::move(v));
    }
    return values;
}

std::string Format(const std::vector<NamedValue>& values) {
    std::string out;
    for (const auto& v : values) {
        PutWord(out, static_cast<uint32_t>(v.name.size()));
        for (char16_t c : v.name) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        PutWord(out, v.value.type);
        PutWord(out, static_cast<uint32_t>(v.value.bytes.size()));
        out.append(v.value.bytes.begin(), v.value.bytes.end());
    }
    return out;
}

}  // namespace

// The first name equal ignoring ASCII case wins; a missing file or name gives nullopt, and no lock
// is taken for this read.
std::optional<DataValue> LoadValue(const std::string& folder, std::u16string_view name) {
    auto bytes = ReadBytes(ValuesPath(folder));
    if (!bytes) return std::nullopt;
    for (auto& v : Parse(*bytes))
        if (EqualIgnoringAsciiCase(name, v.name)) return std::move(v.value);
    return std::nullopt;
}

bool SaveValue(const std::string& folder, std::u16string_view name, const DataValue& value) {
    // The lock spans read, change and rewrite, so two savers cannot each write back a list that
    // lacks the other's value.
    StoreLock lock;
    auto values = Parse(ReadBytes(ValuesPath(folder)).value_or(""));
    bool replaced = false;
    for (auto& v : values) {
        // Every record whose name matches ignoring ASCII case is overwritten, not only the first;
        // a name with no match is appended at the end.
        if (EqualIgnoringAsciiCase(name, v.name)) {
            v.value = value;
            replaced = true;
        }
    }
    if (!replaced) values.push_back({std::u16string(name), value});
    return WriteAtomically(ValuesPath(folder), Format(values));
}

}  // namespace winplat::spooler
