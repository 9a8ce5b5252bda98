#pragma once

#include "engine/scene/ISurface.h"
#include "engine/data/SharedStream.h"
#include "engine/scene/SColorStream.h"

#include <boost/optional.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace tmmath {

// Premultiplies a straight 0xAARRGGBB colour: with f = a + 1 for a >= 128 and f = a below, each
// channel becomes (c * f + 127) >> 8; alpha stays. Opaque colours are unchanged.
CPremultipliedColor premultiplyColor(std::uint32_t straight);

// A 0xAARRGGBB colour with straight (not premultiplied) channels.
struct CNonPremultipliedColor
{
    std::uint32_t value = 0;

    CNonPremultipliedColor() = default;
    explicit CNonPremultipliedColor(std::uint32_t straight) : value(straight) {}

    // Recovers the straight channels: (c * reciprocal_table_[a]) >> 16 per channel, never above
    // 255; alpha 0 gives 0 in every channel.
    static CNonPremultipliedColor fromPremultiplied(CPremultipliedColor colour);

    // Entry a is floor(2^24 / f(a)) with f as for premultiplying; entry 0 is 0.
    static const std::array<std::uint32_t, 256> reciprocal_table_;
};

} // namespace tmmath

namespace tme {

// The stream's entries as a list; an empty stream gives an empty list.
std::vector<std::uint32_t> colorValues(const tmrender::SColorStream& stream);
// Replaces the stream's entries with `values` (the old array is freed).
void setColorValues(tmrender::SColorStream& stream, const std::vector<std::uint32_t>& values);
// A new stream (no reference taken yet) holding a copy of `stream`'s entries.
tmrender::SColorStream* copyColorStream(const tmrender::SColorStream& stream);

// A new stream for one object's node: `colors` tinted with the custom colour when one is given
// (tintColors), else a plain copy.
tmrender::StreamRef<tmrender::SColorStream> customColorStream(const tmrender::SColorStream& colors,
                                                              const boost::optional<tmmath::CPremultipliedColor>& customColor);
// The same, recoloured around the entry `index` (recolorColors) when a custom colour is given.
tmrender::StreamRef<tmrender::SColorStream> customColorStream(const tmrender::SColorStream& colors, std::uint32_t index,
                                                              const boost::optional<tmmath::CPremultipliedColor>& customColor);

// `destination` becomes one entry per entry of `source`: the straight channels of `colour` at
// that entry's own alpha, premultiplied. The colour's own alpha is not used.
void tintColors(tmrender::SColorStream& destination, const tmrender::SColorStream& source,
                tmmath::CPremultipliedColor colour);

// `destination` becomes one entry per entry of `source`, recoloured around the entry `index`:
// that entry takes the straight channels of `colour`, every other entry the custom channels
// scaled by its luminance over the base entry's (capped at 255), each at its own alpha.
// Throws std::out_of_range when `index` addresses no entry of `source`; `destination` is then
// unchanged.
void recolorColors(tmrender::SColorStream& destination, const tmrender::SColorStream& source, std::uint32_t index,
                   tmmath::CPremultipliedColor colour);

} // namespace tme
