// What the status worker last learned from the printer, shared by every sheet of the process:
// each value either holds a number or holds none, a flag of its own, so that a printer whose
// answer is -1 keeps it. Workers of several sheets write while pages read: every value is one
// atomic word.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>

namespace ui {

class SharedValue {
  public:
    std::optional<LONG> Get() const {
        const int64_t v = word_.load(std::memory_order_relaxed);
        if (v == kNone) return std::nullopt;
        return static_cast<LONG>(v);
    }
    void Set(std::optional<LONG> value) {
        word_.store(value ? *value : kNone, std::memory_order_relaxed);
    }

  private:
    static constexpr int64_t kNone = INT64_MIN;
    std::atomic<int64_t> word_{kNone};
};

struct StatusValues {
    // Forgotten at the start of each worker run.
    SharedValue firmwareMain;
    SharedValue firmwareTable;
    SharedValue natureMode;
    std::atomic<BYTE> errorCode[2] = {0, 0};
    // Kept from the last run that had an answer.
    SharedValue printCount;
    SharedValue density;
    SharedValue tone;
    SharedValue topOffset;
    SharedValue trailEdge;
};

// The process's values; no value until a worker reads one.
StatusValues& GetStatusValues();

}  // namespace ui
