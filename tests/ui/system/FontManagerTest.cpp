#include "ui/system/FontManager.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <QFontInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

using System::FontManager;

// The theme the font manager sees in these tests: style name -> key -> value.
std::map<QString, std::map<QString, QVariant>> g_theme;
int g_reads = 0;

FontManager::StyleReader TestStyle(const QString& name)
{
    ++g_reads;
    const auto style = g_theme.find(name);
    if (style == g_theme.end())
        return {};
    const std::map<QString, QVariant> values = style->second;
    return [values](const QString& key, const QVariant& def) {
        const auto it = values.find(key);
        return it == values.end() ? def : it->second;
    };
}

class FontManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_theme.clear();
        g_reads = 0;
        FontManager::SetStyleSource(&TestStyle);
    }
    void TearDown() override { FontManager::SetStyleSource(nullptr); }

    GraphicsFontSpec Load(const QString& name)
    {
        GraphicsFontSpec spec = GraphicsFontSpec::Named(name);
        manager_.LoadFontSpec(name, spec);
        return spec;
    }

    FontManager manager_;
};

TEST_F(FontManagerTest, SizesColoursAndShadow)
{
    g_theme["fonts/Px"] = {{"family", "DejaVu Sans"}, {"sizePx", 24.0f}, {"sizePt", 10},
                           {"weight", 75}, {"underline", true}, {"color", QColor(Qt::red)}};
    g_theme["fonts/Pt"] = {{"sizePx", 0}, {"sizePt", 10}, {"color", "#00ff00"},
                           {"colorDisabled", QColor(Qt::gray)}, {"stretch", 0}};
    g_theme["fonts/Shadow"] = {{"textShadow", "true"}, {"textShadowDelta", QPoint(1, 2)},
                               {"textShadowColor", QColor(Qt::black)}};

    const GraphicsFontSpec px = Load("fonts/Px");
    EXPECT_EQ(px.Font().pixelSize(), 24);
    EXPECT_EQ(px.Font().family(), QString("DejaVu Sans"));
    EXPECT_EQ(px.Font().weight(), 75);
    EXPECT_TRUE(px.Font().underline());
    EXPECT_EQ(px.ColorDisabled(), QColor(Qt::red));   // falls back to "color"
    EXPECT_FALSE(px.HasShadow());

    const GraphicsFontSpec pt = Load("fonts/Pt");
    EXPECT_EQ(pt.Font().pointSize(), 10);
    EXPECT_EQ(pt.Color(), QColor(Qt::green));
    EXPECT_EQ(pt.ColorDisabled(), QColor(Qt::gray));

    const GraphicsFontSpec shadow = Load("fonts/Shadow");
    EXPECT_TRUE(shadow.HasShadow());
    EXPECT_EQ(shadow.ShadowOffset(), QPointF(1, 2));
    EXPECT_EQ(shadow.ShadowColorDisabled(), QColor(Qt::black));
    EXPECT_FALSE(shadow.Color().isValid());
}

TEST_F(FontManagerTest, NoEntryLeavesTheSpecificationAlone)
{
    FontManager::SetStyleSource(nullptr);
    const GraphicsFontSpec spec = Load("fonts/None");
    EXPECT_EQ(spec.StyleName(), QString("fonts/None"));
    EXPECT_EQ(QFontInfo(spec.Font()).family(), QFontInfo(QFont()).family()) << "the application's default font";
    EXPECT_EQ(spec.Font().styleStrategy(), QFont::PreferAntialias);
}

TEST_F(FontManagerTest, StoresByName)
{
    EXPECT_TRUE(manager_.GetFontSpec("a").IsNull());
    GraphicsFontSpec spec = GraphicsFontSpec::Named("a");
    spec.SetPixelSize(30);
    manager_.SetFontSpec("a", spec);
    spec.SetPixelSize(40);   // the stored copy is not changed
    EXPECT_EQ(manager_.GetFontSpec("a").Font().pixelSize(), 30);
}

TEST(FontFiles, OnlyTrueTypeFilesAreAdded)
{
    const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(source))
        GTEST_SKIP() << "no DejaVu font on this machine";
    QTemporaryDir dir;
    for (const char* name : {"A.TTF", "b.ttf", "c.otf"})
        ASSERT_TRUE(QFile::copy(source, dir.filePath(name)));
    EXPECT_EQ(FontManager::AddFontFiles(dir.path()), 2);
    EXPECT_EQ(FontManager::AddFontFiles(dir.filePath("missing")), 0);
    QFontDatabase::removeAllApplicationFonts();
}

} // namespace
