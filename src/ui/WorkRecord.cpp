/*
 * Allocates one zero-filled JobDevmode per call and fills it with ProcessDevmode from the caller's
 * input. Built() is true only when both steps succeed, and the destructor frees the block.
 */
#include "WorkRecord.h"

namespace ui {

WorkRecord::WorkRecord(const void* input, HANDLE printer, LPCWSTR printerName,
                       common::DevmodeRequest request)
    : record_(static_cast<JobDevmode*>(GlobalAlloc(GPTR, sizeof(JobDevmode)))) {
    if (!record_) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    built_ = common::ProcessDevmode(record_, input, printer, printerName, nullptr, request.flags,
                                    request.tag) != 0;
}

WorkRecord::~WorkRecord() {
    if (record_) GlobalFree(record_);
}

}  // namespace ui
