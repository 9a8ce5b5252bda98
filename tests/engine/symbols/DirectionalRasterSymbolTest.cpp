#include "engine/scene/CSysMemSurface.h"
#include "engine/style/RasterItems.h"
#include "engine/symbols/DirectionalRasterSymbol.h"
#include "engine/symbols/RasterRotation.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using tme::RotatedRaster;
using tme::SourceRaster;
using tme::tmrender::CustomColor;
using tme::tmrender::ISurface;
using Proxy = boost::shared_ptr<tme::SurfaceProxy>;
using Image = tme::TInterface<ISurface>;

// A surface of the format whose rows hold `bytes` (row after row, packed).
Image surfaceOf(unsigned format, int width, int height, const std::vector<std::uint8_t>& bytes = {})
{
    Image image(new tme::tmrender::CSysMemSurface(format, {width, height}, 0u));
    if (image->lock() && !bytes.empty())
        std::memcpy(image->lock(), bytes.data(), std::min<std::size_t>(bytes.size(), image->getSizeInBytes()));
    return image;
}

Image wordSurface(int width, int height, const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes(words.size() * 4);
    if (!words.empty())
        std::memcpy(bytes.data(), words.data(), bytes.size());
    return surfaceOf(tme::tmrender::SF_ARGB8888, width, height, bytes);
}

Image opaqueSurface(int width, int height)
{
    return wordSurface(width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0xFFFFFFFFu));
}

std::uint32_t wordAt(const Image& image, int x, int y)
{
    std::uint32_t word;
    std::memcpy(&word, static_cast<std::uint8_t*>(image->lock()) + y * image->getPitch() + x * 4, 4);
    return word;
}

// True when every channel of a and b differs by at most `steps`.
bool nearlyEqual(std::uint32_t a, std::uint32_t b, int steps = 1)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

TEST(RasterRotation, SizeAndHotSpotFollowTheTurn)
{
    const struct
    {
        int width, height;
        float hotX, hotY, degrees;
        int expectedWidth, expectedHeight;
        float expectedHotX, expectedHotY;
    } cases[] = {
        {20, 10, 0.5f, 1.0f, 0.0f, 20, 10, 0.5f, 1.0f},
        {20, 10, 0.5f, 1.0f, 90.0f, 10, 20, 1.0f, 0.5f},
        {20, 10, 0.5f, 1.0f, 180.0f, 20, 10, 0.5f, 0.0f},
        {20, 10, 0.25f, 0.0f, 270.0f, 10, 20, 1.0f, 0.25f},
        {9, 9, 0.5f, 0.5f, 45.0f, 13, 13, 0.5f, 0.5f},
        {3, 2, 0.0f, 0.0f, 11.25f, 5, 4, 0.0f, 0.0f},
        {0, 0, 0.5f, 0.5f, 33.75f, 0, 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.degrees));
        const RotatedRaster turned = tme::rotateRaster(SourceRaster(opaqueSurface(c.width, c.height), c.hotX, c.hotY),
                                                       c.degrees);
        ASSERT_NE(turned.surface, nullptr);
        EXPECT_EQ(turned.surface->getFormat(), unsigned(tme::tmrender::SF_ARGB8888));
        EXPECT_EQ(turned.surface->getSize(), (tmmath::vector2i{c.expectedWidth, c.expectedHeight}));
        if (c.width == 3)
            continue; // the hot spot of a small turn lies between pixels; only the size is checked
        EXPECT_NEAR(turned.hotSpotX, c.expectedHotX, 1e-5f);
        EXPECT_NEAR(turned.hotSpotY, c.expectedHotY, 1e-5f);
    }
}

