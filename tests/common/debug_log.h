// What the argument checks of the common library wrote to the debug log in "C:\bin".
#pragma once

#include <winplat/control/sandbox.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "file_bytes.h"

namespace common {

// Makes "C:\bin" in the sandbox, so that argument checks are logged, and reads their texts.
class DebugLog {
  public:
    explicit DebugLog(const winplat::control::Sandbox& box) : folder_(box.Root() + "/bin") {
        std::filesystem::create_directories(folder_);
    }

    // The texts appended since the log was made, without the byte-order mark.
    std::u16string Text() const {
        std::u16string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::string bytes = test::ReadBytes(entry.path().string());
            for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
                char16_t c = static_cast<unsigned char>(bytes[i]) |
                             static_cast<unsigned char>(bytes[i + 1]) << 8;
                if (c != 0xFEFF) text += c;
            }
        }
        return text;
    }

    static std::u16string NullError(int number) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02d", number);
        return u"/*---\tPrinter Driver NULL ERROR " + std::u16string(digits, digits + 2) +
               u"\t---*/";
    }

  private:
    std::string folder_;
};

}  // namespace common
