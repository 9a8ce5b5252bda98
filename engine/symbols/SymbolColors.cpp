#include "engine/symbols/SymbolColors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tmmath {

namespace {

constexpr std::uint32_t alpha_factor(std::uint32_t alpha)
{
    return alpha >= 128 ? alpha + 1 : alpha;
}

// floor(2^24 / f(a)); alpha 0 has no reciprocal and gets 0.
constexpr std::array<std::uint32_t, 256> reciprocals()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t alpha = 1; alpha < 256; ++alpha)
        table[alpha] = (1u << 24) / alpha_factor(alpha);
    return table;
}

} // namespace

const std::array<std::uint32_t, 256> CNonPremultipliedColor::reciprocal_table_ = reciprocals();

CPremultipliedColor premultiplyColor(std::uint32_t straight)
{
    const std::uint32_t alpha = straight >> 24;
    const std::uint32_t f = alpha_factor(alpha);
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= ((((straight >> shift) & 0xFF) * f + 127) >> 8) << shift;
    return CPremultipliedColor{result};
}

CNonPremultipliedColor CNonPremultipliedColor::fromPremultiplied(CPremultipliedColor colour)
{
    const std::uint32_t alpha = colour.value >> 24;
    const std::uint32_t t = reciprocal_table_[alpha];
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        // A channel equal to an alpha whose reciprocal is exact comes back as 256, and a
        // channel above its alpha (not a premultiplied colour) further still: keep 8 bits.
        const std::uint64_t channel = (std::uint64_t((colour.value >> shift) & 0xFF) * t) >> 16;
        result |= std::uint32_t(std::min<std::uint64_t>(channel, 255)) << shift;
    }
    return CNonPremultipliedColor(result);
}

} // namespace tmmath

namespace tme {

using tmmath::CNonPremultipliedColor;
using tmmath::CPremultipliedColor;

std::vector<std::uint32_t> colorValues(const tmrender::SColorStream& stream)
{
    if (!stream.data)
        return {};
    return std::vector<std::uint32_t>(stream.data, stream.data + stream.count);
}

void setColorValues(tmrender::SColorStream& stream, const std::vector<std::uint32_t>& values)
{
    std::uint32_t* fresh = values.empty() ? nullptr : new std::uint32_t[values.size()];
    std::copy(values.begin(), values.end(), fresh);
    delete[] stream.data;
    stream.data = fresh;
    stream.count = static_cast<std::uint32_t>(values.size());
}

tmrender::SColorStream* copyColorStream(const tmrender::SColorStream& stream)
{
    auto* copy = new tmrender::SColorStream();
    if (stream.data && stream.count != 0) {
        copy->data = new std::uint32_t[stream.count];
        std::copy(stream.data, stream.data + stream.count, copy->data);
        copy->count = stream.count;
    }
    return copy;
}

tmrender::StreamRef<tmrender::SColorStream> customColorStream(const tmrender::SColorStream& colors,
                                                              const boost::optional<tmmath::CPremultipliedColor>& customColor)
{
    tmrender::StreamRef<tmrender::SColorStream> out(new tmrender::SColorStream());
    if (customColor)
        tintColors(*out, colors, *customColor);
    else
        setColorValues(*out, colorValues(colors));
    return out;
}

tmrender::StreamRef<tmrender::SColorStream> customColorStream(const tmrender::SColorStream& colors, std::uint32_t index,
                                                              const boost::optional<tmmath::CPremultipliedColor>& customColor)
{
    tmrender::StreamRef<tmrender::SColorStream> out(new tmrender::SColorStream());
    if (customColor)
        recolorColors(*out, colors, index, *customColor);
    else
        setColorValues(*out, colorValues(colors));
    return out;
}

namespace {

std::uint32_t luminance_of(std::uint32_t straight)
{
    return 19933u * ((straight >> 16) & 0xFF) + 40870u * ((straight >> 8) & 0xFF) + 4732u * (straight & 0xFF);
}

std::uint32_t with_alpha_premultiplied(std::uint32_t straightRgb, std::uint32_t premultipliedSource)
{
    return tmmath::premultiplyColor((premultipliedSource & 0xFF000000u) | (straightRgb & 0xFFFFFFu)).value;
}

} // namespace

void tintColors(tmrender::SColorStream& destination, const tmrender::SColorStream& source, CPremultipliedColor colour)
{
    const std::uint32_t straight = CNonPremultipliedColor::fromPremultiplied(colour).value;
    std::vector<std::uint32_t> values = colorValues(source);
    for (std::uint32_t& entry : values)
        entry = with_alpha_premultiplied(straight, entry);
    setColorValues(destination, values);
}

void recolorColors(tmrender::SColorStream& destination, const tmrender::SColorStream& source, std::uint32_t index,
                   CPremultipliedColor colour)
{
    if (index >= source.count || !source.data)
        throw std::out_of_range("recolorColors: colour index " + std::to_string(index) + " outside a stream of " +
                                std::to_string(source.count) + " colours");
    const std::uint32_t custom = CNonPremultipliedColor::fromPremultiplied(colour).value;
    const std::uint32_t baseLuminance =
        luminance_of(CNonPremultipliedColor::fromPremultiplied(CPremultipliedColor{source.data[index]}).value);
    std::vector<std::uint32_t> values = colorValues(source);
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        std::uint32_t rgb = custom & 0xFFFFFFu;
        if (i != index && baseLuminance != 0) {
            const std::uint64_t own =
                luminance_of(CNonPremultipliedColor::fromPremultiplied(CPremultipliedColor{values[i]}).value);
            rgb = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint64_t scaled = ((custom >> shift) & 0xFF) * own / baseLuminance;
                rgb |= std::uint32_t(std::min<std::uint64_t>(scaled, 255)) << shift;
            }
        }
        values[i] = with_alpha_premultiplied(rgb, values[i]);
    }
    setColorValues(destination, values);
}

} // namespace tme
