#include "engine/symbols/RasterRotation.h"

#include "engine/scene/CSysMemSurface.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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


// One output row of a turn: where its first pixel centre samples the source (x, y before the
// column's own step), the turn and half the output width.
struct RotationRow
{
    std::uint32_t* pixels;
    float x;
    float y;
    float c;
    float s;
    float halfW;
};

// Columns [from, to) of a row, one pixel at a time. Positions go through 16.16 fixed point:
// only images far beyond icon sizes (16384 pixels or more a side) take the general sampler.
void rotate_columns(const SourceRaster& source, const RotationRow& row, int from, int to)
{
    const bool fixedPointFits = source.width < 16384 && source.height < 16384;
    for (int i = from; i < to; ++i) {
        const float dx = static_cast<float>(i) + 0.5f - row.halfW;
        const float x = row.x + row.c * dx;
        const float y = row.y + row.s * dx;
        if (!fixedPointFits) {
            row.pixels[i] = source.sampleBilinear(x, y);
            continue;
        }
        const std::int32_t fx = rotation_fixed_floor(x - 0.5f);
        const std::int32_t fy = rotation_fixed_floor(y - 0.5f);
        const int x0 = fx >> 16;
        const int y0 = fy >> 16;
        const std::uint32_t tx = (static_cast<std::uint32_t>(fx) >> 8) & 0xFFu;
        const std::uint32_t ty = (static_cast<std::uint32_t>(fy) >> 8) & 0xFFu;
        if (x0 < -1 || y0 < -1 || x0 >= source.width || y0 >= source.height) {
            row.pixels[i] = 0; // the whole block lies outside
        } else if (x0 >= 0 && y0 >= 0 && x0 + 1 < source.width && y0 + 1 < source.height) {
            const std::uint8_t* top = source.pixels + std::size_t(y0) * source.pitch + std::size_t(x0) * 4;
            std::uint32_t p00, p10, p01, p11;
            std::memcpy(&p00, top, 4);
            std::memcpy(&p10, top + 4, 4);
            std::memcpy(&p01, top + source.pitch, 4);
            std::memcpy(&p11, top + source.pitch + 4, 4);
            row.pixels[i] = rotation_blend_block(p00, p10, p01, p11, tx, ty);
        } else {
            row.pixels[i] = rotation_blend_block(source.pixelAt(x0, y0), source.pixelAt(x0 + 1, y0),
                                                 source.pixelAt(x0, y0 + 1), source.pixelAt(x0 + 1, y0 + 1), tx, ty);
        }
    }
}

#if defined(__SSE2__)

// Per 16-bit lane a + ((b − a)·t >> 8) on the low 16 bits, kept to 8 bits: the same value as the
// packed two-channel blend, channel by channel.
inline __m128i rotation_lerp_lanes(__m128i a, __m128i b, __m128i t)
{
    const __m128i step = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), t), 8);
    return _mm_and_si128(_mm_add_epi16(a, step), _mm_set1_epi16(0x00FF));
}

inline __m128i rotation_fixed_floor_lanes(__m128 v)
{
    const __m128 scaled = _mm_mul_ps(v, _mm_set1_ps(65536.0f));
    const __m128i truncated = _mm_cvttps_epi32(scaled);
    // Lanes that truncation rounded up get −1.
    return _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmplt_ps(scaled, _mm_cvtepi32_ps(truncated))));
}

// Two output pixels from the 2 × 2 blocks at `first` and `second`, weights in 16-bit lanes
// (four lanes per pixel).
inline __m128i rotation_blend_pair(const SourceRaster& source, const std::uint8_t* first, const std::uint8_t* second,
                                   __m128i tx, __m128i ty)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
    const __m128i bottom =
        _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + source.pitch)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second + source.pitch)));
    const __m128i upper = rotation_lerp_lanes(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), tx);
    const __m128i lower = rotation_lerp_lanes(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), tx);
    return rotation_lerp_lanes(upper, lower, ty);
}

