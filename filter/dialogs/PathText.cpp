/*
 * Bounded copying of a path into a 260-byte field, and lookup of its file-name part.
 */
#include "PathText.h"

#include <cstring>

namespace filter {

void CopyPath(PathField& to, const char* from) {
    const size_t length = strnlen(from, sizeof(PathField) - 1);
    // memmove also copes with overlapping fields.
    std::memmove(to, from, length);
    to[length] = '\0';
}

const char* FileNamePart(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

}  // namespace filter
