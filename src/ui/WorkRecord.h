// The settings record that an entry point builds for one call: a global-memory block filled by
// ProcessDevmode from the printer's settings and the caller's DEVMODE, released when the call
// ends. No state survives a call.
#pragma once

#include <DevmodeMerge.h>
#include <JobDevmode.h>

namespace ui {

class WorkRecord {
  public:
    WorkRecord(const void* input, HANDLE printer, LPCWSTR printerName,
               common::DevmodeRequest request);
    ~WorkRecord();
    WorkRecord(const WorkRecord&) = delete;
    WorkRecord& operator=(const WorkRecord&) = delete;

    // False when the block could not be allocated (ERROR_NOT_ENOUGH_MEMORY) or not filled.
    bool Built() const { return built_; }
    bool Allocated() const { return record_ != nullptr; }
    const JobDevmode& Record() const { return *record_; }

  private:
    JobDevmode* record_ = nullptr;
    bool built_ = false;
};

}  // namespace ui
