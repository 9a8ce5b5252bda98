// The rotated image: plain until rotation is on, the cache follows the angle in tolerance steps,
// the default centre, hiding; its picture turned by a quarter.

#include "system/registry/ComponentRegistry.h"
#include "tests/ui/toolkit/ToolkitPictures.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/panels/GraphicsRotatedImage.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RotatedImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // An arrow pointing up: red top half, blue bottom half of a bar down the middle.
        QImage arrow(40, 40, QImage::Format_ARGB32);
        arrow.fill(Qt::transparent);
        QPainter painter(&arrow);
        painter.fillRect(QRect(16, 2, 8, 18), QColor(220, 30, 30));
        painter.fillRect(QRect(16, 20, 8, 18), QColor(30, 30, 220));
        painter.end();
        ASSERT_TRUE(arrow.save(Arrow()));
    }
    QString Arrow() const { return dir_.path() + "/arrow.png"; }
    GraphicsRotatedImage* Make(bool cached, float tolerance)
    {
        auto* image = new GraphicsRotatedImage(nullptr, cached, tolerance);
        image->setImageName(Arrow());
        image->resize(40, 40);
        owned_.emplace_back(image);
        return image;
    }
    static QImage Draw(GraphicsRotatedImage* image)
    {
        QImage target(40, 40, QImage::Format_ARGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        image->paint(&painter, nullptr, nullptr);
        return target;
    }
    // Where the red tip points: the red pixels' centre relative to the middle.
    static QPointF RedCentre(const QImage& image)
    {
        QPointF sum;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                    sum += QPointF(x + 0.5, y + 0.5);
                    ++count;
                }
            }
        return count ? sum / count - QPointF(20, 20) : QPointF();
    }

    QTemporaryDir dir_;
    boost::shared_ptr<System::ComponentHolder> manager_ = System::MakeComponentHolder(new System::ImageManager);
    std::vector<std::unique_ptr<GraphicsRotatedImage>> owned_;
};

TEST_F(RotatedImageTest, PlainUntilRotationIsSwitchedOn)
{
    GraphicsRotatedImage* image = Make(false, 0);
    const QImage upright = Draw(image);
    image->SetAngle(90);
    EXPECT_EQ(Draw(image), upright);
    image->SetRotationMode(false);
    const QPointF tip = RedCentre(Draw(image));
    EXPECT_GT(tip.x(), 5);   // a quarter clockwise: the tip points right
    EXPECT_NEAR(tip.y(), 0, 1);
}

TEST_F(RotatedImageTest, CacheFollowsTheAngleInToleranceSteps)
{
    struct Case
    {
        float angle;
        float drawn;
    };
    // Tolerance 5 from a cache drawn at 0.
    const Case cases[] = {{4.9f, 0}, {-4.9f, 0}, {5, 5}, {9.5f, 5}, {10, 10}, {0, 0}};
    GraphicsRotatedImage* cached = Make(true, 5);
    GraphicsRotatedImage* direct = Make(false, 0);
    cached->SetRotationMode(false);
    direct->SetRotationMode(false);
    Draw(cached);
    for (const Case& c : cases) {
        cached->SetAngle(c.angle);
        direct->SetAngle(c.drawn);
        const QImage drawn = Draw(cached);
        EXPECT_EQ(cached->DrawnAngle(), c.drawn) << c.angle;
        const QImage expected = Draw(direct);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                differing += !toolkitpictures::Near(drawn.pixel(x, y), expected.pixel(x, y), 40);
        EXPECT_LT(differing, 8) << c.angle;
    }
    // A new size draws afresh whatever the angle.
    cached->SetAngle(12);
    cached->resize(41, 40);
    EXPECT_EQ(cached->DrawnAngle(), 12);
    // A new picture empties the cache.
    cached->resize(40, 40);
    Draw(cached);
    cached->SetAngle(13);
    cached->setImageName(Arrow() + "?");
    cached->setImageName(Arrow());
    EXPECT_EQ(cached->DrawnAngle(), 13);
}

TEST_F(RotatedImageTest, CentreDefaultsToTheMiddleRoundedUp)
{
    GraphicsRotatedImage image(nullptr, false, 0);
    image.resize(60, 41);
    EXPECT_EQ(image.Centre(), QPointF(30, 21));
    image.setImageCenter(QPointF(5, 7));
    EXPECT_EQ(image.Centre(), QPointF(5, 7));
}

TEST_F(RotatedImageTest, HiddenDrawsNothing)
{
    QImage blank(40, 40, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    for (bool plain : {true, false}) {
        GraphicsRotatedImage* image = Make(true, 1.5f);
        image->SetRotationMode(plain);
        image->setHidden(true);
        EXPECT_EQ(Draw(image), blank) << plain;
        image->setHidden(false);
        EXPECT_NE(Draw(image), blank) << plain;
    }
}

TEST_F(RotatedImageTest, CachingSettings)
{
    GraphicsRotatedImage* image = Make(true, 1.5f);
    EXPECT_TRUE(image->IsCaching());
    EXPECT_FLOAT_EQ(image->CachingTolerance(), 1.5f);
    image->SetRotationMode(false);
    Draw(image);
    image->SetAngle(1);
    EXPECT_EQ(image->DrawnAngle(), 0);
    image->SetCaching(true, 0.5f);
    EXPECT_EQ(image->DrawnAngle(), 1);
}

TEST_F(RotatedImageTest, Picture)
{
    auto* image = new GraphicsRotatedImage(nullptr, true, 1.5f);
    image->setImageName(Arrow());
    image->resize(40, 40);
    image->SetRotationMode(false);
    image->SetAngle(135);
    const QString failure = toolkitpictures::Compare(toolkitpictures::Render(image), "rotated_image_135");
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    delete image;
}

} // namespace
