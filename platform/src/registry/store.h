// The registry of the sandbox as data: keys by their full path ("HKEY_LOCAL_MACHINE\Software"),
// each with its values. Every call works on a fresh reading of the registry file, under a lock
// that other processes of the sandbox honour too, and writes the file back when it changed it,
// so two processes never lose each other's changes.
#pragma once

#include <windef.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace winplat::registry {

struct Value {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct Key {
    std::u16string path;  // as first created
    std::vector<Value> values;
};

// Keys by their path with ASCII letters made small, so that names match without regard to case.
using Keys = std::map<std::u16string, Key>;

std::u16string Fold(std::u16string_view path);

// Runs `change` on the registry and writes it back when `change` returns true; false when the
// registry file cannot be opened (`change` then sees an empty registry and nothing is kept).
// A new or damaged file reads as a fresh registry, which has the keys every Windows has.
bool Update(const std::function<bool(Keys&)>& change);

// The registry file's contents.
std::string Serialize(const Keys& keys);

}  // namespace winplat::registry
