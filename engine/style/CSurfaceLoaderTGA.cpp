#include "engine/style/CSurfaceLoaderTGA.h"

#include "engine/scene/CSysMemSurface.h"
#include "engine/style/MapSymbolReadFile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace SurfaceLoader {

namespace {

const std::int32_t kHeaderSize = 18;
// A run packet of two bytes yields at most 128 pixels, so packet data of B bytes can cover at
// most 64 * B pixels: a larger image cannot be complete and is refused before allocation.
const std::uint64_t kMaxPixelsPerByte = 64;

} // namespace

bool CSurfaceLoaderTGA::canLoad(const tme::tml::path& name)
{
    return tme::extensionMatch(name, "tga", "", "") != 0;
}

tme::tmrender::ISurface* CSurfaceLoaderTGA::load(tme::tml::IReadFile* file, unsigned format)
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

    std::unique_ptr<tme::tmrender::CSysMemSurface> surface(
        new tme::tmrender::CSysMemSurface(format, {std::int32_t(width), std::int32_t(height)}, 0u));
    auto* out = static_cast<unsigned char*>(surface->lock());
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
    surface->unlock();
    return surface.release(); // uncounted: the caller takes the first reference
}

} // namespace SurfaceLoader
