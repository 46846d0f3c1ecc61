// Share modes between the open files of this process, as Windows enforces them: an opening
// fails when it wants an access that an earlier opening does not share, or shares less than
// an earlier opening uses.
#pragma once

#include <windef.h>

#include <sys/types.h>

namespace winplat::kernel {

struct Opening {
    bool reads = false;
    bool writes = false;
    bool deletes = false;
    DWORD share = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

Opening DescribeOpening(DWORD desiredAccess, DWORD shareMode);

// Adds the opening when it agrees with every open one of the same file; false otherwise.
bool RegisterOpening(Opening* opening);
void ForgetOpening(Opening* opening);

// Whether the file may be deleted now (every opening shares deletion).
bool MayDelete(dev_t device, ino_t inode);
// Whether an opening of this process reads, writes or deletes the file.
bool InUse(dev_t device, ino_t inode);

}  // namespace winplat::kernel
