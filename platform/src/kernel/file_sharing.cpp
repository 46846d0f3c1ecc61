/*
 * Applies Windows file-sharing rules to opens made through the layer. DescribeOpening turns an
 * access mask and share mode into an Opening, and the caller fills in its device and inode.
 * RegisterOpening refuses an opening that conflicts with any registered one for the same file, and
 * records the pointer otherwise. ForgetOpening takes it out again. MayDelete and InUse query the
 * same list, so an Opening must be forgotten before its memory goes away.
 */
#include "file_sharing.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace winplat::kernel {
namespace {

std::mutex sharingMutex;
// These pointers belong to the callers; this list only refers to them.
std::vector<Opening*> openings;

constexpr DWORD kFileReadData = 0x0001;
constexpr DWORD kFileWriteData = 0x0002;
constexpr DWORD kFileAppendData = 0x0004;

// An opening without data or delete access takes part in no share check.
bool Conflict(const Opening& a, const Opening& b) {
    // Both sides must have data or delete access; an opening for attributes only never conflicts.
    auto uses = [](const Opening& o) { return o.reads || o.writes || o.deletes; };
    if (!uses(a) || !uses(b)) return false;
    // For example, if a reads and shares only FILE_SHARE_READ and b writes, refuses(b, a) holds,
    // so either order of opening fails.
    auto refuses = [](const Opening& user, const Opening& sharer) {
        return (user.reads && !(sharer.share & FILE_SHARE_READ)) ||
               (user.writes && !(sharer.share & FILE_SHARE_WRITE)) ||
               (user.deletes && !(sharer.share & FILE_SHARE_DELETE));
    };
    return refuses(a, b) || refuses(b, a);
}

}  // namespace

Opening DescribeOpening(DWORD desiredAccess, DWORD shareMode) {
    Opening o;
    o.reads = (desiredAccess & (GENERIC_READ | GENERIC_ALL | kFileReadData)) != 0;
    o.writes =
        (desiredAccess & (GENERIC_WRITE | GENERIC_ALL | kFileWriteData | kFileAppendData)) != 0;
    o.deletes = (desiredAccess & (DELETE | GENERIC_ALL)) != 0;
    o.share = shareMode;
    return o;
}

bool RegisterOpening(Opening* opening) {
    std::lock_guard lock(sharingMutex);
    for (const Opening* other : openings)
        if (other->device == opening->device && other->inode == opening->inode &&
            Conflict(*other, *opening))
            return false;
    openings.push_back(opening);
    return true;
}

void ForgetOpening(Opening* opening) {
    std::lock_guard lock(sharingMutex);
    // Every copy of the pointer is removed; an unknown pointer changes nothing.
    openings.erase(std::remove(openings.begin(), openings.end(), opening), openings.end());
}

bool MayDelete(dev_t device, ino_t inode) {
    std::lock_guard lock(sharingMutex);
    // Unlike Conflict, this counts even openings without data access: any opening of the file that
    // lacks FILE_SHARE_DELETE blocks deletion.
    return std::none_of(openings.begin(), openings.end(), [&](const Opening* o) {
        return o->device == device && o->inode == inode && !(o->share & FILE_SHARE_DELETE);
    });
}

bool InUse(dev_t device, ino_t inode) {
    std::lock_guard lock(sharingMutex);
    // Openings that have no data or delete access do not make the file count as in use.
    return std::any_of(openings.begin(), openings.end(), [&](const Opening* o) {
        return o->device == device && o->inode == inode && (o->reads || o->writes || o->deletes);
    });
}

}  // namespace winplat::kernel
