#include "engine/render/software/CBRVertexShader.h"

#include "engine/render/software/AlignedAlloc.h"
#include "engine/render/software/CBRFrameBuffer.h"

namespace tme {
namespace tmrender {

CBRVertexShader::~CBRVertexShader()
{
    releaseRecords();
}

void CBRVertexShader::releaseRecords()
{
    if (!borrowed)
        aligned_free(vertices);
    vertices = nullptr;
    capacity = 0;
    borrowed = 0;
}

void CBRVertexShader::reserveRecords(std::uint32_t count)
{
    if (count > capacity || borrowed) {
        releaseRecords();
        vertices = static_cast<SBRVertex*>(aligned_alloc(std::size_t(count) * sizeof(SBRVertex), 16));
        capacity = count;
    }
    vertexCount = count;
}

void CBRVertexShader::copyViewport(const CBRVertexShader& other)
{
    scaleX = other.scaleX;
    offsetX = other.offsetX;
    scaleY = other.scaleY;
    offsetY = other.offsetY;
    halfPixelX = other.halfPixelX;
    halfPixelY = other.halfPixelY;
}

void CBRVertexShader::copyViewport(const CBRFrameBuffer& frame)
{
    scaleX = frame.scaleX;
    offsetX = frame.offsetX;
    scaleY = frame.scaleY;
    offsetY = frame.offsetY;
    halfPixelX = frame.halfPixelX;
    halfPixelY = frame.halfPixelY;
}

void CBRVertexShader::borrowRecords(SBRVertex* records, std::uint32_t count)
{
    releaseRecords();
    vertices = records;
    vertexCount = count;
    capacity = 0;
    borrowed = 1;
}

} // namespace tmrender
} // namespace tme
