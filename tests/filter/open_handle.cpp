/*
 * Wraps one module handle for a test. It opens the handle in the constructor and reports failures
 * as GoogleTest expectations, then closes the handle and frees it in the destructor. SetSettings
 * stamps the record's size and tag before writing, and returns whether preference returned 1.
 */
#include "open_handle.h"

#include <gtest/gtest.h>

namespace filter_test {

OpenHandle::OpenHandle(const FilterEntryPoints& api) : api_(api) {
    int16_t err = -1;
    handle_ = api.open(&err);
    EXPECT_NE(handle_, nullptr);
    EXPECT_EQ(err, FILTER_OK);
}

OpenHandle::~OpenHandle() {
    api_.close(handle_);
    api_.disposPtr(handle_);
}

FilterSettings OpenHandle::Settings() const {
    FilterSettings s{};
    int32_t size = sizeof s;
    EXPECT_EQ(api_.preference(handle_, FILTER_PREF_GET, 0, &s, &size, nullptr), 1);
    return s;
}

bool OpenHandle::SetSettings(FilterSettings settings) const {
    settings.recordSize = FILTER_SETTINGS_SIZE;
    settings.recordTag = FILTER_SETTINGS_TAG;
    int32_t size = sizeof settings;
    return api_.preference(handle_, FILTER_PREF_SET, 0, &settings, &size, nullptr) == 1;
}

}  // namespace filter_test