TEST(RasterRotation, QuarterTurnsMovePixelsAndEdgesFade)
{
    // 4 × 2: a b c d / e f g h. A quarter turn takes the right column to the top row. The sine
    // and cosine of a float quarter or half turn are a hair off 0, so a sample may land just
    // before a pixel centre and weigh the previous pixel by 1/256 on each axis: one step per axis.
    const std::vector<std::uint32_t> pixels{0xFF0000FFu, 0x80400000u, 0xFF00FF00u, 0x40102030u,
                                            0xFFFFFFFFu, 0x00000000u, 0x7F7F7F7Fu, 0xFF804020u};
    const SourceRaster source(wordSurface(4, 2, pixels), 0.5f, 0.5f);
    for (float degrees : {0.0f, 90.0f, 180.0f}) {
        const RotatedRaster turned = tme::rotateRaster(source, degrees);
        const bool quarter = degrees == 90.0f;
        ASSERT_EQ(turned.surface->getSize(), quarter ? (tmmath::vector2i{2, 4}) : (tmmath::vector2i{4, 2}));
        for (int y = 0; y < turned.surface->getSize().y; ++y)
            for (int x = 0; x < turned.surface->getSize().x; ++x) {
                const int from = quarter ? x * 4 + (3 - y) : degrees == 0.0f ? y * 4 + x : (1 - y) * 4 + (3 - x);
                EXPECT_TRUE(nearlyEqual(wordAt(turned.surface, x, y), pixels[from], degrees == 0.0f ? 0 : 2))
                    << degrees << " degrees at " << x << "," << y << ": " << std::hex << wordAt(turned.surface, x, y);
            }
    }

    // A diagonal turn of an opaque square: transparent corners, opaque centre, fading rim.
    const RotatedRaster diagonal = tme::rotateRaster(SourceRaster(opaqueSurface(9, 9), 0.5f, 0.5f), 45.0f);
    EXPECT_EQ(wordAt(diagonal.surface, 0, 0), 0u);
    EXPECT_EQ(wordAt(diagonal.surface, 12, 12), 0u);
    EXPECT_TRUE(nearlyEqual(wordAt(diagonal.surface, 6, 6), 0xFFFFFFFFu));
    const std::uint32_t rimAlpha = wordAt(diagonal.surface, 6, 0) >> 24;
    EXPECT_GT(rimAlpha, 0u);
    EXPECT_LT(rimAlpha, 0xFFu);
}

TEST(RasterRotation, EveryPixelSamplesTheSourceAtItsTurnedCentre)
{
    // Wide enough for runs of whole blocks inside the image and ragged edges at every angle.
    std::vector<std::uint32_t> pixels(37 * 23);
    std::uint32_t seed = 12345;
    for (auto& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t alpha = seed >> 24;
        pixel = (alpha << 24) | ((((seed >> 16) & 0xFF) * alpha / 255) << 16) | ((((seed >> 8) & 0xFF) * alpha / 255) << 8) |
                ((seed & 0xFF) * alpha / 255);
    }
    const SourceRaster source(wordSurface(37, 23, pixels), 0.5f, 0.5f);
    for (float degrees : {11.25f, 33.75f, 123.75f, 200.0f, 348.75f}) {
        const RotatedRaster turned = tme::rotateRaster(source, degrees);
        const float s = std::sin(degrees * 0.017453294f), c = std::cos(degrees * 0.017453294f);
        const int width = turned.surface->getSize().x, height = turned.surface->getSize().y;
        int mismatches = 0;
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const float dx = i + 0.5f - width / 2.0f, dy = j + 0.5f - height / 2.0f;
                const std::uint32_t expected = source.sampleBilinear(37 / 2.0f + c * dx - s * dy, 23 / 2.0f + s * dx + c * dy);
                if (!nearlyEqual(wordAt(turned.surface, i, j), expected))
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << degrees << " degrees";
    }
}

TEST(RasterRotation, SamplesBlendTwoChannelsAtATime)
{
    const SourceRaster source(wordSurface(2, 1, {0xFF000000u, 0x00FF80FFu}), 0.0f, 0.0f);
    EXPECT_EQ(source.pixelAt(-1, 0), 0u);
    EXPECT_EQ(source.pixelAt(2, 0), 0u);
    EXPECT_EQ(source.pixelAt(0, 1), 0u);
    EXPECT_EQ(source.pixelAt(1, 0), 0x00FF80FFu);
    // Half way between the two pixels of the row: every channel at its mean (rounded down).
    EXPECT_EQ(source.sampleBilinear(1.0f, 0.5f), 0x7F7F407Fu);
    // A quarter of a pixel above the row: three quarters of the row, one quarter transparent.
    EXPECT_EQ(source.sampleBilinear(0.5f, 0.75f), 0xBF000000u);
}

