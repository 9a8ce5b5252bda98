#include "engine/data/ScreenTransformCache.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using namespace tme::tmrender;

// A scene whose viewport shows a visible area the test sets.
class FixedView : public ISceneContext, public CSceneViewPort
{
public:
    FixedView() : CSceneViewPort(655360.0f, 96.0f) {}
    ISceneViewPort* getViewPort() const override { return const_cast<FixedView*>(this); }
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& getVisibleArea() const override { return area; }

    tmmath::trapezium<tmmath::hardfloat::real32_t> area = tmmath::make_trapezium({0, 0}, {10, 0}, {-5, 20}, {15, 20});
};

TEST(ScreenTransformCacheTest, OnlyAMoveOfTheCornersCountsAsAChange)
{
    FixedView view;
    SRenderTreeContext context;
    context.sceneContext = &view;
    ScreenTransformCache cache;

    EXPECT_TRUE(cache.update(context)) << "a fresh cache has seen nothing";
    EXPECT_FALSE(cache.update(context));
    view.area.bounds.maxX += 100;
    EXPECT_FALSE(cache.update(context)) << "the bounding rectangle alone is not compared";
    for (int value = 0; value < 8; ++value) {
        FixedView moved;
        float* corners = &moved.area.corners[0].x;
        corners[value] += 0.5f;
        SRenderTreeContext other;
        other.sceneContext = &moved;
        EXPECT_TRUE(cache.update(other)) << "corner value " << value;
        EXPECT_TRUE(cache.update(context));
    }
}

TEST(ScreenTransformCacheTest, AContextWithoutViewportIsAnError)
{
    ScreenTransformCache cache;
    SRenderTreeContext context;
    EXPECT_THROW(cache.update(context), std::runtime_error);
}

std::uint32_t pixel_at(CSysMemSurface& surface, std::size_t index)
{
    std::uint32_t pixel;
    std::memcpy(&pixel, static_cast<std::uint8_t*>(surface.lock()) + 4 * index, 4);
    return pixel;
}

TEST(PremultiplyAlphaTest, ColourChannelsAreScaledByAlpha)
{
    const struct
    {
        std::uint32_t before, after;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFEFEFE}, // opaque: c × 255 >> 8
        {0x00FFFFFF, 0x00000000}, // transparent
        {0x80FF8040, 0x807F4020}, {0xFF000000, 0xFF000000}, {0x01FFFFFF, 0x01000000}, {0xFE102030, 0xFE0F1F2F},
    };
    const std::uint32_t count = sizeof cases / sizeof cases[0];
    CSysMemSurface surface(SF_ARGB8888, {2, int(count / 2)}, 0u); // two pixels per row
    for (std::uint32_t i = 0; i < count; ++i)
        std::memcpy(static_cast<std::uint8_t*>(surface.lock()) + 4 * i, &cases[i].before, 4);
    surface.premultiplyAlpha();
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(pixel_at(surface, i), cases[i].after) << std::hex << cases[i].before;
}

TEST(PremultiplyAlphaTest, SurfacesWithoutThirtyTwoBitPixelsAreLeftAlone)
{
    CSysMemSurface narrow(SF_16BIT_4, {3, 2}, 0u); // two bytes per pixel
    std::memset(narrow.lock(), 0x7F, 12);
    narrow.premultiplyAlpha();
    const std::vector<std::uint8_t> expected(12, 0x7F);
    EXPECT_EQ(std::vector<std::uint8_t>(static_cast<std::uint8_t*>(narrow.lock()),
                                        static_cast<std::uint8_t*>(narrow.lock()) + 12),
              expected);
    CSysMemSurface empty(SF_ARGB8888, {0, 0}, 0u);
    empty.premultiplyAlpha();
}

} // namespace
