#include "engine/render/SharedStream.h"

#include <algorithm>
#include <cstring>

namespace tme {
namespace tmrender {

std::uint32_t SVertexStream::strideOf(std::uint32_t format)
{
    std::uint32_t stride = 8;
    if (format & (1u << 0))
        stride += 4;
    if (format & (1u << 1))
        stride += 4;
    if (format & (1u << 2))
        stride += 8;
    if (format & (1u << 3))
        stride += 12;
    if (format & (1u << 4))
        stride += 12;
    if (format & (1u << 5))
        stride += 1;
    return stride;
}

void SVertexStream::assign(std::uint8_t* vertices, std::uint32_t count, std::uint32_t newFormat, bool copy)
{
    delete[] data;
    data = nullptr;
    vertexCount = 0;
    format = newFormat;
    stride = strideOf(newFormat);
    if (copy && vertices && count) {
        const std::size_t bytes = std::size_t(count) * stride;
        data = new std::uint8_t[bytes];
        std::memcpy(data, vertices, bytes);
    } else if (!copy) {
        data = vertices;
    }
    vertexCount = data ? count : 0;
}

SColorStream::SColorStream(const std::vector<std::uint32_t>& colours)
    : count(static_cast<std::uint32_t>(colours.size())), colors(new std::uint32_t[colours.size()])
{
    std::copy(colours.begin(), colours.end(), colors);
}

} // namespace tmrender
} // namespace tme
