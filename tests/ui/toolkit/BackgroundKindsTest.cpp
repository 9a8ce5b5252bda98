// The drawn background kinds and picture backgrounds, made by their factories from description
// parameters and painted into images.

#include "core/settings/ConfFormat.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/support/TempHome.h"
#include "tests/support/ui/ThemeSettingsFake.h"
#include "ui/toolkit/look/ImageBackground.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/look/SimpleBackground.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Parameters = QMap<QString, QVariant>;

QImage PaintedBy(const QSharedPointer<GraphicsBackground>& background, const QRectF& rect, QSize size,
                 QPainter::RenderHints hints = {}, QPainter::RenderHints* after = nullptr)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    background->Paint(&painter, rect, 0);
    if (after)
        *after = painter.renderHints();
    return image;
}

QSharedPointer<GraphicsBackground> Made(const char* className, Parameters parameters)
{
    parameters.insert("className", className);
    return BackgroundFactory::Simple().CreateBackground(parameters);
}

bool AllWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
    return true;
}

TEST(SimpleBackground, PenWidthNarrowsTheRectangle)
{
    struct Probe
    {
        QPoint at;
        QColor colour;
    };
    struct Case
    {
        const char* name;
        Parameters parameters;
        std::vector<Probe> probes;   // none: nothing painted
    };
    const QColor red(Qt::red), black(Qt::black), white(Qt::white);
    const Case cases[] = {
        {"no pen style, no brush style", {{"penColor", "black"}, {"brushColor", "red"}}, {}},
        {"solid pen of width 0", {{"penStyle", "SolidLine"}, {"penWidth", 0}, {"penColor", "black"}}, {}},
        {"unknown pen style", {{"penStyle", "Wiggly"}, {"penWidth", 2}, {"penColor", "black"}}, {}},
        {"solid pen of width 1",
         {{"penStyle", "SolidLine"}, {"penWidth", 1}, {"penColor", "black"}},
         {{{99, 20}, black}, {{50, 20}, white}, {{100, 20}, white}, {{50, 39}, black}}},
        {"brush and a pen of width 2",
         {{"penStyle", "SolidLine"}, {"penWidth", 2}, {"penColor", "black"}, {"brushStyle", "SolidPattern"},
          {"brushColor", "red"}},
         {{{50, 20}, red}, {{98, 20}, black}, {{99, 20}, white}, {{50, 38}, black}, {{50, 39}, white}}},
        {"brush, pen width 3 without style",
         {{"penWidth", 3}, {"brushStyle", "SolidPattern"}, {"brushColor", "red"}},
         {{{96, 20}, red}, {{97, 20}, white}, {{50, 36}, red}, {{50, 37}, white}}},
    };
    for (const Case& c : cases) {
        const QImage image = PaintedBy(Made("System::SimpleBackground", c.parameters), QRectF(0, 0, 100, 40), QSize(110, 50));
        if (c.probes.empty())
            EXPECT_TRUE(AllWhite(image)) << c.name;
        for (const Probe& probe : c.probes)
            EXPECT_EQ(image.pixelColor(probe.at), probe.colour) << c.name << " at " << probe.at.x() << "," << probe.at.y();
    }
}

TEST(SimpleBackground, RenderHintsAndOpacity)
{
    const Parameters solid{{"brushStyle", "SolidPattern"}, {"brushColor", "red"}, {"penColor", "black"}};
    auto hinted = solid;
    hinted.insert("renderHints", "Antialiasing");
    QPainter::RenderHints after;
    PaintedBy(Made("System::SimpleBackground", hinted), QRectF(0, 0, 10, 10), QSize(10, 10), {}, &after);
    EXPECT_FALSE(after.testFlag(QPainter::Antialiasing)) << "a hint is only kept, never switched on";
    PaintedBy(Made("System::SimpleBackground", solid), QRectF(0, 0, 10, 10), QSize(10, 10), QPainter::Antialiasing, &after);
    EXPECT_FALSE(after.testFlag(QPainter::Antialiasing)) << "hints not named are switched off";
    auto joined = solid;
    joined.insert("renderHints", "Antialiasing|TextAntialiasing");
    EXPECT_EQ(Made("System::SimpleBackground", joined).staticCast<GraphicsSimpleBackground>()->RenderHints(), 0);

    auto background = Made("System::SimpleBackground", solid).staticCast<GraphicsSimpleBackground>();
    background->SetOpacity(0.5);
    EXPECT_NEAR(background->Opacity(), 0.5, 0.01);
    EXPECT_EQ(background->Brush().color().red(), 255);
    EXPECT_NEAR(background->Pen().color().alphaF(), 0.5, 0.01);
    EXPECT_FALSE(BackgroundFactory::Simple().CreateBackground({{"className", "System::Other"}}));
}

