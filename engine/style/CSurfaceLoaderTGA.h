#pragma once

#include "engine/scene/ISurfaceManager.h"

namespace SurfaceLoader {

// Reads run-length-encoded 8-bit greyscale TGA files (image type 11, no colour map) into
// one-byte surfaces (formats 5, 8, 9), rows in file order. Anything else, and any file whose
// packets do not cover the image exactly as far as its bytes go, gives null. Stateless.
class CSurfaceLoaderTGA : public tme::tmrender::ISurfaceLoader
{
public:
    // Names whose last extension is "tga" in any ASCII case.
    bool canLoad(const tme::tml::path& name) override;
    // Reads from the file's position on; never throws for a refused file.
    tme::tmrender::ISurface* load(tme::tml::IReadFile* file, unsigned format) override;
};

} // namespace SurfaceLoader
