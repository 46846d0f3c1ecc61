// Thread ids: small numbers, never reused; a thread made by CreateThread gets its id before it
// starts, any other thread at its first GetCurrentThreadId.
#pragma once

#include <windef.h>

namespace winplat::kernel {

DWORD NewThreadId();
// Gives the calling thread the id that CreateThread chose for it.
void AdoptThreadId(DWORD id);

}  // namespace winplat::kernel
