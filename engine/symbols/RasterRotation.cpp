#include "engine/symbols/RasterRotation.h"

#include "engine/scene/CSysMemSurface.h"

#include <cmath>
#include <cstring>

namespace tme {

namespace {

constexpr float rotation_degrees_to_radians = 0.017453294f;
constexpr float rotation_size_epsilon = 0.0001f;

// Both halves of two packed colours moved `t`/256 of the way from a to b, two channels per
// multiplication; unsigned arithmetic wraps.
inline std::uint32_t blend_rotation_pixels(std::uint32_t a, std::uint32_t b, std::uint32_t t)
{
    const std::uint32_t aLow = a & 0x00FF00FFu;
    const std::uint32_t bLow = b & 0x00FF00FFu;
    const std::uint32_t low = (aLow + (((bLow - aLow) * t) >> 8)) & 0x00FF00FFu;
    const std::uint32_t aHigh = (a & 0xFF00FF00u) >> 8;
    const std::uint32_t bHigh = (b & 0xFF00FF00u) >> 8;
    const std::uint32_t high = ((aHigh + (((bHigh - aHigh) * t) >> 8)) << 8) & 0xFF00FF00u;
    return low | high;
}

// floor(v × 65536) as a 16.16 fixed-point number; the caller keeps |v| well inside 32767.
inline std::int32_t rotation_fixed_floor(float v)
{
    const float scaled = v * 65536.0f;
    std::int32_t t = static_cast<std::int32_t>(scaled);
    if (scaled < static_cast<float>(t))
        --t;
    return t;
}

// The bilinear blend of the 2 × 2 block at (x0, y0) with weights tx, ty.
inline std::uint32_t rotation_blend_block(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                          std::uint32_t tx, std::uint32_t ty)
{
    return blend_rotation_pixels(blend_rotation_pixels(p00, p10, tx), blend_rotation_pixels(p01, p11, tx), ty);
}

// A 32-bit copy of an image whose pixels are narrower than a word.
TInterface<tmrender::ISurface> widened_rotation_source(tmrender::ISurface& image)
{
    using namespace tmrender;
    const tmmath::vector2i size = image.getSize();
    TInterface<ISurface> wide(new CSysMemSurface(SF_ARGB8888, size, 0u));
    wide->fill(0);
    const auto* from = static_cast<const std::uint8_t*>(image.lock());
    auto* to = static_cast<std::uint8_t*>(wide->lock());
    if (from && to) {
        const unsigned format = image.getFormat();
        if (format == SF_RGB888) {
            image.copyTo(wide.get(), {0, 0}, tmmath::rect2i{0, 0, size.x, size.y});
        } else if (format == SF_A8 || format == SF_L8) {
            for (int y = 0; y < size.y; ++y) {
                const std::uint8_t* in = from + std::size_t(y) * image.getPitch();
                auto* out = reinterpret_cast<std::uint32_t*>(to + std::size_t(y) * wide->getPitch());
                for (int x = 0; x < size.x; ++x)
                    out[x] = format == SF_A8 ? in[x] * 0x01010101u : 0xFF000000u | in[x] * 0x00010101u;
            }
        }
    }
    image.unlock();
    wide->unlock();
    return wide;
}

// The output length for a source length and its turned extent: the same parity as the source.
int rotated_length(int source, float extent)
{
    if (source % 2 != 0)
        return 2 * static_cast<int>(std::floor((extent + 1.0f) * 0.5f - rotation_size_epsilon)) + 1;
    return 2 * static_cast<int>(std::floor((extent + 2.0f) * 0.5f - rotation_size_epsilon));
}

} // namespace

SourceRaster::SourceRaster(const TInterface<tmrender::ISurface>& image, float hotX, float hotY)
    : surface(image), hotSpotX(hotX), hotSpotY(hotY)
{
    if (!surface)
        return;
    if (surface->getBytesPerPixel() != 4)
        surface = widened_rotation_source(*surface);
    width = surface->getSize().x;
    height = surface->getSize().y;
    pixels = static_cast<const std::uint8_t*>(surface->lock());
    surface->unlock();
    pitch = surface->getPitch();
    if (!pixels)
        width = height = 0;
}

std::uint32_t SourceRaster::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    std::uint32_t word;
    std::memcpy(&word, pixels + std::size_t(y) * pitch + std::size_t(x) * 4, sizeof word);
    return word;
}

