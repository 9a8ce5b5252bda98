#include "system/registry/ComponentRegistry.h"
#include "ui/system/FontManager.h"
#include "ui/toolkit/look/GraphicsFontSpec.h"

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
    b.SetTextShadow(QPoint(1, 1), Qt::black, Qt::gray);
    EXPECT_EQ(a.Font().pixelSize(), 10);
    EXPECT_FALSE(a.HasTextShadow());
    EXPECT_EQ(b.Font().pixelSize(), 12);
}

} // namespace
