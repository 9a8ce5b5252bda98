#pragma once

#include "engine/io/tmMath.h"

namespace tme {
namespace tmrender {

class ISurface;

// Shows a finished software frame: the given area of the surface. The map view engine
// implements it; it may lock the surface for the copy.
class ISurfacePresenter
{
public:
    virtual ~ISurfacePresenter() = default;
    virtual void present(ISurface* surface, const tmmath::rect2i& area, int flags) = 0;
};

} // namespace tmrender
} // namespace tme
