// A handle of the loaded colour filter module for the tests: opened with the checks every test
// expects of an open, closed and disposed of at the end of the scope.
#pragma once

#include <FilterEntryPoints.h>
#include <FilterInterface.h>

namespace filter_test {

class OpenHandle {
  public:
    explicit OpenHandle(const FilterEntryPoints& api);
    ~OpenHandle();
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;

    FilterHandle* get() const { return handle_; }
    // The handle's settings as command 2 gives them out.
    FilterSettings Settings() const;
    // Hands the settings in with command 1 (size and tag set here); true on success.
    bool SetSettings(FilterSettings settings) const;

  private:
    const FilterEntryPoints& api_;
    FilterHandle* handle_;
};

}  // namespace filter_test
