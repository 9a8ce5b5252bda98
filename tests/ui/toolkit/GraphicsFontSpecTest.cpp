#include "system/registry/ComponentRegistry.h"
#include "ui/system/FontManager.h"
#include "ui/toolkit/look/GraphicsFontSpec.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <gtest/gtest.h>

namespace {

int g_reads = 0;

System::FontManager::StyleReader CountingStyle(const QString&)
{
    ++g_reads;
    return [](const QString& key, const QVariant& def) {
        return key == QLatin1String("sizePx") ? QVariant(20) : def;
    };
}

TEST(GraphicsFontSpec, ReadsEachStyleOnce)
{
    System::FontManager::SetStyleSource(&CountingStyle);
    auto* manager = new System::FontManager(QStringLiteral("/nonexistent"));
    const auto holder = System::MakeComponentHolder(manager);
    g_reads = 0;

    const GraphicsFontSpec first("fonts/Default");
    const GraphicsFontSpec second("fonts/Default");
    EXPECT_EQ(g_reads, 1);
    EXPECT_EQ(second.Font().pixelSize(), 20);
    EXPECT_EQ(second.StyleName(), QString("fonts/Default"));
    System::FontManager::SetStyleSource(nullptr);
}

TEST(GraphicsFontSpec, WithoutManagerCarriesTheNameOnly)
{
    const GraphicsFontSpec spec("fonts/Any");
    EXPECT_FALSE(spec.IsNull());
    EXPECT_EQ(spec.StyleName(), QString("fonts/Any"));
    EXPECT_TRUE(GraphicsFontSpec().IsNull());
}

TEST(GraphicsFontSpec, CopiesShareUntilChanged)
{
    GraphicsFontSpec a = GraphicsFontSpec::Named("x");
    a.SetPixelSize(10);
    GraphicsFontSpec b = a;
    b.SetPixelSize(12);
    b.SetShadow(QPointF(1, 1), Qt::black, Qt::gray);
    EXPECT_EQ(a.Font().pixelSize(), 10);
    EXPECT_FALSE(a.HasShadow());
    EXPECT_EQ(b.Font().pixelSize(), 12);
}

TEST(GraphicsFontSpec, OneStyleSharesOneFontUntilAHolderChangesIt)
{
    System::FontManager::SetStyleSource(&CountingStyle);
    const auto holder = System::MakeComponentHolder(new System::FontManager(QStringLiteral("/nonexistent")));
    const GraphicsFontSpec first("fonts/Shared");
    GraphicsFontSpec second("fonts/Shared");
    EXPECT_EQ(&first.Font(), &second.Font());
    EXPECT_EQ(&first.FontMetrics(), &second.FontMetrics());

    second.SetColor(Qt::red);
    EXPECT_NE(first.Color(), QColor(Qt::red));
    EXPECT_NE(GraphicsFontSpec("fonts/Shared").Color(), QColor(Qt::red)) << "the registered style is untouched";
    EXPECT_EQ(second.Color(), QColor(Qt::red));

    second.SetFamily(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(second.Font().family(), QStringLiteral("DejaVu Serif")) << "the font is built again";
    EXPECT_NE(first.Font().family(), QStringLiteral("DejaVu Serif"));
    System::FontManager::SetStyleSource(nullptr);
}

TEST(GraphicsFontSpec, WithoutDataReadsAsTheDefaultStyle)
{
    GraphicsFontSpec spec;
    EXPECT_TRUE(spec.IsNull());
    EXPECT_EQ(spec.StyleName(), QStringLiteral("fonts/Default")) << "even without a font manager";
    EXPECT_FALSE(spec.IsNull());
    EXPECT_EQ(spec.Color(), QColor(Qt::black));
    EXPECT_FALSE(spec.HasShadow());
}

TEST(GraphicsFontSpec, SizesAndOpacity)
{
    GraphicsFontSpec spec = GraphicsFontSpec::Named(QStringLiteral("fonts/Sizes"));
    spec.SetPixelSize(20);
    spec.SetPointSize(12);
    EXPECT_EQ(spec.PixelSize(), -1);
    EXPECT_EQ(spec.Font().pointSize(), 12);
    spec.SetPixelSize(14);
    EXPECT_EQ(spec.PointSize(), -1);
    EXPECT_EQ(spec.Font().pixelSize(), 14);

    spec.SetShadow(QPointF(1, 1), QColor(0, 0, 0, 200), Qt::gray);
    spec.SetOpacity(0.5);
    EXPECT_NEAR(spec.Color().alphaF(), 0.5, 0.01);
    EXPECT_NEAR(spec.ColorDisabled().alphaF(), 0.5, 0.01);
    EXPECT_EQ(spec.ShadowColor().alpha(), 200);
}

TEST(GraphicsFontSpec, DrawingShadowFirstInTheStateColours)
{
    GraphicsFontSpec spec = GraphicsFontSpec::Named(QStringLiteral("fonts/Draw"));
    spec.SetFamily(QStringLiteral("DejaVu Sans"));
    spec.SetPixelSize(30);
    spec.SetColor(Qt::black);
    spec.SetColorDisabled(Qt::blue);
    spec.SetShadow(QPointF(10, 0), Qt::yellow, Qt::red);

    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont before = painter.font();
    spec.DrawText(&painter, QRectF(0, 0, 40, 40), Qt::AlignLeft | Qt::AlignTop, QString());
    spec.DrawStaticText(&painter, QPointF(), 0, QStaticText());
    EXPECT_EQ(painter.font(), before) << "an empty text leaves the painter alone";

    spec.DrawText(&painter, QRectF(0, 0, 40, 40), Qt::AlignLeft | Qt::AlignTop | GraphicsFontSpec::TextFlagDisabled,
                  QStringLiteral("\u2588"));
    painter.end();
    // a full block in the disabled colour over its shadow, 10 to the right, in the disabled shadow colour
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 20), QColor(Qt::blue)) << "the text is drawn over the shadow";
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::white));
}

} // namespace
