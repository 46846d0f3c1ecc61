#include "LibraryContext.h"

#include "Multilinear.h"

namespace colormatch {

LibraryContext::LibraryContext() : id_(cmsCreateContext(MultilinearPlugin(), nullptr)) {}

LibraryContext::~LibraryContext() {
    if (id_) cmsDeleteContext(id_);
}

}  // namespace colormatch