TEST(RasterRotation, NarrowPixelFormatsAreWidenedFirst)
{
    const struct
    {
        unsigned format;
        std::vector<std::uint8_t> bytes;
        std::uint32_t expected;
    } cases[] = {
        {tme::tmrender::SF_RGB888, {0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30}, 0xFF102030u},
        {tme::tmrender::SF_A8, {0x80, 0x80, 0x80}, 0x80808080u},
        {tme::tmrender::SF_L8, {0x40, 0x40, 0x40}, 0xFF404040u},
        {tme::tmrender::SF_16BIT_4, std::vector<std::uint8_t>(6, 0xFF), 0u},
    };
    for (const auto& c : cases) {
        const SourceRaster source(surfaceOf(c.format, 3, 1, c.bytes), 0.5f, 0.5f);
        const RotatedRaster turned = tme::rotateRaster(source, 0.0f);
        EXPECT_TRUE(nearlyEqual(wordAt(turned.surface, 1, 0), c.expected))
            << "format " << c.format << ": " << std::hex << wordAt(turned.surface, 1, 0);
    }
    const RotatedRaster none = tme::rotateRaster(SourceRaster(nullptr, 0.5f, 0.5f), 90.0f);
    EXPECT_EQ(none.surface->getSize(), (tmmath::vector2i{0, 0}));
}

// Makers that record the directional icon nodes they are asked for.
class DirectionalRasterMakers : public SymbolTest::RecordingSymbolMakers
{
public:
    class Node : public tme::tmrender::ISceneNode
    {
    public:
        explicit Node(const tme::DirectionalRasterNodeSetup& made) : setup(made) {}
        tme::DirectionalRasterNodeSetup setup;
    };
    tme::tmrender::SceneNodePtr makeDirectionalRasterNode(const tme::DirectionalRasterNodeSetup& setup) override
    {
        return tme::tmrender::SceneNodePtr(new Node(setup));
    }
};

class DirectionalRasterSymbolTest : public ::testing::Test
{
protected:
    DirectionalRasterSymbolTest() : makers(boost::make_shared<DirectionalRasterMakers>())
    {
        tme::installSymbolMakers(makers);
        images = {boost::make_shared<tme::SurfaceProxy>(opaqueSurface(20, 10), 0.5f, 1.0f),
                  boost::make_shared<tme::SurfaceProxy>(opaqueSurface(3, 2), 0.0f, 0.0f),
                  boost::make_shared<tme::SurfaceProxy>(opaqueSurface(9, 9), 0.5f, 0.5f)};
        rasters["arrows"] = boost::make_shared<MapSymbol::RasterSetWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(images);
        rasters["arrow"] = boost::make_shared<MapSymbol::RasterWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(images[0]);
    }
    ~DirectionalRasterSymbolTest() override { tme::installSymbolMakers(nullptr); }

    std::string failure(const std::map<std::string, std::string>& attributes)
    {
        try {
            tme::DirectionalRasterSymbol(element("directional_raster", attributes), &rasters);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    boost::shared_ptr<DirectionalRasterMakers> makers;
    std::vector<Proxy> images;
    tme::RastersTable rasters;
};

TEST_F(DirectionalRasterSymbolTest, FailuresInReadingOrder)
{
    const std::string format = "Attribute value format error.";
    const struct
    {
        std::map<std::string, std::string> attributes;
        std::string expected;
    } cases[] = {
        {{{"raster_ref", "arrow"}}, "Missed mandatory attribute with name :width_screen_lmu"},
        {{{"width_screen_lmu", "2.5"}, {"raster_ref", "arrow"}}, format},
        {{{"width_screen_lmu", "24"}, {"reference_scale", "x"}}, format},
        {{{"width_screen_lmu", "24"}, {"rotation_atlas_size", "0"}}, "Missed mandatory attribute with name :raster_ref"},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "none"}, {"rotation_atlas_size", "-4"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "none"}}, "Reference 'raster_ref=\"none\"' to unexisting item."},
        // No copies, a count that is negative as a signed number, or one far beyond any use.
        {{{"width_screen_lmu", "24"}, {"raster_ref", "none"}, {"rotation_atlas_size", "0"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "0"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "2147483648"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "#FFFFFFFF"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "100000"}}, format},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "360"}}, "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.attributes), c.expected);
}

