#pragma once

#include "engine/scene/ISurfaceManager.h"

namespace Carto {

// Decodes every image format Qt reads (PNG, JPEG, ...) into an engine surface of format 1
// (premultiplied colour with alpha), 8 (alpha) or 9 (luminance). Takes every name, so it goes
// last in a surface manager's loaders. Empty, short, undecodable or oversized files (more than
// kMaxPixels pixels) and other formats give null. Stateless.
class QtSurfaceLoader : public tme::tmrender::ISurfaceLoader
{
public:
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    bool canLoad(const tme::tml::path& name) override;
    // Reads the whole file from its current position.
    tme::tmrender::ISurface* load(tme::tml::IReadFile* file, unsigned format) override;
};

} // namespace Carto
