// Module memory blocks: fixed global-memory blocks, locked when allocated. Every block that the
// module hands to a caller, the filter handles included, goes back through FreeModuleBlock.
#pragma once

#include <cstddef>

namespace filter {

// The block, or null when it cannot be allocated.
void* AllocModuleBlock(size_t bytes);
// True when the block was freed; a null block counts as freed.
bool FreeModuleBlock(void* block);

}  // namespace filter
