#include "engine/scene/SurfaceWorkers.h"

#include <cstring>

namespace tme {
namespace tmrender {

namespace {

inline std::uint32_t loadWord(const unsigned char* p)
{
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

inline void storeWord(unsigned char* p, std::uint32_t w)
{
    std::memcpy(p, &w, 4);
}

// Swaps bytes 0 and 2 (red and blue between the ARGB word and the RGBA byte order).
inline std::uint32_t swapRedBlue(std::uint32_t w)
{
    return (w & 0xFF00FF00u) | ((w & 0xFFu) << 16) | ((w >> 16) & 0xFFu);
}

inline unsigned luminance(unsigned r, unsigned g, unsigned b)
{
    return (r * 54u + g * 183u + b * 19u) >> 8;
}

// Runs `Op::apply(source pixel, target pixel)` over the area.
template <unsigned SourceBytes, unsigned TargetBytes, class Op>
void convertRows(const unsigned char* source, unsigned sourcePitch, unsigned char* target, unsigned targetPitch,
                 int width, int height, const tmmath::CPremultipliedColor*)
{
    for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch) {
        const unsigned char* s = source;
        unsigned char* t = target;
        for (int x = 0; x < width; ++x, s += SourceBytes, t += TargetBytes)
            Op::apply(s, t);
    }
}

// Same layout on both sides: one memcpy per row, or one for the whole area when rows are packed.
template <unsigned Bytes>
void copyRows(const unsigned char* source, unsigned sourcePitch, unsigned char* target, unsigned targetPitch,
              int width, int height, const tmmath::CPremultipliedColor*)
{
    const std::size_t row = std::size_t(width) * Bytes;
    if (sourcePitch == row && targetPitch == row) {
        std::memcpy(target, source, row * std::size_t(height));
        return;
    }
    for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch)
        std::memcpy(target, source, row);
}

struct OpaqueWord
{
    static void apply(const unsigned char* s, unsigned char* t) { storeWord(t, loadWord(s) | 0xFF000000u); }
};
struct SwapOpaque
{
    static void apply(const unsigned char* s, unsigned char* t)
    {
        storeWord(t, swapRedBlue(loadWord(s)) | 0xFF000000u);
    }
};
struct SwapKeepAlpha
{
    static void apply(const unsigned char* s, unsigned char* t) { storeWord(t, swapRedBlue(loadWord(s))); }
};
struct WordToRgb // bytes B, G, R, A in memory
{
    static void apply(const unsigned char* s, unsigned char* t)
    {
        t[0] = s[2];
        t[1] = s[1];
        t[2] = s[0];
    }
};
struct RgbaToRgb
{
    static void apply(const unsigned char* s, unsigned char* t)
    {
        t[0] = s[0];
        t[1] = s[1];
        t[2] = s[2];
    }
};
struct RgbToWord
{
    static void apply(const unsigned char* s, unsigned char* t)
    {
        storeWord(t, 0xFF000000u | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2]);
    }
};
struct RgbToRgba
{
    static void apply(const unsigned char* s, unsigned char* t)
    {
        storeWord(t, 0xFF000000u | (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0]);
    }
};
struct WordToLuminance
{
    static void apply(const unsigned char* s, unsigned char* t) { t[0] = (unsigned char)luminance(s[2], s[1], s[0]); }
};
struct RgbToLuminance
{
    static void apply(const unsigned char* s, unsigned char* t) { t[0] = (unsigned char)luminance(s[0], s[1], s[2]); }
};
struct WordToAlpha
{
    static void apply(const unsigned char* s, unsigned char* t) { t[0] = s[3]; }
};

// Over blend of 32-bit words: the source optionally tinted, then red and blue swapped when the
// byte orders differ, then over the target; `Opaque` targets get 0xFF in the top byte of every
// word written. A source of alpha 0 leaves the target word untouched.
template <bool Swap, bool Opaque, bool Tinted>
void blendWordRows(const unsigned char* source, unsigned sourcePitch, unsigned char* target, unsigned targetPitch,
                   int width, int height, std::uint32_t tint)
{
    for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t s = loadWord(source + 4 * x);
            if (Tinted)
                s = tintWord(s, tint);
            if (Swap)
                s = swapRedBlue(s);
            const std::uint32_t d = loadWord(target + 4 * x);
            const std::uint32_t blended = overBlend(s, d) | (Opaque ? 0xFF000000u : 0u);
            storeWord(target + 4 * x, (s >> 24) != 0 ? blended : d);
        }
    }
}

template <bool Swap, bool Opaque>
void blendWords(const unsigned char* source, unsigned sourcePitch, unsigned char* target, unsigned targetPitch,
                int width, int height, const tmmath::CPremultipliedColor* tint)
{
    if (tint)
        blendWordRows<Swap, Opaque, true>(source, sourcePitch, target, targetPitch, width, height, tint->value);
    else
        blendWordRows<Swap, Opaque, false>(source, sourcePitch, target, targetPitch, width, height, 0);
}

