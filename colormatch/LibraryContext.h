// The library's own Little CMS context: every profile it opens and every transform it builds
// lives in it, so that the multilinear interpolation of tables and the taking of a colour
// world's pipeline are the library's alone and never change Little CMS for the rest of the
// process.
#pragma once

#include <lcms2.h>

namespace colormatch {

class LibraryContext {
  public:
    // Creates the context with the multilinear interpolation plugin and the plugin that takes
    // pipelines. Without memory for it the id is null, which Little CMS takes as its global
    // context (with its own interpolation, and no pipeline taken).
    LibraryContext();
    // Every profile and transform of the context must be gone by then.
    ~LibraryContext();
    LibraryContext(const LibraryContext&) = delete;
    LibraryContext& operator=(const LibraryContext&) = delete;

    cmsContext Id() const { return id_; }

  private:
    cmsContext id_;
};

}  // namespace colormatch
