#include "engine/render/SharedStream.h"

#include "engine/render/ITexture2d.h"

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

STextureStream::~STextureStream()
{
    releaseTextures();
}

void STextureStream::releaseTextures()
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (textures[i])
            intrusive_ptr_release(textures[i]);
    delete[] textures;
    textures = nullptr;
    count = 0;
}

void STextureStream::setTextures(const std::vector<ITexture2d*>& list)
{
    auto** fresh = new ITexture2d*[list.size() ? list.size() : 1];
    for (std::size_t i = 0; i < list.size(); ++i) {
        fresh[i] = list[i];
        if (fresh[i])
            intrusive_ptr_add_ref(fresh[i]);
    }
    releaseTextures();
    textures = fresh;
    count = std::uint32_t(list.size());
}

} // namespace tmrender
} // namespace tme