// An 8-bit coverage mask onto premultiplied ARGB words. With a tint: the tint scaled by the
// coverage, over the target. Without: every channel lightened towards opaque white by the coverage.
void blendMask(const unsigned char* source, unsigned sourcePitch, unsigned char* target, unsigned targetPitch,
               int width, int height, const tmmath::CPremultipliedColor* tint)
{
    if (tint) {
        const std::uint32_t rbTint = tint->value & 0x00FF00FFu;
        const std::uint32_t agTint = (tint->value & 0xFF00FF00u) >> 8;
        for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t m = source[x];
                const std::uint32_t s = (((rbTint * m) >> 8) & 0x00FF00FFu) | ((agTint * m) & 0xFF00FF00u);
                const std::uint32_t d = loadWord(target + 4 * x);
                storeWord(target + 4 * x, (s >> 24) != 0 ? overBlend(s, d) : d);
            }
        }
        return;
    }
    for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t m = source[x];
            const std::uint32_t d = loadWord(target + 4 * x);
            const std::uint32_t rb = d & 0x00FF00FFu;
            const std::uint32_t ag = d & 0xFF00FF00u;
            const std::uint32_t rb2 = (rb + ((m * (0x00FF00FFu - rb)) >> 8)) & 0x00FF00FFu;
            const std::uint32_t ag2 = (ag + m * ((0xFF00FF00u - ag) >> 8)) & 0xFF00FF00u;
            storeWord(target + 4 * x, rb2 | ag2);
        }
    }
}

constexpr unsigned pair(unsigned source, unsigned target)
{
    return source * SF_FormatCount + target;
}

constexpr SurfaceTable makeCopyTable()
{
    SurfaceTable entries{};
    entries[pair(0, 0)] = convertRows<4, 4, OpaqueWord>;
    entries[pair(0, 1)] = convertRows<4, 4, OpaqueWord>;
    entries[pair(1, 0)] = convertRows<4, 4, OpaqueWord>;
    entries[pair(1, 1)] = copyRows<4>;
    entries[pair(2, 2)] = copyRows<4>;
    entries[pair(0, 2)] = convertRows<4, 4, SwapOpaque>;
    entries[pair(2, 0)] = convertRows<4, 4, SwapOpaque>;
    entries[pair(1, 2)] = convertRows<4, 4, SwapKeepAlpha>;
    entries[pair(2, 1)] = convertRows<4, 4, SwapKeepAlpha>;
    entries[pair(0, 3)] = convertRows<4, 3, WordToRgb>;
    entries[pair(1, 3)] = convertRows<4, 3, WordToRgb>;
    entries[pair(2, 3)] = convertRows<4, 3, RgbaToRgb>;
    entries[pair(3, 0)] = convertRows<3, 4, RgbToWord>;
    entries[pair(3, 1)] = convertRows<3, 4, RgbToWord>;
    entries[pair(3, 2)] = convertRows<3, 4, RgbToRgba>;
    entries[pair(3, 3)] = copyRows<3>;
    entries[pair(0, 9)] = convertRows<4, 1, WordToLuminance>;
    entries[pair(1, 9)] = convertRows<4, 1, WordToLuminance>;
    entries[pair(3, 9)] = convertRows<3, 1, RgbToLuminance>;
    entries[pair(1, 8)] = convertRows<4, 1, WordToAlpha>;
    entries[pair(8, 8)] = copyRows<1>;
    entries[pair(9, 9)] = copyRows<1>;
    return entries;
}

constexpr SurfaceTable makeBlendTable()
{
    SurfaceTable entries{};
    entries[pair(1, 1)] = blendWords<false, false>;
    entries[pair(2, 2)] = blendWords<false, false>;
    entries[pair(1, 2)] = blendWords<true, false>;
    entries[pair(2, 1)] = blendWords<true, false>;
    entries[pair(0, 0)] = blendWords<false, true>;
    entries[pair(0, 1)] = blendWords<false, true>;
    entries[pair(1, 0)] = blendWords<false, true>;
    entries[pair(0, 2)] = blendWords<true, true>;
    entries[pair(2, 0)] = blendWords<true, true>;
    entries[pair(8, 1)] = blendMask;
    return entries;
}

} // namespace

const SurfaceTable g_copy_workers = makeCopyTable();
const SurfaceTable g_blend_workers = makeBlendTable();

SurfaceWorker findSurfaceWorker(const SurfaceTable& table, unsigned sourceFormat, unsigned targetFormat)
{
    if (sourceFormat >= SF_FormatCount || targetFormat >= SF_FormatCount)
        return nullptr;
    return table[pair(sourceFormat, targetFormat)];
}

} // namespace tmrender
} // namespace tme
