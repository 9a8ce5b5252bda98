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
    bool acceptsFileName(const tme::tml::path& name) const override;
    // Reads from the file's position on; never throws for a refused file.
    tme::TInterface<tme::tmrender::ISurface> loadSurface(tme::tml::IReadFile* file, int format) override;
};

} // namespace SurfaceLoader
