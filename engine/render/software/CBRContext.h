#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/scene/SColorStream.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CBRFrameBuffer;

// The pixel stage: the target and the current colour stream (one reference held).
class CBRPPixelShader
{
public:
    CBRPPixelShader() = default;
    CBRPPixelShader(const CBRPPixelShader&) = delete;
    CBRPPixelShader& operator=(const CBRPPixelShader&) = delete;
    ~CBRPPixelShader() { setColorStream(nullptr); }

    // Holds `stream` (may be null) in place of the current one.
    void setColorStream(SColorStream* stream)
    {
        if (stream)
            stream->grab();
        if (colorStream)
            colorStream->drop();
        colorStream = stream;
    }

    CBRFrameBuffer* frameBuffer = nullptr;
    SColorStream* colorStream = nullptr;
};

// The software render context of one render tree, handed to every node's software draw. Used
// by one thread at a time.
class CBRContext
{
public:
    // Targets `frameBuffer` for a frame. `combined` is the column-major transform from the
    // node's coordinates to clip space (element 4 × column + row); with `affineProjection`
    // nonzero positions are transformed without w.
    void setUp(CBRFrameBuffer& target, const tmmath::matrix4r& combined, std::int32_t affineProjection);
    // Only the transform and the projection branch, for the current target.
    void setMatrix(const tmmath::matrix4r& combined, std::int32_t affineProjection);

    CBRFrameBuffer* frameBuffer = nullptr;
    CBRVertexShader vertexStage;
    CBRPPixelShader* pixelShader = &ownPixelShader_;
    std::int32_t lineWidth = 1;
    std::int32_t affine = 0;
    std::uint8_t blend = 1;
    std::uint8_t depthTest = 0;

private:
    CBRPPixelShader ownPixelShader_;
};

} // namespace tmrender
} // namespace tme
