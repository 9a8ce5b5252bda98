// Map labels drawn in software, compared with reviewed pictures in golden/<case>/expected.png
// (QZ_UPDATE_GOLDEN=1 rewrites them).
#include "MapLabelTestSupport.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tools/bitmap_font_builder/bitmap_font_builder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace maplabeltest;

// DejaVu Sans at 14 dots and its halo: the same glyphs grown by one texel each way.
struct BuiltFonts
{
    BuiltFonts()
    {
        bitmap_font_builder::options what;
        what.pixelSize = 14;
        const bitmap_font_builder::bitmap_font built = bitmap_font_builder::build(what, "labels.tga");
        const tmmath::vector2i size{built.width, built.height};
        text = TInterface<ISurface>(new CSysMemSurface(SF_A8, size, built.sheet.data(), 0u));
        std::vector<std::uint8_t> grown(built.sheet.size(), 0);
        for (int y = 0; y < built.height; ++y)
            for (int x = 0; x < built.width; ++x) {
                std::uint8_t most = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < built.width && sy < built.height)
                            most = std::max(most, built.sheet[std::size_t(sy * built.width + sx)]);
                    }
                grown[std::size_t(y * built.width + x)] = most;
            }
        halo = TInterface<ISurface>(new CSysMemSurface(SF_A8, size, grown.data(), 0u));
        tme::tml::CMemoryFile file(built.descriptor.data(), std::int32_t(built.descriptor.size()), "labels.xml");
        textFont.reset(new CTextureFont(&file, text.get()));
        tme::tml::CMemoryFile haloFile(built.descriptor.data(), std::int32_t(built.descriptor.size()), "labels.xml");
        haloFont.reset(new CTextureFont(&haloFile, halo.get()));
    }
    TInterface<ISurface> text, halo;
    std::unique_ptr<CTextureFont> textFont, haloFont;
};

const BuiltFonts& fonts()
{
    static const BuiltFonts built;
    return built;
}

struct PictureCase
{
    const char* name;
    std::wstring text;
    std::vector<float> points; // x, y, z
    bool halo;
    float offset;
};

TEST(MapLabelPictureTest, LabelsDrawnInSoftware)
{
    const PictureCase cases[] = {
        {"curve", L"Kirova Street", {15, 20, 0, 55, 55, 0, 105, 70, 0, 150, 58, 0, 190, 25, 0}, false, 6.0f},
        {"reversed", L"Lenina", {175, 35, 0, 25, 65, 0}, false, 20.0f},
        {"halo", L"Halo Avenue", {20, 40, 0, 180, 55, 0}, true, 10.0f},
        {"point_lines", L"Central\nPark\nGate 3", {100, 50, 0}, true, 0.0f},
        {"clipped", L"Long Edge Embankment", {-40, 12, 0, 240, 92, 0}, true, 0.0f},
    };
    for (const PictureCase& c : cases) {
        MapLabelScene s;
        SLabelMaterialStyle style;
        style.font = fonts().textFont.get();
        style.haloFont = c.halo ? fonts().haloFont.get() : nullptr;
        style.size = 1.0f;
        style.colors = new SColorStream({0xFFFFFFFFu, 0xE0101820u});
        s.material.node->setup(style);
        s.material.node->horizontalAlignment = 1;
        // The scene rectangle (0, 0)-(200, 100), y up, onto the whole frame.
        CBRFrameBufferARGB frame(200, 100);
        frame.clearColour(0xFF4A6070u);
        tmmath::matrix4r projection = tmmath::IdentityMatrix;
        projection[0] = 1.0f / 100.0f;
        projection[12] = -1.0f;
        projection[5] = -1.0f / 50.0f;
        projection[13] = 1.0f;
        CBRRenderContext context(false);
        context.beginFrame(&frame, projection, tmmath::IdentityMatrix, 0);

        const auto stream = s.points(c.points);
        CMapLabelObject label(SLabelObjectArgs(&s.material, c.text, stream.get(), stream->count > 1 ? 1 : 0, 3, 1, 5));
        ASSERT_NE(label.prepareLabel(s.context, {1, 1}), nullptr) << c.name;
        label.showAt(0, c.offset);
        label.prepareRenderNode(s.context);
        label.submitRenderNode(s.context);
        s.material.node->drawSoftware(context);
        s.material.node->clear();

        const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/labels/golden/") + c.name;
        const QString message =
            rendertest::compareImageFile(rendertest::planeImage(frame), folder + "/expected.png",
                                         QCoreApplication::applicationDirPath() + "/map_labels/" + c.name);
        EXPECT_TRUE(message.isEmpty()) << c.name << ": " << message.toStdString();
    }
}

} // namespace
