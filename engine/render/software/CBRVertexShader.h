#pragma once

#include "engine/render/software/SBRVertex.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The software vertex stage: the transform of a frame and the records of the vertices drawn
// last. The record array comes from aligned_alloc (16-byte aligned) and only grows; a stage
// whose array is `borrowed` does not free it.
class CBRFrameBuffer;

class CBRVertexShader
{
public:
    CBRVertexShader() = default;
    CBRVertexShader(const CBRVertexShader&) = delete;
    CBRVertexShader& operator=(const CBRVertexShader&) = delete;
    virtual ~CBRVertexShader();

    // Room for `count` records: a larger array replaces the old one (which is dropped first, so
    // a failed request leaves no array and capacity 0); then vertexCount = count, not borrowed.
    // Throws std::bad_alloc.
    void reserveRecords(std::uint32_t count);
    // Takes the viewport values (scale, offset, half pixel) of `other`, or of a frame buffer.
    void copyViewport(const CBRVertexShader& other);
    void copyViewport(const CBRFrameBuffer& frame);

    // Uses `records` (owned by the caller) as the array of `count` records.
    void borrowRecords(SBRVertex* records, std::uint32_t count);

    std::int32_t cullMode = 0; // 0 none; 1 keeps positive screen cross products; 2 negative ones
    std::uint32_t vertexCount = 0;
    float halfPixelX = 0, halfPixelY = 0;
    float scaleX = 0, offsetX = 0, scaleY = 0, offsetY = 0;
    // The w, x, y and z rows, each the coefficients of x, y, z and the constant term.
    float matrix[16] = {};
    SBRVertex* vertices = nullptr;
    std::uint32_t capacity = 0;
    std::uint8_t borrowed = 0;

private:
    void releaseRecords();
};

} // namespace tmrender
} // namespace tme
