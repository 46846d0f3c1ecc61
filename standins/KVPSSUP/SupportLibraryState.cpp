// The stand-in's script, call record and machine, kept as files of the sandbox's
// C:\ProgramData\KVPSSUP: counted fields of 32-bit numbers and UTF-16 texts, read and written
// whole.
#include <windows.h>

#include <SupportLibraryControl.h>

#include <winplat/strings.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kvpssup {
namespace {

constexpr WCHAR kFolder[] = u"C:\\ProgramData\\KVPSSUP";
constexpr WCHAR kScriptFile[] = u"C:\\ProgramData\\KVPSSUP\\answers.bin";
constexpr WCHAR kCallsFile[] = u"C:\\ProgramData\\KVPSSUP\\calls.bin";
constexpr WCHAR kMachineFile[] = u"C:\\ProgramData\\KVPSSUP\\machine.bin";
constexpr WCHAR kUnloadsFile[] = u"C:\\ProgramData\\KVPSSUP\\unloads.bin";
constexpr WCHAR kHoldFile[] = u"C:\\ProgramData\\KVPSSUP\\hold.bin";
// The count written in place of an absent text, so that Reader::Text can tell an absent text (-1)
// from an empty one (0).
constexpr int32_t kNone = -1;

// Gives an empty vector for a missing file or a failed read, and otherwise the bytes that one
// ReadFile of the file's size returned; callers take empty as nothing recorded.
std::vector<BYTE> ReadWhole(const WCHAR* path) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::vector<BYTE> bytes(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// Makes both folders first, ignoring their errors when they already exist; CREATE_ALWAYS empties
// an existing file, so the file always ends up holding exactly these bytes.
void WriteWhole(const WCHAR* path, const std::vector<BYTE>& bytes) {
    CreateDirectoryW(u"C:\\ProgramData", nullptr);
    CreateDirectoryW(kFolder, nullptr);
    // A reader that has the file open for a moment (a test that watches the calls while the
    // wizard runs) delays the write rather than losing it.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int i = 0; i < 1000; ++i) {
        file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // Any error other than a sharing violation ends the loop at once; after 1000 tries the
        // bytes are not written.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
        Sleep(1);
    }
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Builds a record in the machine's byte order: a number is its 4 bytes, a text is its count of
// UTF-16 units followed by those units with no ending NUL, and an absent text is just the count
// -1; on little-endian, u"ab" is 02 00 00 00 61 00 62 00.
class Writer {
  public:
    void Number(int32_t value) { Put(&value, sizeof value); }
    void Text(const std::optional<std::u16string>& text) {
        Number(text ? static_cast<int32_t>(text->size()) : kNone);
        if (text) Put(text->data(), text->size() * sizeof(char16_t));
    }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

  private:
    void Put(const void* data, size_t size) {
        auto* first = static_cast<const BYTE*>(data);
        bytes_.insert(bytes_.end(), first, first + size);
    }
    std::vector<BYTE> bytes_;
};

// Reads what Writer wrote; a short or damaged file reads as ending early.
class Reader {
  public:
    explicit Reader(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}
    // The loops that read records one after another stop on this, so a failure ends them as well
    // as the end of the bytes does.
    bool More() const { return ok_ && at_ < bytes_.size(); }
    bool Ok() const { return ok_; }
    // Gives 0 when fewer than 4 bytes remain; from then on ok_ stays false and every later read
    // fails too.
    int32_t Number() {
        int32_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    std::optional<std::u16string> Text() {
        const int32_t length = Number();
        if (length == kNone || !ok_) return std::nullopt;
        // Checks the count against the remaining bytes before allocating, so a damaged count does
        // not build a huge string: a count of 3 with 4 bytes left needs 6 and marks the reader
        // failed.
        if (length < 0 || static_cast<size_t>(length) * 2 > bytes_.size() - at_) {
            ok_ = false;
            return std::nullopt;
        }
        std::u16string text(static_cast<size_t>(length), u'\0');
        Take(text.data(), text.size() * sizeof(char16_t));
        return text;
    }

  private:
    void Take(void* data, size_t size) {
        // The subtraction cannot wrap, because at_ only grows through this method and never passes
        // the size.
        if (!ok_ || size > bytes_.size() - at_) {
            ok_ = false;
            return;
        }
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
    }
    std::vector<BYTE> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Lays out the ordinal, the number of arguments, then each argument as a text; RecordedCalls reads
// it back in this order.
void WriteCall(Writer& writer, const Call& call) {
    writer.Number(call.ordinal);
    writer.Number(static_cast<int32_t>(call.arguments.size()));
    for (const auto& argument : call.arguments) writer.Text(argument);
}

void WriteDevices(Writer& writer, const std::vector<Device>& devices) {
    writer.Number(static_cast<int32_t>(devices.size()));
    for (const auto& device : devices) {
        writer.Text(device.hardwareId);
        writer.Text(device.deviceId);
        writer.Text(device.port);
    }
}

std::vector<Device> ReadDevices(Reader& reader) {
    std::vector<Device> devices;
    // A count of zero or less gives no devices; a device is kept only if all three of its texts
    // were read, and an absent text reads as empty.
    for (int32_t n = reader.Number(); reader.Ok() && n > 0; --n) {
        Device device;
        device.hardwareId = reader.Text().value_or(u"");
        device.deviceId = reader.Text().value_or(u"");
        device.port = reader.Text().value_or(u"");
        if (reader.Ok()) devices.push_back(std::move(device));
    }
    return devices;
}

// The machine of a sandbox that never set one. A person trying the package plugs the printer in
// on the simulated bus by naming it in KVPSSUP_CONNECTED: "HARDWARE_ID[,DEVICE_ID[,PORT]]".
Machine DefaultMachine() {
    // Without the variable, or with it empty, the machine has no connected device.
    Machine machine;
    const char* connected = std::getenv("KVPSSUP_CONNECTED");
    if (!connected || !*connected) return machine;
    std::vector<std::u16string> parts;
    std::string_view rest(connected);
    // Splits at every comma: "HW,,COM2" gives "HW", "" and "COM2", so an empty middle part sets
    // deviceId to empty; parts after the third are ignored.
    for (size_t comma; (comma = rest.find(',')) != rest.npos; rest.remove_prefix(comma + 1))
        parts.push_back(winplat::FromUtf8(std::string(rest.substr(0, comma))));
    parts.push_back(winplat::FromUtf8(std::string(rest)));
    // parts always has at least one element because of the push after the loop; only hardwareId is
    // set here, so a port left unnamed keeps USB001.
    Device device{parts[0]};
    if (parts.size() > 1) device.deviceId = parts[1];
    if (parts.size() > 2) device.port = parts[2];
    machine.connected.push_back(device);
    return machine;
}

}  // namespace

// The fields must stay in the order that CurrentMachine reads them; bools are stored as 0 or 1.
void SetMachine(const Machine& machine) {
    Writer writer;
    writer.Number(machine.osCode);
    writer.Number(machine.administrator ? 1 : 0);
    writer.Number(machine.spoolerRunning ? 1 : 0);
    WriteDevices(writer, machine.connected);
    WriteDevices(writer, machine.deviceEntries);
    writer.Number(static_cast<int32_t>(machine.stagedPackages.size()));
    for (const auto& inf : machine.stagedPackages) writer.Text(inf);
    writer.Number(machine.restartsRequested);
    WriteWhole(kMachineFile, writer.Bytes());
}

// A sandbox whose machine was never set (or whose record is damaged) is the default machine.
Machine CurrentMachine() {
    // A missing or empty file gives the default machine, and so does a record that fails anywhere,
    // never a machine partly read; bytes after restartsRequested are ignored.
    const std::vector<BYTE> bytes = ReadWhole(kMachineFile);
    if (bytes.empty()) return DefaultMachine();
    Reader reader(bytes);
    Machine machine;
    machine.osCode = reader.Number();
    machine.administrator = reader.Number() != 0;
    machine.spoolerRunning = reader.Number() != 0;
    machine.connected = ReadDevices(reader);
    machine.deviceEntries = ReadDevices(reader);
    for (int32_t n = reader.Number(); reader.Ok() && n > 0; --n)
        machine.stagedPackages.push_back(reader.Text().value_or(u""));
    machine.restartsRequested = reader.Number();
    return reader.Ok() ? machine : DefaultMachine();
}

// Records follow one another with no overall count, in ascending ordinal; out is stored as a flag
// plus a value (0 when absent) so that every record's head is six numbers long; an empty map
// leaves an empty file, meaning no answers.
void SetAnswers(const std::map<int32_t, Answer>& answers) {
    Writer writer;
    for (const auto& [ordinal, answer] : answers) {
        writer.Number(ordinal);
        writer.Number(answer.result);
        writer.Number(answer.lastError);
        writer.Number(answer.out ? 1 : 0);
        writer.Number(answer.out.value_or(0));
        writer.Number(static_cast<int32_t>(answer.names.size()));
        for (const auto& name : answer.names) writer.Text(name);
    }
    WriteWhole(kScriptFile, writer.Bytes());
}

// Reads records until the bytes end; a record cut short is dropped and stops the reading, and out
// is set only when its flag is nonzero.
std::map<int32_t, Answer> Answers() {
    std::map<int32_t, Answer> answers;
    Reader reader(ReadWhole(kScriptFile));
    while (reader.More()) {
        const int32_t ordinal = reader.Number();
        Answer answer;
        answer.result = reader.Number();
        answer.lastError = reader.Number();
        const bool hasOut = reader.Number() != 0;
        const int32_t out = reader.Number();
        if (hasOut) answer.out = out;
        for (int32_t n = reader.Number(); reader.Ok() && n > 0; --n)
            answer.names.push_back(reader.Text().value_or(u""));
        if (reader.Ok()) answers[ordinal] = std::move(answer);
    }
    return answers;
}

// Unlike device texts and names, absent arguments stay absent here; a trailing record cut short is
// dropped.
std::vector<Call> RecordedCalls() {
    std::vector<Call> calls;
    Reader reader(ReadWhole(kCallsFile));
    while (reader.More()) {
        Call call;
        call.ordinal = reader.Number();
        for (int32_t n = reader.Number(); reader.Ok() && n > 0; --n)
            call.arguments.push_back(reader.Text());
        if (reader.Ok()) calls.push_back(std::move(call));
    }
    return calls;
}

// Appends by reading the whole record, adding this call's bytes and rewriting the file; a missing
// file starts a new record.
void AppendCall(const Call& call) {
    std::vector<BYTE> bytes = ReadWhole(kCallsFile);
    Writer writer;
    WriteCall(writer, call);
    bytes.insert(bytes.end(), writer.Bytes().begin(), writer.Bytes().end());
    WriteWhole(kCallsFile, bytes);
}

// Releasing the hold writes an empty file, which HeldOrdinal reads as no hold.
void HoldCalls(std::optional<int32_t> ordinal) {
    Writer writer;
    if (ordinal) writer.Number(*ordinal);
    WriteWhole(kHoldFile, writer.Bytes());
}

// A missing, empty or shorter than 4 bytes file gives none.
std::optional<int32_t> HeldOrdinal() {
    Reader reader(ReadWhole(kHoldFile));
    if (!reader.More()) return std::nullopt;
    const int32_t ordinal = reader.Number();
    return reader.Ok() ? std::optional(ordinal) : std::nullopt;
}

// The counts are 4-byte numbers back to back; trailing bytes fewer than 4 are ignored.
std::vector<int32_t> UnloadThreadCounts() {
    std::vector<int32_t> counts;
    Reader reader(ReadWhole(kUnloadsFile));
    while (reader.More()) {
        const int32_t count = reader.Number();
        if (reader.Ok()) counts.push_back(count);
    }
    return counts;
}

// Appends the same way as AppendCall: the whole file is read, extended and rewritten.
void AppendUnloadThreadCount(int32_t threads) {
    std::vector<BYTE> bytes = ReadWhole(kUnloadsFile);
    Writer writer;
    writer.Number(threads);
    bytes.insert(bytes.end(), writer.Bytes().begin(), writer.Bytes().end());
    WriteWhole(kUnloadsFile, bytes);
}

// With the file gone, RecordedCalls gives an empty list and the next AppendCall starts a new
// record.
void ClearCalls() {
    DeleteFileW(kCallsFile);
}

}  // namespace kvpssup
