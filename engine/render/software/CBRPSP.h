#pragma once

#include "engine/scene/SColorStream.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CBRFrameBuffer;

// A span program: the target planes, their row pitch and the current colour, as the
// rasterizers see them. Holds one reference of `colourTable` while it lives. The class records
// which variant was set up; the rasterizers read only the fields. `planeWidth` and
// `planeHeight` bound every pixel the rasterizers write.
class CBRPSP
{
public:
    CBRPSP() = default;
    CBRPSP(const CBRPSP&) = delete;
    CBRPSP& operator=(const CBRPSP&) = delete;
    virtual ~CBRPSP()
    {
        if (colourTable)
            colourTable->drop();
    }

    // Targets `frameBuffer` with the first colour of `colours` (may be null: no colour, index -1).
    void setUp(const CBRFrameBuffer& frameBuffer, SColorStream* colours);
    // Takes the colour at `index`; false, with nothing changed, when there is no colour to draw
    // in: no stream, or no such entry in it.
    bool selectColour(std::int32_t index);

    std::uint32_t* pixels = nullptr;
    std::int32_t* depthBuffer = nullptr;
    SColorStream* colourTable = nullptr;
    std::int32_t rowStride = 0;
    std::int32_t colourIndex = -1;
    std::uint32_t colour = 0;
    std::int32_t planeWidth = 0;
    std::int32_t planeHeight = 0;
};

// Blended, depth-tested.
class CBRPSPFPCID : public CBRPSP
{
};
// Blended, no depth.
class CBRPSPFPCI : public CBRPSP
{
};
// Stored (depth-tested members blend all the same), depth-tested.
class CBRPSPFCID : public CBRPSP
{
};
// Stored, no depth.
class CBRPSPFCI : public CBRPSP
{
};

} // namespace tmrender
} // namespace tme
