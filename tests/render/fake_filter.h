// A colour filter module for tests: its table replaces the bound one, every call is recorded,
// and each entry point answers with a scripted result and error code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FilterBinding.h"

struct FilterAnswer {
    int32_t result = 1;
    int16_t code = 0;
};

struct FakeFilterScript {
    bool openSucceeds = true;
    int16_t openCode = 1007;
    FilterAnswer preference, initpage, startpage, filterDo, endpage;
};

struct FilterCall {
    std::string name;
    std::vector<int64_t> args;  // the numeric arguments, in order
    bool lockHeld;              // the driver lock was held by the calling thread
};

class FakeFilter {
  public:
    // Installs the fake table; the previous one comes back when the object goes.
    explicit FakeFilter(FakeFilterScript script = {});
    ~FakeFilter();
    FakeFilter(const FakeFilter&) = delete;
    FakeFilter& operator=(const FakeFilter&) = delete;

    FakeFilterScript script;
    std::vector<FilterCall> calls;
    // The settings that plugin_filter_preference received, and the length it was told.
    std::vector<uint8_t> settingsSeen;
    int32_t lengthSeen = 0;
    // Set when a call came in while another was running.
    bool reentered = false;

    std::vector<std::string> CallNames() const;

  private:
    FilterEntryPoints saved_;
};