// A row four pixels at a time where all four blocks lie inside the image (or all outside); the
// rest one by one.
void rotate_row(const SourceRaster& source, const RotationRow& row, int width)
{
    if (source.width >= 16384 || source.height >= 16384 || source.width < 2 || source.height < 2) {
        rotate_columns(source, row, 0, width);
        return;
    }
    const __m128 rowX = _mm_set1_ps(row.x), rowY = _mm_set1_ps(row.y);
    const __m128 c = _mm_set1_ps(row.c), s = _mm_set1_ps(row.s), halfW = _mm_set1_ps(row.halfW);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i lastX = _mm_set1_epi32(source.width - 1), lastY = _mm_set1_epi32(source.height - 1);
    const __m128i below = _mm_set1_epi32(-1), weightMask = _mm_set1_epi32(0xFF);
    // Blocks from (−1, −1) to (width − 1, height − 1) touch the image; others read nothing.
    const __m128i outside = _mm_set1_epi32(-2);
    const __m128i endX = _mm_set1_epi32(source.width), endY = _mm_set1_epi32(source.height);
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128 dx =
            _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3)), half), halfW);
        const __m128i fx = rotation_fixed_floor_lanes(_mm_sub_ps(_mm_add_ps(rowX, _mm_mul_ps(c, dx)), half));
        const __m128i fy = rotation_fixed_floor_lanes(_mm_sub_ps(_mm_add_ps(rowY, _mm_mul_ps(s, dx)), half));
        const __m128i x0 = _mm_srai_epi32(fx, 16), y0 = _mm_srai_epi32(fy, 16);
        const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x0, below), _mm_cmplt_epi32(x0, lastX)),
                                             _mm_and_si128(_mm_cmpgt_epi32(y0, below), _mm_cmplt_epi32(y0, lastY)));
        if (_mm_movemask_epi8(inside) != 0xFFFF) {
            const __m128i touching =
                _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x0, outside), _mm_cmplt_epi32(x0, endX)),
                              _mm_and_si128(_mm_cmpgt_epi32(y0, outside), _mm_cmplt_epi32(y0, endY)));
            if (_mm_movemask_epi8(touching) == 0)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row.pixels + i), _mm_setzero_si128());
            else
                rotate_columns(source, row, i, i + 4);
            continue;
        }
        alignas(16) std::int32_t xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
        const std::uint8_t* blocks[4];
        for (int k = 0; k < 4; ++k)
            blocks[k] = source.pixels + std::size_t(ys[k]) * source.pitch + std::size_t(xs[k]) * 4;

        // Weights as 16-bit lanes, four per pixel: pixels 0 and 1, then 2 and 3.
        const __m128i tx = _mm_and_si128(_mm_srli_epi32(fx, 8), weightMask);
        const __m128i ty = _mm_and_si128(_mm_srli_epi32(fy, 8), weightMask);
        const __m128i tx16 = _mm_packs_epi32(tx, tx), ty16 = _mm_packs_epi32(ty, ty);
        const __m128i txPairs = _mm_unpacklo_epi16(tx16, tx16), tyPairs = _mm_unpacklo_epi16(ty16, ty16);
        const __m128i first = rotation_blend_pair(source, blocks[0], blocks[1], _mm_unpacklo_epi32(txPairs, txPairs),
                                                  _mm_unpacklo_epi32(tyPairs, tyPairs));
        const __m128i second = rotation_blend_pair(source, blocks[2], blocks[3], _mm_unpackhi_epi32(txPairs, txPairs),
                                                   _mm_unpackhi_epi32(tyPairs, tyPairs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.pixels + i), _mm_packus_epi16(first, second));
    }
    rotate_columns(source, row, i, width);
}

#else

void rotate_row(const SourceRaster& source, const RotationRow& row, int width)
{
    rotate_columns(source, row, 0, width);
}

#endif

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
    for (int j = 0; out && j < outHeight; ++j) {
        RotationRow row{reinterpret_cast<std::uint32_t*>(out + std::size_t(j) * outPitch), 0.0f, 0.0f, c, s, halfW};
        const float dy = static_cast<float>(j) + 0.5f - halfH;
        row.x = w / 2.0f - s * dy;
        row.y = h / 2.0f + c * dy;
        rotate_row(source, row, outWidth);
    }
    result.surface->unlock();

    const float px = w * source.hotSpotX - w / 2.0f;
    const float py = h * source.hotSpotY - h / 2.0f;
    result.hotSpotX = outWidth != 0 ? (halfW + c * px + s * py) / static_cast<float>(outWidth) : 0.0f;
    result.hotSpotY = outHeight != 0 ? (halfH - s * px + c * py) / static_cast<float>(outHeight) : 0.0f;
    return result;
}

} // namespace tme
