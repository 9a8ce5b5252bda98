// The scroll bar: element states along the position, fades by state, the slider's drawing rule.

#include "tests/ui/toolkit/FingerGestures.h"
#include "tests/ui/toolkit/ToolkitPictures.h"

#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/scroll/GraphicsScrollBar.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ScrollBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar_.setContentFits(false);
        bar_.setRange(1.0f);
    }
    ManualAnimationClock animations_;
    GraphicsVScrollBar bar_{nullptr};
};

TEST_F(ScrollBar, ThePositionShowsAndHidesTheElements)
{
    const struct
    {
        float position;
        int back, slider, forward;
    } cases[] = {{0.5f, 3, 3, 3}, {0.0f, 1, 1, 3}, {0.5f, 3, 3, 3}, {1.0f, 3, 1, 1}, {1.2f, 3, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        bar_.setPosition(c.position);
        EXPECT_EQ(bar_.backArrow()->elementState(), c.back);
        EXPECT_EQ(bar_.sliderElement()->elementState(), c.slider);
        EXPECT_EQ(bar_.forwardArrow()->elementState(), c.forward);
    }
    EXPECT_EQ(bar_.backArrow()->objectName(), "arrowUp");
    EXPECT_EQ(bar_.sliderElement()->objectName(), "vSlider");
    EXPECT_EQ(bar_.forwardArrow()->objectName(), "arrowDown");
}

TEST_F(ScrollBar, StatesFadeToTheirOpacities)
{
    bar_.setState(GraphicsScrollBar::Active);
    animations_.Advance(10);
    EXPECT_DOUBLE_EQ(bar_.opacity(), 0.75);
    bar_.setActiveOpacity(0.5);
    EXPECT_DOUBLE_EQ(bar_.opacity(), 0.5) << "at once while active";
    bar_.setInactiveOpacity(0.1);
    EXPECT_DOUBLE_EQ(bar_.opacity(), 0.5);
    bar_.setState(GraphicsScrollBar::Inactive);
    animations_.Advance(10);
    EXPECT_DOUBLE_EQ(bar_.opacity(), 0.1);
    bar_.setRange(0);
    animations_.Advance(10);
    EXPECT_EQ(bar_.state(), GraphicsScrollBar::Invisible);
    EXPECT_FALSE(bar_.isVisible());
    bar_.setRange(1.0f);
    EXPECT_EQ(bar_.state(), GraphicsScrollBar::Inactive);
}

TEST(ScrollBarOnAnArea, APressActivatesAndAReleaseDimsWithoutContentFitting)
{
    ManualAnimationClock animations;
    QGraphicsScene scene;
    auto* area = new GraphicsScrollArea(nullptr, Qt::Vertical, Qt::AlignTop);
    scene.addItem(area);
    area->resize(100, 400);
    auto* content = new QGraphicsWidget;
    content->resize(100, 300);
    area->setContentWidget(content);
    EXPECT_TRUE(area->scrollBar()->contentFits());
    EXPECT_EQ(area->scrollBar()->fadeDuration(), 0);
    EXPECT_EQ(area->scrollBar()->geometry(), QRectF(60, 0, 40, 400));
    content->resize(100, 1000);
    EXPECT_FALSE(area->scrollBar()->contentFits());
    Finger finger(scene, area);
    finger.Press(QPointF(50, 100));
    animations.Advance(10);
    EXPECT_EQ(area->scrollBar()->state(), GraphicsScrollBar::Active);
    EXPECT_DOUBLE_EQ(area->scrollBar()->opacity(), 0.75);
    finger.Rest(300);
    finger.Release();
    animations.Advance(10);
    EXPECT_EQ(area->scrollBar()->state(), GraphicsScrollBar::Inactive);
    EXPECT_DOUBLE_EQ(area->scrollBar()->opacity(), 0.25);
}

TEST(ScrollBarSlider, IsDrawnOnlyWhereItsTrackIsLongerByAThirdOfIt)
{
    QTemporaryDir dir;
    QImage thumb(10, 30, QImage::Format_ARGB32);
    thumb.fill(Qt::red);
    ASSERT_TRUE(thumb.save(dir.path() + "/thumb.png"));
    const auto images = System::MakeComponentHolder(new System::ImageManager);
    const struct
    {
        int track;
        int firstRow;   // -1: nothing drawn
    } cases[] = {{40, -1}, {41, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        GraphicsVScrollBar bar(nullptr);
        bar.setMargins(QMargins(0, 0, 0, 0));
        bar.setSliderPicture(dir.path() + "/thumb.png");
        bar.setContentFits(false);
        bar.setRange(1.0f);
        bar.setPosition(1.0f);
        bar.resize(10, c.track);
        ASSERT_EQ(bar.sliderElement()->size(), QSizeF(10, c.track));
        QImage drawn(10, c.track, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        bar.sliderElement()->paint(&painter, nullptr, nullptr);
        painter.end();
        int first = -1;
        for (int y = 0; y < c.track && first < 0; ++y)
            first = qAlpha(drawn.pixel(5, y)) ? y : -1;
        EXPECT_EQ(first, c.firstRow);
        bar.setSliderSuppressed(true);
        QImage suppressed(10, c.track, QImage::Format_ARGB32);
        suppressed.fill(Qt::transparent);
        QPainter again(&suppressed);
        bar.sliderElement()->paint(&again, nullptr, nullptr);
        again.end();
        EXPECT_EQ(suppressed.pixel(5, c.track - 1), 0u);
    }
}

QString SavePicture(const QTemporaryDir& dir, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(dir.path() + "/" + name);
    return dir.path() + "/" + name;
}

// Three vertical bars 18 x 120 scrolled to the start, the middle and the end of their range, with
// arrows (blue up, green down) and a red slider, fully opaque while active.
TEST(ScrollBarPicture, ElementsShowWhereTheViewCanStillGo)
{
    ManualAnimationClock animations;
    QTemporaryDir dir;
    const auto images = System::MakeComponentHolder(new System::ImageManager);
    QGraphicsScene scene;
    const float positions[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto* bar = new GraphicsVScrollBar(nullptr);
        scene.addItem(bar);
        bar->setSpacing(2);
        bar->setActiveOpacity(1.0);
        bar->setArrowBack(SavePicture(dir, "up.png", QSize(10, 10), QColor(40, 60, 200)));
        bar->setArrowForward(SavePicture(dir, "down.png", QSize(10, 10), QColor(40, 160, 60)));
        bar->setSliderPicture(SavePicture(dir, "slider.png", QSize(10, 30), QColor(200, 40, 40)));
        bar->setGeometry(i * 30 + 6, 0, 18, 120);
        bar->setContentFits(false);
        bar->setRange(1.0f);
        bar->setState(GraphicsScrollBar::Active);
        bar->setPosition(0.5f);   // as a scroll passes, so that each arrow has been shown
        bar->setPosition(positions[i]);
    }
    animations.Advance(10);
    QImage picture(90, 120, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(0, 0, 90, 120), QRectF(0, 0, 90, 120));
    painter.end();
    const QString mismatch = toolkitpictures::Compare(picture, "scroll_bar");
    EXPECT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
}

} // namespace
