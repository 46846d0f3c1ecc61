/*
 * Creates the context with the interpolation plugin; the pipeline plugin and deletion skip a null
 * id, Little CMS's global context.
 */
#include "LibraryContext.h"

#include "ColorPipeline.h"
#include "Multilinear.h"

namespace colormatch {

LibraryContext::LibraryContext() : id_(cmsCreateContext(MultilinearPlugin(), nullptr)) {
    if (id_) cmsPluginTHR(id_, ColorPipeline::TakingPlugin());
}

LibraryContext::~LibraryContext() {
    if (id_) cmsDeleteContext(id_);
}

}  // namespace colormatch
