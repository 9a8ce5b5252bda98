// Runs arbitrary surface operations: two surfaces of any format code (codes of 10 and more
// included) and sizes up to 9 × 9, then copies, blends and stretches between them with any
// positions, rectangles (extreme values included) and tints. Every read and write must stay
// inside the two buffers, which are allocated to their exact size (AddressSanitizer watches).
#include "engine/scene/CSysMemSurface.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace tme::tmrender;

namespace {

class SurfaceInput : public FuzzInput
{
public:
    using FuzzInput::FuzzInput;
    bool done() const { return empty(); }

    // Small values most of the time, any 32-bit value now and then.
    std::int32_t coordinate()
    {
        const auto kind = take<std::uint8_t>();
        if (kind < 200)
            return std::int32_t(take<std::int8_t>() % 12);
        return take<std::int32_t>();
    }
};

// Mostly the ten codes and a few beyond, now and then a code far past them.
unsigned take_format(SurfaceInput& in)
{
    const auto byte = in.take<std::uint8_t>();
    return byte < 240 ? byte % 12u : 0xFFFFFF00u + byte;
}

tme::TInterface<ISurface> makeSurface(SurfaceInput& in)
{
    const auto code = take_format(in);
    const tmmath::vector2i size{in.take<std::uint8_t>() % 10, in.take<std::uint8_t>() % 10};
    tme::TInterface<ISurface> surface(new CSysMemSurface(code, size, 0u));
    auto* bytes = static_cast<std::uint8_t*>(surface->lock());
    for (unsigned i = 0; bytes != nullptr && i < surface->getSizeInBytes(); ++i)
        bytes[i] = in.take<std::uint8_t>();
    return surface;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SurfaceInput in(data, size);
    tme::TInterface<ISurface> surfaces[2] = {makeSurface(in), makeSurface(in)};
    for (int op = 0; op < 16 && !in.done(); ++op) {
        const auto choice = in.take<std::uint8_t>();
        ISurface& from = *surfaces[choice & 1];
        ISurface* to = surfaces[(choice >> 1) & 1].get();
        const tmmath::CPremultipliedColor tint{in.take<std::uint32_t>()};
        const tmmath::CPremultipliedColor* tintOrNull = (choice & 4) ? &tint : nullptr;
        const tmmath::vector2i pos{in.coordinate(), in.coordinate()};
        const tmmath::rect2i rect{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
        const tmmath::rect2i targetRect{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
        switch ((choice >> 3) % 4) {
        case 0:
            from.copyTo(to, pos, rect);
            break;
        case 1:
            from.blendTo(to, pos, rect, tintOrNull);
            break;
        case 2:
            from.stretchBlendTo(to, targetRect, rect, tintOrNull);
            break;
        default:
            from.fill(int(tint.value));
            break;
        }
    }
    return 0;
}
