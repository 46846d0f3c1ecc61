// Printer handles: what OpenPrinterW hands out, with the access granted and the job in progress.
#pragma once

#include <winspool.h>

#include <cstdio>
#include <memory>
#include <string>

#include "store.h"

namespace winplat::spooler {

struct Job {
    JobRecord record;
    std::FILE* output = nullptr;  // the open output file, appended to by WritePrinter
    bool ownsSpoolFile = false;   // the output is the spool file in the store, not the caller's
    bool pageOpen = false;
    uint64_t bytesWritten = 0;
    uint32_t writeCalls = 0;
    bool writeFailed = false;  // some bytes given to WritePrinter never reached the output
    WriteFaults faults;
};

struct PrinterHandle {
    std::string folder;  // the printer's folder in the store
    ACCESS_MASK access = 0;
    std::unique_ptr<Job> job;
};

HANDLE AddHandle(std::string folder, ACCESS_MASK access);
// The live handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<PrinterHandle> FindHandle(HANDLE handle);
// Forgets the handle; false with ERROR_INVALID_HANDLE when it is not live.
bool RemoveHandle(HANDLE handle);

}  // namespace winplat::spooler
