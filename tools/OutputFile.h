// A file the print host writes, and where it goes. A regular file, or a name not taken yet, is
// written under a temporary name beside it and renamed into place only when complete, so that a
// failed or interrupted run never leaves a partial file under the name asked for; a symbolic
// link is followed and its target written the same way, in the target's folder. A character
// device, a FIFO and standard output are never replaced: the output is made in a temporary file
// and copied into them when complete. Nothing else is written. A signal that ends the process
// removes the temporary files.
#pragma once

#include <string>

namespace printhost {

struct OutputTarget {
    enum class Kind {
        Replace,         // `path` is renamed over
        Direct,          // `path` is opened and written (a character device, a FIFO)
        StandardOutput,  // "-"
    };
    Kind kind = Kind::Replace;
    std::string name;  // as the command line gives it, for messages
    std::string path;  // Replace: the file renamed over (a link's target); Direct: the path opened
};

// Where the output `name` goes ("-": standard output). Throws std::runtime_error "NAME: reason"
// when it cannot be written: a directory, a socket, a folder that does not exist or that the
// user may not write, a file the user may not write.
OutputTarget ResolveOutput(const std::string& name);

// What identifies the file a path names, so that two names of one file (a link, a relative
// path, a hard link) are told to be the same: its device and inode where it exists, its
// absolute path with the links resolved where it does not.
std::string FileIdentity(const std::string& path);

class OutputFile {
  public:
    explicit OutputFile(OutputTarget target);
    ~OutputFile();  // removes the temporary file
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The name to write to until Commit.
    const std::string& TemporaryPath() const { return temporary_; }
    // Puts the complete output in place; throws std::runtime_error "NAME: reason".
    void Commit();

  private:
    OutputTarget target_;
    std::string temporary_;
    int slot_ = -1;  // in the list of files the signal handler removes
    bool committed_ = false;
};

// The name of output n (from 0) of a set written under one name: the name itself for the
// first, then "-2", "-3" ... put before the name's extension ("card.png", "card-2.png"; "card",
// "card-2").
std::string NumberedPath(const std::string& path, size_t n);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the OutputFiles alive.
void RemoveOutputFilesOnSignals();

}  // namespace printhost