std::uint32_t SourceRaster::sampleBilinear(float x, float y) const
{
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const std::uint32_t tx = static_cast<std::uint32_t>(std::floor((fx - float(x0)) * 65536.0f)) >> 8;
    const std::uint32_t ty = static_cast<std::uint32_t>(std::floor((fy - float(y0)) * 65536.0f)) >> 8;
    return rotation_blend_block(pixelAt(x0, y0), pixelAt(x0 + 1, y0), pixelAt(x0, y0 + 1), pixelAt(x0 + 1, y0 + 1),
                                tx, ty);
}

RotatedRaster rotateRaster(const SourceRaster& source, float degrees)
{
    const float radians = degrees * rotation_degrees_to_radians;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float w = static_cast<float>(source.width);
    const float h = static_cast<float>(source.height);
    const int outWidth = rotated_length(source.width, std::fabs(c * w) + std::fabs(s * h));
    const int outHeight = rotated_length(source.height, std::fabs(s * w) + std::fabs(c * h));

    RotatedRaster result;
    result.surface.reset(new tmrender::CSysMemSurface(tmrender::SF_ARGB8888, {outWidth, outHeight}, 0u));
    const float halfW = static_cast<float>(outWidth) / 2.0f;
    const float halfH = static_cast<float>(outHeight) / 2.0f;
    auto* out = static_cast<std::uint8_t*>(result.surface->lock());
    const unsigned outPitch = result.surface->getPitch();
    // Positions stay within a few pixels of the source, far inside the 16.16 range, for any
    // image that fits the 32-bit surface sizes.
    const bool fixedPointFits = source.width < 16384 && source.height < 16384;
    for (int j = 0; out && j < outHeight; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(j) * outPitch);
        const float dy = static_cast<float>(j) + 0.5f - halfH;
        const float rowX = w / 2.0f - s * dy;
        const float rowY = h / 2.0f + c * dy;
        for (int i = 0; i < outWidth; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - halfW;
            const float x = rowX + c * dx;
            const float y = rowY + s * dx;
            if (!fixedPointFits) {
                row[i] = source.sampleBilinear(x, y);
                continue;
            }
            const std::int32_t fx = rotation_fixed_floor(x - 0.5f);
            const std::int32_t fy = rotation_fixed_floor(y - 0.5f);
            const int x0 = fx >> 16;
            const int y0 = fy >> 16;
            const std::uint32_t tx = (static_cast<std::uint32_t>(fx) >> 8) & 0xFFu;
            const std::uint32_t ty = (static_cast<std::uint32_t>(fy) >> 8) & 0xFFu;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < source.width && y0 + 1 < source.height) {
                const std::uint8_t* top = source.pixels + std::size_t(y0) * source.pitch + std::size_t(x0) * 4;
                std::uint32_t p00, p10, p01, p11;
                std::memcpy(&p00, top, 4);
                std::memcpy(&p10, top + 4, 4);
                std::memcpy(&p01, top + source.pitch, 4);
                std::memcpy(&p11, top + source.pitch + 4, 4);
                row[i] = rotation_blend_block(p00, p10, p01, p11, tx, ty);
            } else {
                row[i] = rotation_blend_block(source.pixelAt(x0, y0), source.pixelAt(x0 + 1, y0),
                                              source.pixelAt(x0, y0 + 1), source.pixelAt(x0 + 1, y0 + 1), tx, ty);
            }
        }
    }
    result.surface->unlock();

    const float px = w * source.hotSpotX - w / 2.0f;
    const float py = h * source.hotSpotY - h / 2.0f;
    result.hotSpotX = outWidth != 0 ? (halfW + c * px + s * py) / static_cast<float>(outWidth) : 0.0f;
    result.hotSpotY = outHeight != 0 ? (halfH - s * px + c * py) / static_cast<float>(outHeight) : 0.0f;
    return result;
}

} // namespace tme
