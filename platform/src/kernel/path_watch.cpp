#include "path_watch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

namespace winplat::kernel {
namespace {

// A forked child shares its parent's queues: the child counts its fork and makes its own, so
// that neither takes the other's news.
std::atomic<unsigned> forks{0};

void CountFork() {
    forks.fetch_add(1, std::memory_order_relaxed);
}

unsigned Forks() {
    static const int registered = pthread_atfork(nullptr, nullptr, CountFork);
    (void)registered;
    return forks.load(std::memory_order_relaxed);
}

// What changes a file's content, its access or the file the path leads to; a folder's
// renaming, removal or access; and in the file's own folder, any entry made, moved or removed.
// Links are not followed: a folder watched as a link would not tell of the link's change.
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr uint32_t kFolderEvents = IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
constexpr uint32_t kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Changes after which every watch is still on the file or folder its name leads to.
constexpr uint32_t kInPlace = IN_MODIFY | IN_ATTRIB;

// Whether the events in a buffer all leave every name where it was.
bool AllInPlace(const char* events, size_t size) {
    for (size_t at = 0; at + sizeof(inotify_event) <= size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & ~kInPlace) return false;
        at += sizeof(inotify_event) + event->len;
    }
    return true;
}

}  // namespace

PathWatch::~PathWatch() {
    if (fd_ >= 0) close(fd_);
}

bool PathWatch::Watch(const std::string& hostPath) {
    watching_ = false;
    if (hostPath.size() < 2 || hostPath[0] != '/') return false;
    if (fd_ >= 0 && forks_ != Forks()) {
        close(fd_);  // the child's copy only
        fd_ = -1;
    }
    if (fd_ < 0) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) return false;
        forks_ = Forks();
        path_.clear();
        watches_.clear();
        inPlace_ = false;
    }
    if (hostPath != path_) {
        for (int wd : watches_) inotify_rm_watch(fd_, wd);
        watches_.clear();
        path_ = hostPath;
        inPlace_ = false;
    }
    // Drops what is queued: changes before now are the caller's to look at.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(fd_, events, sizeof events)) != 0;) {
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            break;
        }
        inPlace_ = inPlace_ && AllInPlace(events, static_cast<size_t>(n));
    }
    if (inPlace_) return watching_ = true;
    // A name watched again keeps its watch when it is still the same file; a file that took its
    // place gets one of its own, and the one it replaced may yet tell of changes, which only
    // costs another look.
    const auto watch = [this](const std::string& name, uint32_t events) {
        int wd = inotify_add_watch(fd_, name.c_str(), IN_DONT_FOLLOW | events);
        if (wd >= 0 && std::find(watches_.begin(), watches_.end(), wd) == watches_.end())
            watches_.push_back(wd);
        return wd >= 0;
    };
    const size_t folder = hostPath.rfind('/');
    for (size_t end = 0; end != std::string::npos; end = hostPath.find('/', end + 1)) {
        const uint32_t entries = end == folder ? kEntryEvents : 0;
        if (!watch(end == 0 ? "/" : hostPath.substr(0, end), kFolderEvents | entries)) return false;
    }
    if (!watch(hostPath, kFileEvents)) return false;
    return watching_ = inPlace_ = true;
}

bool PathWatch::Unchanged() {
    if (!watching_) return false;
    if (forks_ != Forks()) return watching_ = false;
    alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
    ssize_t n = read(fd_, events, sizeof events);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // A change, a queue that overflowed, or one that cannot be read.
    inPlace_ = n > 0 && AllInPlace(events, static_cast<size_t>(n));
    return watching_ = false;
}

}  // namespace winplat::kernel
