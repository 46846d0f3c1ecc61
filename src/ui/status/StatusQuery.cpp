/*
 * Runs the status queries on a worker thread and reports the result to the page. StartStatusQuery
 * copies the printer name into the page's StatusWorker and starts WorkerMain. WorkerMain calls
 * RunStatusQuery and posts the remaining ribbon and the cut mode packed into one message
 * parameter. WaitStatusQuery joins the thread and resets the worker. Because the thread reads the
 * worker through a pointer, the worker must stay alive until it has been waited for.
 */
#include "StatusQuery.h"

#include <winplat/strings.h>

#include <algorithm>
#include <initializer_list>

#include "PrinterQuery.h"
#include "PrinterStatus.h"
#include "StatusValues.h"
#include "resources/PaperPageIds.h"

namespace ui {
namespace {

// A value query into a shared value: an answer replaces it (with no value for an empty answer),
// a failure leaves what an earlier run learned.
void Refresh(LPCWSTR printerName, LPCWSTR valueName, SharedValue& into) {
    const ValueAnswer answer = QueryPrinterValue(printerName, valueName);
    if (answer.answered) into.Set(answer.value);
}

// The low 16 bits of a value query's answer, or none.
std::optional<WORD> Word(LPCWSTR printerName, LPCWSTR valueName) {
    const ValueAnswer answer = QueryPrinterValue(printerName, valueName);
    if (!answer.value) return std::nullopt;
    // Example: an answer of 0x12345 gives 0x2345, because the bits above the low 16 are dropped.
    return static_cast<WORD>(*answer.value & 0xFFFF);
}

// The values that each run learns anew.
void ForgetRunValues(StatusValues& values) {
    values.firmwareMain.Set(std::nullopt);
    values.firmwareTable.Set(std::nullopt);
    values.natureMode.Set(std::nullopt);
    values.errorCode[0] = 0;
    values.errorCode[1] = 0;
}

// A worker without a page to tell asks nothing.
DWORD WINAPI WorkerMain(LPVOID parameter) {
    auto* worker = static_cast<StatusWorker*>(parameter);
    if (!worker->page) {
        ForgetRunValues(GetStatusValues());
        return 0;
    }
    const DWORD message = RunStatusQuery(worker->printerName);
    PostMessageW(worker->page, kStatusMessage, 0, static_cast<LPARAM>(message));
    return 0;
}

}  // namespace

DWORD RunStatusQuery(LPCWSTR printerName) {
    StatusValues& values = GetStatusValues();
    // Firmware, nature mode and error code are cleared first, so a run that finds the printer not
    // ready shows none of the previous run's values for them.
    ForgetRunValues(values);

    const PrinterStatus status = ReadPrinterStatus(printerName);
    values.errorCode[0] = status.errorCode[0];
    values.errorCode[1] = status.errorCode[1];
    if (status.ready) {
        Refresh(printerName, u"GetFirmMainOfQ417", values.firmwareMain);
        Refresh(printerName, u"GetFirmTableOfQ417", values.firmwareTable);
    }
    // The ribbon is asked whether or not the printer is ready; the cut mode is asked only when it
    // is ready, and otherwise stays kNoStatusWord.
    const WORD ribbon = Word(printerName, u"RemainingInkRibbonOfQ417").value_or(kNoStatusWord);
    WORD cutMode = kNoStatusWord;
    if (status.ready) {
        cutMode = Word(printerName, u"PaperCutModeOfQ417").value_or(kNoStatusWord);
        Refresh(printerName, u"GetNatureModeOfQ417", values.natureMode);
    }
    Refresh(printerName, u"GetCounter1OfQ417", values.printCount);
    Refresh(printerName, u"GetUserDensityOfQ417", values.density);
    Refresh(printerName, u"GetUserToneCoefOfQ417", values.tone);
    Refresh(printerName, u"GetTopOffsetOfQ417", values.topOffset);
    Refresh(printerName, u"GetTrailEdgeCorrOfQ417", values.trailEdge);
    // Example: a ribbon of 37 and cut mode 2 give 0x00250002; a ribbon of kNoStatusWord fills the
    // high half with 0xFFFF.
    return static_cast<DWORD>(ribbon) << 16 | cutMode;
}

bool StartStatusQuery(HWND page, LPCWSTR printerName, StatusWorker& worker) {
    if (worker.thread) {
        DWORD code = 0;
        // A thread that is still running, or whose state cannot be read, is left alone and counts
        // as success, so no second worker starts for the page.
        if (!GetExitCodeThread(worker.thread, &code) || code == STILL_ACTIVE) return true;
        CloseHandle(worker.thread);
        worker = StatusWorker{};
    }
    for (WORD id : {kRibbonText, kPrintCountText, kDensityEdit, kToneEdit, kTopOffsetEdit})
        SetDlgItemTextW(page, id, u"");
    worker.page = page;
    // The length is capped at MAX_PATH - 1 characters, so the terminator written at
    // printerName[length] stays inside the array.
    const size_t length = printerName ? winplat::BoundedLength(printerName, MAX_PATH - 1) : 0;
    std::copy(printerName, printerName + length, worker.printerName);
    worker.printerName[length] = 0;
    worker.thread = CreateThread(nullptr, 0, WorkerMain, &worker, 0, nullptr);
    return worker.thread != nullptr;
}

bool WaitStatusQuery(StatusWorker& worker, DWORD timeoutMs) {
    if (!worker.thread) return true;
    if (WaitForSingleObject(worker.thread, timeoutMs) != WAIT_OBJECT_0) return false;
    CloseHandle(worker.thread);
    worker = StatusWorker{};
    return true;
}

}  // namespace ui
