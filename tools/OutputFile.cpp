#include "OutputFile.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace printhost {
namespace {

// What the signal handler may touch: fixed buffers, each one published by an atomic flag.
constexpr size_t kSlots = 8;
constexpr size_t kPathSize = 4096;
struct Slot {
    std::atomic<bool> used{false};
    char path[kPathSize];
};
std::array<Slot, kSlots> slots;

int TakeSlot(const std::string& path) {
    if (path.size() >= kPathSize) return -1;
    for (size_t i = 0; i < kSlots; ++i)
        if (!slots[i].used.load()) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].used.store(true);
            return static_cast<int>(i);
        }
    return -1;
}

void RemoveAndRaise(int signal) {
    for (Slot& slot : slots)
        if (slot.used.load()) unlink(slot.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".tmp-" + std::to_string(getpid())) {
    slot_ = TakeSlot(temporary_);
}

OutputFile::~OutputFile() {
    if (!committed_) std::remove(temporary_.c_str());
    if (slot_ >= 0) slots[slot_].used.store(false);
}

void OutputFile::Commit() {
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error(path_ + ": " + std::strerror(errno));
    committed_ = true;
}

void RemoveOutputFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemoveAndRaise);
}

std::string NumberedPath(const std::string& path, size_t n) {
    if (n == 0) return path;
    const std::filesystem::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(n + 1) + p.extension().string()))
        .string();
}

}  // namespace printhost
