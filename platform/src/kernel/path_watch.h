// Whether a host file, and every folder on the way to it, are as they were: the host tells of
// each change (inotify), so that a thread that keeps what it read of a file can ask, in one look
// at a queue, whether the file's path still leads to the same content, instead of looking the
// file up again name by name.
#pragma once

#include <string>
#include <vector>

namespace winplat::kernel {

class PathWatch {
  public:
    PathWatch() = default;
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;
    ~PathWatch();

    // Watches the regular file at an absolute host path, the entries of its folder, and each
    // folder from the root down; what changed before the call is forgotten. False when the host
    // cannot watch one of them (a folder reached through a link is not watched).
    bool Watch(const std::string& hostPath);
    // True while nothing watched has changed since Watch; false after a change, or when
    // nothing is watched.
    bool Unchanged();
    // Stops telling of the path until it is watched again.
    void Forget() { watching_ = false; }

  private:
    int fd_ = -1;
    unsigned forks_ = 0;  // the process's forks when the queue was made: a child shares it
    std::string path_;
    std::vector<int> watches_;
    bool watching_ = false;
    // Every change since the watches were made left each name leading where it did: watched
    // again, the watches stand as they are.
    bool inPlace_ = false;
};

}  // namespace winplat::kernel
