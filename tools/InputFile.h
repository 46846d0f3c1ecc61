// An input file read once. A regular file is read where it is; standard input ("-"), a FIFO, a
// pipe or a device is copied once into a temporary file, so that its reader can seek in it and
// read it again from the start (a decoder looks at a picture's first bytes to choose itself).
#pragma once

#include <string>

namespace printhost {

class InputFile {
  public:
    // Throws std::runtime_error "NAME: reason" when the file cannot be opened or read.
    explicit InputFile(const std::string& name);
    ~InputFile();  // removes the temporary copy
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The name for messages: the command line's, "standard input" for "-".
    const std::string& Name() const { return name_; }
    // A regular file with the input's bytes.
    const std::string& Path() const { return path_; }

  private:
    std::string name_, path_;
    bool copied_ = false;
};

}  // namespace printhost
