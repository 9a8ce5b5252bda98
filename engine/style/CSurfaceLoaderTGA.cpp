#include "engine/style/CSurfaceLoaderTGA.h"

#include "engine/scene/CSysMemSurface.h"
#include "engine/style/MapSymbolReadFile.h"

#include <cstring>
#include <vector>

namespace SurfaceLoader {

namespace {

const std::int32_t kHeaderSize = 18;
// A run packet of two bytes yields at most 128 pixels, so packet data of B bytes can cover at
// most 64 * B pixels: a larger image cannot be complete and is refused before allocation.
const std::uint64_t kMaxPixelsPerByte = 64;

} // namespace

bool CSurfaceLoaderTGA::acceptsFileName(const tme::tml::path& name) const
{
    return tme::extensionMatch(name, "tga", "", "") != 0;
}

tme::TInterface<tme::tmrender::ISurface> CSurfaceLoaderTGA::loadSurface(tme::tml::IReadFile* file, int format)
{
    if (file == nullptr)
        return nullptr;
    const std::int32_t length = file->getSize();
    if (length <= kHeaderSize || (format != 5 && format != 8 && format != 9))
        return nullptr;
    unsigned char header[kHeaderSize];
    if (file->read(header, kHeaderSize) != kHeaderSize)
        return nullptr;
    if (header[0] != 0)
        file->seek(header[0], true);
    if (header[1] != 0 || header[2] != 11 || header[16] != 8)
        return nullptr;
    const std::uint32_t width = header[12] | (std::uint32_t(header[13]) << 8);
    const std::uint32_t height = header[14] | (std::uint32_t(header[15]) << 8);
    const std::uint64_t pixels = std::uint64_t(width) * height;

    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    const std::int32_t got = file->read(data.data(), length);
    const std::size_t available = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (pixels > kMaxPixelsPerByte * available)
        return nullptr;

    tme::TInterface<tme::tmrender::ISurface> surface(new tme::tmrender::CSysMemSurface(format, width, height));
    auto* out = static_cast<unsigned char*>(surface->mapPixels());
    std::uint64_t written = 0;
    std::size_t index = 0;
    while (written < pixels) {
        if (index >= available)
            return nullptr; // packets end before the image does
        const unsigned char h = data[index++];
        const std::uint64_t count = std::min<std::uint64_t>((h & 0x7F) + 1u, pixels - written);
        if (h & 0x80) {
            if (index >= available)
                return nullptr;
            std::memset(out + written, data[index++], static_cast<std::size_t>(count));
        } else {
            const std::size_t raw = (h & 0x7F) + 1u;
            if (raw > available - index)
                return nullptr;
            std::memcpy(out + written, data.data() + index, static_cast<std::size_t>(count));
            index += raw;
        }
        written += count;
    }
    surface->unmapPixels();
    return surface;
}

} // namespace SurfaceLoader
