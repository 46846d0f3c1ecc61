// A file the print host writes: written under a temporary name beside its place and renamed
// into place only when complete, so that a failed or interrupted run never leaves a partial
// file under the name asked for. A signal that ends the process removes the temporary file too.
#pragma once

#include <string>

namespace printhost {

class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The name to write to until Commit.
    const std::string& TemporaryPath() const { return temporary_; }
    // Renames the temporary file into place; throws std::runtime_error with the system's reason.
    void Commit();

  private:
    std::string path_, temporary_;
    int slot_ = -1;  // in the list of files the signal handler removes
    bool committed_ = false;
};

// The name of output n (from 0) of a set written under one name: the name itself for the
// first, "name-2.png", "name-3.png" ... for the others.
std::string NumberedPath(const std::string& path, size_t n);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the OutputFiles alive.
void RemoveOutputFilesOnSignals();

}  // namespace printhost