TEST(VerticalLineBackground, RunsThroughTheMiddleOfTheMargins)
{
    const Parameters parameters{{"penStyle", "SolidLine"}, {"penWidth", 1}, {"penColor", "black"},
                                {"renderHints", "Antialiasing"}, {"margins", QVariant::fromValue(QMargins(10, 5, 30, 5))}};
    QPainter::RenderHints after;
    const QImage image = PaintedBy(Made("System::VerticalLineBackground", parameters), QRectF(0, 0, 100, 50),
                                   QSize(100, 50), {}, &after);
    EXPECT_TRUE(after.testFlag(QPainter::Antialiasing)) << "the line draws with exactly its hints";
    EXPECT_NE(image.pixelColor(40, 5), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(40, 44), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 48), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

TEST(BorderedBackground, EdgesCornersAndContent)
{
    const QColor blue(Qt::blue), white(Qt::white);
    struct Case
    {
        const char* name;
        Parameters parameters;
        QRectF rect;
        std::vector<std::pair<QPoint, QColor>> probes;
    };
    const Case cases[] = {
        {"two pixels all round, transparent content",
         {{"borderWidth", 2}, {"borderColor", "blue"}},
         QRectF(0, 0, 10, 10),
         {{{0, 0}, blue}, {{1, 5}, blue}, {{5, 1}, blue}, {{9, 9}, blue}, {{8, 5}, blue}, {{5, 5}, white}, {{2, 2}, white}}},
        {"wide sides widen a narrow rectangle",
         {{"borderWidthLeft", 8}, {"borderWidthRight", 8}, {"borderColor", "blue"}, {"contentColor", "red"}},
         QRectF(0, 0, 10, 10),
         {{{0, 5}, blue}, {{15, 5}, blue}, {{16, 5}, white}}},
        {"no brush on the top edge",
         {{"borderWidth", 2}, {"borderColor", "blue"}, {"borderBrushStyleTop", "NoBrush"}},
         QRectF(0, 0, 10, 10),
         {{{5, 0}, white}, {{0, 0}, blue}, {{5, 9}, blue}}},
    };
    for (const Case& c : cases) {
        const auto background = Made("System::BorderedBackground", c.parameters);
        EXPECT_TRUE(background->Parameters().isEmpty()) << c.name;
        const QImage image = PaintedBy(background, c.rect, QSize(20, 12));
        for (const auto& probe : c.probes)
            EXPECT_EQ(image.pixelColor(probe.first), probe.second)
                << c.name << " at " << probe.first.x() << "," << probe.first.y();
    }
}

class ImageBackgroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& file : {std::make_pair("face.png", Qt::red), std::make_pair("face-pressed.png", Qt::blue)}) {
            QImage image(10, 10, QImage::Format_ARGB32);
            image.fill(file.second);
            ASSERT_TRUE(image.save(home_.File(file.first)));
        }
    }
    QSharedPointer<GraphicsBackground> Made(const QString& picture, bool centered = false)
    {
        Parameters parameters{{"className", "System::ImageBackground"}, {"centered", centered}};
        if (!picture.isNull())
            parameters.insert("picture", picture);
        return BackgroundFactory::Image().CreateBackground(parameters);
    }

    TestSupport::TempHome home_;
    boost::shared_ptr<System::ComponentHolder> settings_ = System::MakeComponentHolder(
        new TestSupport::ThemeSettingsFake(home_.Write("theme.conf", "[x]\nkey=1\n")));
    boost::shared_ptr<System::ComponentHolder> images_ = System::MakeComponentHolder(new System::ImageManager);
};

TEST_F(ImageBackgroundTest, PicturesAndTheirVariants)
{
    const QImage plain = PaintedBy(Made(home_.File("face.png")), QRectF(0, 0, 20, 20), QSize(20, 20));
    EXPECT_EQ(plain.pixelColor(5, 5), QColor(Qt::red));
    const QImage pressed = PaintedBy(Made(home_.File("face.png") + ";pressed"), QRectF(0, 0, 20, 20), QSize(20, 20));
    EXPECT_EQ(pressed.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_FALSE(Made(home_.File("face.png") + ";checked")) << "no fallback to the picture";
    EXPECT_FALSE(Made(QString()));

    const auto centred = Made(home_.File("face.png"), true);
    EXPECT_EQ(centred.staticCast<ImageBackground>()->DrawFlags(), System::IPictureCollection::ImageFlagCentered);
    const QImage image = PaintedBy(centred, QRectF(0, 0, 30, 30), QSize(30, 30));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red)) << "filled with the corner colour around";
    EXPECT_EQ(Made(home_.File("face.png"), false).staticCast<ImageBackground>()->DrawFlags(), 0);
}

} // namespace
