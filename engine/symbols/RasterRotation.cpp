#include "engine/symbols/RasterRotation.h"

#include "engine/scene/CSysMemSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tme {

namespace {

constexpr float rotation_degrees_to_radians = 0.017453294f;
constexpr float rotation_size_epsilon = 0.0001f;
// Fixed-point positions are 16.16: images up to this size a side keep them far inside range.
constexpr int rotation_fixed_point_limit = 16384;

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

// The bilinear blend of a 2 × 2 block: along x in both rows, then along y.
inline std::uint32_t rotation_blend_block(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                          std::uint32_t tx, std::uint32_t ty)
{
    return blend_rotation_pixels(blend_rotation_pixels(p00, p10, tx), blend_rotation_pixels(p01, p11, tx), ty);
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

// One pixel of a row of the given format as a premultiplied 0xAARRGGBB word: words as they are,
// RGB opaque, alpha-only as white of that coverage, luminance as opaque grey, others transparent.
inline std::uint32_t rotation_source_word(const std::uint8_t* row, int x, unsigned format)
{
    using namespace tmrender;
    switch (format) {
    case SF_RGB888: {
        const std::uint8_t* p = row + std::size_t(x) * 3;
        return 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    case SF_A8:
        return row[x] * 0x01010101u;
    case SF_L8:
        return 0xFF000000u | row[x] * 0x00010101u;
    default:
        if (bytesPerPixel(format) != 4)
            return 0;
        std::uint32_t word;
        std::memcpy(&word, row + std::size_t(x) * 4, sizeof word);
        return word;
    }
}

// The output length for a source length and its turned extent: the same parity as the source.
int rotated_length(int source, float extent)
{
    if (source % 2 != 0)
        return 2 * static_cast<int>(std::floor((extent + 1.0f) * 0.5f - rotation_size_epsilon)) + 1;
    return 2 * static_cast<int>(std::floor((extent + 2.0f) * 0.5f - rotation_size_epsilon));
}

// One output row of a turn: where its pixel centres sample the source before the column's own
// step, the turn and half the output width.
struct RotationRow
{
    std::uint32_t* pixels;
    float x;
    float y;
    float c;
    float s;
    float halfW;
};

// The block at (x0, y0) read from the framed copy: every block from (−1, −1) to
// (width − 1, height − 1) lies inside it.
inline const std::uint8_t* rotation_block(const SourceRaster& source, int x0, int y0)
{
    return source.pixels + std::ptrdiff_t(y0) * source.pitch + std::ptrdiff_t(x0) * 4;
}

// Columns [from, to) of a row, one pixel at a time.
void rotate_columns(const SourceRaster& source, const RotationRow& row, int from, int to)
{
    const bool fixedPointFits =
        source.width < rotation_fixed_point_limit && source.height < rotation_fixed_point_limit;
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
        if (x0 < -1 || y0 < -1 || x0 >= source.width || y0 >= source.height) {
            row.pixels[i] = 0; // the whole block lies outside
            continue;
        }
        const std::uint8_t* top = rotation_block(source, x0, y0);
        std::uint32_t p00, p10, p01, p11;
        std::memcpy(&p00, top, 4);
        std::memcpy(&p10, top + 4, 4);
        std::memcpy(&p01, top + source.pitch, 4);
        std::memcpy(&p11, top + source.pitch + 4, 4);
        row.pixels[i] = rotation_blend_block(p00, p10, p01, p11, (static_cast<std::uint32_t>(fx) >> 8) & 0xFFu,
                                             (static_cast<std::uint32_t>(fy) >> 8) & 0xFFu);
    }
}

#if defined(__SSE2__)

// Per 16-bit lane a + ((b − a)·t >> 8) on the low 16 bits, kept to 8 bits: channel by channel
// the same value as the packed two-channel blend.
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

inline __m128i rotation_clamp_lanes(__m128i v, __m128i low, __m128i high)
{
    const __m128i above = _mm_cmpgt_epi32(v, low);
    v = _mm_or_si128(_mm_and_si128(above, v), _mm_andnot_si128(above, low));
    const __m128i beyond = _mm_cmpgt_epi32(v, high);
    return _mm_or_si128(_mm_and_si128(beyond, high), _mm_andnot_si128(beyond, v));
}

// Two output pixels from the blocks at `first` and `second`, weights in 16-bit lanes (four lanes
// per pixel).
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

// A row four pixels at a time: blocks off the image are read clamped to its frame and give
// transparent black.
void rotate_row(const SourceRaster& source, const RotationRow& row, int width)
{
    if (source.width >= rotation_fixed_point_limit || source.height >= rotation_fixed_point_limit) {
        rotate_columns(source, row, 0, width);
        return;
    }
    const __m128 rowX = _mm_set1_ps(row.x), rowY = _mm_set1_ps(row.y);
    const __m128 c = _mm_set1_ps(row.c), s = _mm_set1_ps(row.s), halfW = _mm_set1_ps(row.halfW);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i frame = _mm_set1_epi32(-1), outside = _mm_set1_epi32(-2);
    const __m128i endX = _mm_set1_epi32(source.width), endY = _mm_set1_epi32(source.height);
    const __m128i lastX = _mm_set1_epi32(source.width - 1), lastY = _mm_set1_epi32(source.height - 1);
    const __m128i weightMask = _mm_set1_epi32(0xFF);
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128 dx =
            _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3)), half), halfW);
        const __m128i fx = rotation_fixed_floor_lanes(_mm_sub_ps(_mm_add_ps(rowX, _mm_mul_ps(c, dx)), half));
        const __m128i fy = rotation_fixed_floor_lanes(_mm_sub_ps(_mm_add_ps(rowY, _mm_mul_ps(s, dx)), half));
        const __m128i x0 = _mm_srai_epi32(fx, 16), y0 = _mm_srai_epi32(fy, 16);
        const __m128i touching =
            _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x0, outside), _mm_cmplt_epi32(x0, endX)),
                          _mm_and_si128(_mm_cmpgt_epi32(y0, outside), _mm_cmplt_epi32(y0, endY)));
        __m128i* const target = reinterpret_cast<__m128i*>(row.pixels + i);
        if (_mm_movemask_epi8(touching) == 0) {
            _mm_storeu_si128(target, _mm_setzero_si128());
            continue;
        }
        alignas(16) std::int32_t xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), rotation_clamp_lanes(x0, frame, lastX));
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), rotation_clamp_lanes(y0, frame, lastY));

        // Weights as 16-bit lanes, four per pixel: pixels 0 and 1, then 2 and 3.
        const __m128i tx = _mm_and_si128(_mm_srli_epi32(fx, 8), weightMask);
        const __m128i ty = _mm_and_si128(_mm_srli_epi32(fy, 8), weightMask);
        const __m128i tx16 = _mm_packs_epi32(tx, tx), ty16 = _mm_packs_epi32(ty, ty);
        const __m128i txPairs = _mm_unpacklo_epi16(tx16, tx16), tyPairs = _mm_unpacklo_epi16(ty16, ty16);
        const __m128i first = rotation_blend_pair(source, rotation_block(source, xs[0], ys[0]),
                                                  rotation_block(source, xs[1], ys[1]),
                                                  _mm_unpacklo_epi32(txPairs, txPairs), _mm_unpacklo_epi32(tyPairs, tyPairs));
        const __m128i second = rotation_blend_pair(source, rotation_block(source, xs[2], ys[2]),
                                                   rotation_block(source, xs[3], ys[3]),
                                                   _mm_unpackhi_epi32(txPairs, txPairs), _mm_unpackhi_epi32(tyPairs, tyPairs));
        _mm_storeu_si128(target, _mm_and_si128(_mm_packus_epi16(first, second), touching));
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
    const auto* from = surface ? static_cast<const std::uint8_t*>(surface->lock()) : nullptr;
    if (surface) {
        width = std::max(surface->getSize().x, 0);
        height = std::max(surface->getSize().y, 0);
    }
    const std::size_t framedWidth = std::size_t(width) + 2;
    auto copy = std::make_shared<std::vector<std::uint32_t>>(framedWidth * (std::size_t(height) + 2), 0u);
    for (int y = 0; from && y < height; ++y) {
        const std::uint8_t* row = from + std::size_t(y) * surface->getPitch();
        std::uint32_t* out = copy->data() + (std::size_t(y) + 1) * framedWidth + 1;
        for (int x = 0; x < width; ++x)
            out[x] = rotation_source_word(row, x, surface->getFormat());
    }
    if (surface)
        surface->unlock();
    framed = copy;
    pitch = unsigned(framedWidth * 4);
    pixels = reinterpret_cast<const std::uint8_t*>(framed->data()) + pitch + 4;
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
        const float dy = static_cast<float>(j) + 0.5f - halfH;
        const RotationRow row{reinterpret_cast<std::uint32_t*>(out + std::size_t(j) * outPitch), w / 2.0f - s * dy,
                              h / 2.0f + c * dy, c, s, halfW};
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
