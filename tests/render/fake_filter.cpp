/*
 * Replaces the driver's colour filter table with recording stubs for the life of one FakeFilter.
 * The constructor saves the current table from render::ActiveFilter(), points gFake at itself and
 * installs the stubs; the destructor restores the table and clears gFake. Each stub first builds a
 * Call guard, which appends the call's name, numeric arguments and whether the calling thread
 * holds the driver lock, and then answers from the script. All stubs reach the fake through the
 * single gFake, so only one FakeFilter can be live at a time.
 */
#include "fake_filter.h"

#include <DriverProcess.h>
#include <winplat/control/sync.h>

namespace {

FakeFilter* gFake = nullptr;
// Number of stub calls in progress; a new call that finds it above zero came from inside another.
int gDepth = 0;
// Only its address is used, as the opaque handle Open hands out.
int gHandle = 0;

// Records one call; the guard notices a call made from inside another.
struct Call {
    Call(const char* name, std::vector<int64_t> args) {
        // Post-increment tests the depth before this call is counted.
        if (gDepth++ > 0) gFake->reentered = true;
        gFake->calls.push_back({name, std::move(args),
                                winplat::control::HoldsCriticalSection(common::GetDriverLock())});
    }
    // Runs when the stub returns, after its answer is computed, so the depth covers the whole
    // stub.
    ~Call() { --gDepth; }
};

int32_t Answer(const FilterAnswer& a, int16_t* err) {
    // The error slot is written only for a nonzero code, so a zero code leaves the caller's value
    // as it was; the result is returned either way.
    if (err && a.code != 0) *err = a.code;
    return a.result;
}

FilterHandle* Open(int16_t* err) {
    Call call("open", {});
    if (gFake->script.openSucceeds) return reinterpret_cast<FilterHandle*>(&gHandle);
    if (err) *err = gFake->script.openCode;
    return nullptr;
}

void Close(FilterHandle*) {
    Call call("close", {});
}

int32_t Initpage(FilterHandle*, int32_t width, int32_t height, int32_t swap, int16_t* err) {
    Call call("initpage", {width, height, swap});
    return Answer(gFake->script.initpage, err);
}

int32_t Startpage(FilterHandle*, int16_t* err) {
    Call call("startpage", {});
    return Answer(gFake->script.startpage, err);
}

int32_t Endpage(FilterHandle*, int16_t* err) {
    Call call("endpage", {});
    return Answer(gFake->script.endpage, err);
}

int32_t Do(FilterHandle*, uint8_t*, uint32_t w, uint32_t h, uint32_t x, uint32_t y, int16_t* err) {
    Call call("do", {w, h, x, y});
    return Answer(gFake->script.filterDo, err);
}

void DisposPtr(void*) {
    Call call("disposPtr", {});
}

int32_t Preference(FilterHandle*, int16_t command, int16_t sub, void* data, int32_t* size,
                   int16_t* err) {
    Call call("preference", {command, sub});
    // Read before the stub overwrites the length below.
    gFake->lengthSeen = *size;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Always copies 5120 bytes, whatever length was passed.
    gFake->settingsSeen.assign(bytes, bytes + 5120);
    *size = -1;  // the callee may write through the length; the driver keeps its own
    return Answer(gFake->script.preference, err);
}

}  // namespace

// saved_ is initialised from the table still in place, before the body replaces it.
FakeFilter::FakeFilter(FakeFilterScript s) : script(s), saved_(render::ActiveFilter()) {
    gFake = this;
    render::ActiveFilter() = {.open = Open,
                              .close = Close,
                              .initpage = Initpage,
                              .startpage = Startpage,
                              .endpage = Endpage,
                              .filterDo = Do,
                              .disposPtr = DisposPtr,
                              .preference = Preference};
}

FakeFilter::~FakeFilter() {
    render::ActiveFilter() = saved_;
    gFake = nullptr;
}

// Names in the order the calls arrived, duplicates kept.
std::vector<std::string> FakeFilter::CallNames() const {
    std::vector<std::string> names;
    for (const FilterCall& c : calls) names.push_back(c.name);
    return names;
}