TEST_F(DirectionalRasterSymbolTest, EveryImageIsTurnedIntoEqualSteps)
{
    tme::DirectionalRasterSymbol symbol(
        element("directional_raster", {{"width_screen_lmu", "32"}, {"reference_scale", "5000"}, {"raster_ref", "arrows"}}),
        &rasters);
    EXPECT_EQ(symbol.screenWidth, 32.0f);
    EXPECT_EQ(symbol.referenceScale, 5000.0f);
    ASSERT_EQ(symbol.rotationSets.size(), 3u);
    for (const auto& set : symbol.rotationSets)
        EXPECT_EQ(set.size(), 32u);
    // Copy 0 is the source's size and hot spot; copy 8 is a quarter turn, copy 16 a half turn.
    const auto& wide = symbol.rotationSets[0];
    EXPECT_EQ(wide[0].surface->getSize(), (tmmath::vector2i{20, 10}));
    EXPECT_EQ(wide[0].hotSpotX, 0.5f);
    EXPECT_EQ(wide[0].hotSpotY, 1.0f);
    EXPECT_EQ(wide[8].surface->getSize(), (tmmath::vector2i{10, 20}));
    EXPECT_NEAR(wide[8].hotSpotX, 1.0f, 1e-5f);
    EXPECT_NEAR(wide[16].hotSpotY, 0.0f, 1e-5f);
    EXPECT_EQ(symbol.rotationSets[1][0].surface->getSize(), (tmmath::vector2i{3, 2}));
    EXPECT_EQ(symbol.rotationSets[2][4].surface->getSize(), (tmmath::vector2i{13, 13}));

    tme::DirectionalRasterSymbol four(
        element("directional_raster", {{"width_screen_lmu", "8"}, {"raster_ref", "arrow"}, {"rotation_atlas_size", "4"}}),
        &rasters);
    EXPECT_EQ(four.referenceScale, 0.0f);
    ASSERT_EQ(four.rotationSets.size(), 1u);
    ASSERT_EQ(four.rotationSets[0].size(), 4u);
    EXPECT_EQ(four.rotationSets[0][1].surface->getSize(), (tmmath::vector2i{10, 20}));
    EXPECT_EQ(four.rotationSets[0][2].surface->getSize(), (tmmath::vector2i{20, 10}));
}

TEST_F(DirectionalRasterSymbolTest, NodesShareTheTurnedImagesAndIgnoreColours)
{
    tme::DirectionalRasterSymbol symbol(
        element("directional_raster", {{"width_screen_lmu", "16"}, {"raster_ref", "arrows"}, {"rotation_atlas_size", "2"}},
                {element("animation", {{"time", "10"}})}),
        &rasters);
    const auto plain = symbol.createSceneNode(CustomColor());
    const auto tinted = symbol.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFFFF0000u}));
    for (const auto& made : {plain, tinted}) {
        const auto* node = dynamic_cast<DirectionalRasterMakers::Node*>(made.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->setup.screenWidth, 16.0f);
        EXPECT_EQ(node->setup.referenceScale, 0.0f);
        ASSERT_EQ(node->setup.rotationSets.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(node->setup.rotationSets[i].size(), 2u);
            for (std::size_t l = 0; l < 2; ++l)
                EXPECT_EQ(node->setup.rotationSets[i][l].surface, symbol.rotationSets[i][l].surface);
        }
    }
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down}) {
        EXPECT_EQ(symbol.getSkinAnimator(type, CustomColor()), nullptr);
        EXPECT_EQ(symbol.getMorphAnimator(type), nullptr);
    }
}

} // namespace
