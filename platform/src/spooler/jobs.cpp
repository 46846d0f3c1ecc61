// Print jobs: a document written page by page through WritePrinter into the job's output file,
// with the write faults that tests set on the printer. A job whose output did not take every
// byte (a fault, a full disk, a file size limit) ends failed, not done. A call whose job record
// cannot be written fails.
#include <winspool.h>

#include <winplat/paths.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "handles.h"
#include "kernel/process_identity.h"
#include "store.h"

using namespace winplat::spooler;

namespace {

// The handle's job in progress, or null with ERROR_SPL_NO_STARTDOC (or ERROR_INVALID_HANDLE).
std::shared_ptr<PrinterHandle> HandleWithJob(HANDLE hPrinter) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return nullptr;
    if (!handle->job) {
        SetLastError(ERROR_SPL_NO_STARTDOC);
        return nullptr;
    }
    return handle;
}

// Ends the open page and counts it in the job's record.
void ClosePage(Job& job) {
    job.pageOpen = false;
    ++job.record.pages;
}

bool KeepsPrintedJobs(const PrinterHandle& handle) {
    const auto printer = LoadPrinter(handle.folder);
    return printer && (printer->attributes & PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS);
}

// Ends the job in the state given. Its spool file has done its work once the job is printed, and
// its record goes with it, unless the printer keeps printed jobs; a failed job's record stays, as
// a job in error stays in the queue, so that its writer can learn why. False, with the last
// error set, when the record cannot be written.
bool FinishJob(PrinterHandle& handle, JobState state) {
    Job& job = *handle.job;
    std::fclose(job.output);
    const bool keeps = KeepsPrintedJobs(handle);
    if (job.ownsSpoolFile && (state == JobState::Aborted || !keeps)) {
        if (auto path = winplat::MapPath(job.record.outputFile)) std::remove(path->c_str());
    }
    job.record.state = state;
    const bool recorded = keeps || state == JobState::Failed
                              ? SaveJob(handle.folder, job.record)
                              : RemoveJob(handle.folder, job.record.id);
    // A spool file whose job has no record would never be removed.
    if (!recorded && job.ownsSpoolFile) {
        if (auto path = winplat::MapPath(job.record.outputFile)) std::remove(path->c_str());
    }
    handle.job.reset();
    return recorded;
}

DWORD WriteError(int error) {
    return error == ENOSPC || error == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

}  // namespace

WINPLAT_API DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return 0;
    if (Level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return 0;
    }
    if (!pDocInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (handle->job) {
        SetLastError(ERROR_INVALID_PRINTER_STATE);
        return 0;
    }
    const auto* info = reinterpret_cast<const DOC_INFO_1W*>(pDocInfo);
    auto job = std::make_unique<Job>();
    job->record.id = NewJobId(handle->folder);
    if (job->record.id == 0) {
        SetLastError(ERROR_WRITE_FAULT);
        return 0;
    }
    if (info->pDocName) job->record.document = info->pDocName;
    job->ownsSpoolFile = !info->pOutputFile || !*info->pOutputFile;
    job->record.outputFile =
        job->ownsSpoolFile ? SpoolFilePath(handle->folder, job->record.id) : info->pOutputFile;
    // The job's own spool file is named in the host folder directly: a new file's Windows path
    // would be looked for among every job's files there.
    auto path = job->ownsSpoolFile ? SpoolFileHostPath(handle->folder, job->record.id)
                                   : winplat::MapPath(job->record.outputFile);
    if (!path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    job->output = std::fopen(path->c_str(), "wb");
    if (!job->output) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        return 0;
    }
    // Each WritePrinter goes to the file in one write, so a reader sees every byte taken.
    std::setvbuf(job->output, nullptr, _IONBF, 0);
    job->faults = LoadWriteFaults(handle->folder);
    const winplat::kernel::ProcessIdentity process = winplat::kernel::CurrentProcessIdentity();
    job->record.processId = process.id;
    job->record.processStartTime = process.startTime;
    if (!SaveJob(handle->folder, job->record)) {  // the job could not be told from a lost one
        std::fclose(job->output);
        if (job->ownsSpoolFile) std::remove(path->c_str());
        return 0;
    }
    handle->job = std::move(job);
    return handle->job->record.id;
}

WINPLAT_API BOOL WINAPI StartPagePrinter(HANDLE hPrinter) {
    auto handle = HandleWithJob(hPrinter);
    if (!handle) return FALSE;
    handle->job->pageOpen = true;
    return TRUE;
}

WINPLAT_API BOOL WINAPI EndPagePrinter(HANDLE hPrinter) {
    auto handle = HandleWithJob(hPrinter);
    if (!handle) return FALSE;
    Job& job = *handle->job;
    if (!job.pageOpen) {
        SetLastError(ERROR_INVALID_PRINTER_STATE);
        return FALSE;
    }
    // Counted in the record that the job's end saves: a record is written when the job's state
    // changes, not at every page.
    ClosePage(job);
    return TRUE;
}

WINPLAT_API BOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
    if (pcWritten) *pcWritten = 0;
    auto handle = HandleWithJob(hPrinter);
    if (!handle) return FALSE;
    if (!pcWritten || (!pBuf && cbBuf > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Job& job = *handle->job;
    const WriteFaults& faults = job.faults;
    uint32_t call = job.writeCalls++;
    if (call >= faults.zeroByteFromCall && call - faults.zeroByteFromCall < faults.zeroByteCalls)
        return TRUE;

    uint64_t count = cbBuf;
    if (faults.maxBytesPerCall) count = std::min<uint64_t>(count, faults.maxBytesPerCall);
    bool fails = faults.failAtByte && job.bytesWritten + count > *faults.failAtByte;
    if (fails)
        count = *faults.failAtByte > job.bytesWritten ? *faults.failAtByte - job.bytesWritten : 0;

    // The bytes that reached the file are counted and reported even when the rest did not.
    errno = 0;
    size_t written = count > 0 ? std::fwrite(pBuf, 1, count, job.output) : 0;
    job.bytesWritten += written;
    *pcWritten = static_cast<DWORD>(written);
    if (written != count) {
        job.writeFailed = true;
        SetLastError(WriteError(errno));
        return FALSE;
    }
    if (fails) {
        job.writeFailed = true;
        SetLastError(faults.error);
        return FALSE;
    }
    return TRUE;
}

WINPLAT_API BOOL WINAPI EndDocPrinter(HANDLE hPrinter) {
    auto handle = HandleWithJob(hPrinter);
    if (!handle) return FALSE;
    if (handle->job->pageOpen) ClosePage(*handle->job);
    return FinishJob(*handle, handle->job->writeFailed ? JobState::Failed : JobState::Done);
}

WINPLAT_API BOOL WINAPI AbortPrinter(HANDLE hPrinter) {
    auto handle = HandleWithJob(hPrinter);
    if (!handle) return FALSE;
    return FinishJob(*handle, JobState::Aborted);
}
