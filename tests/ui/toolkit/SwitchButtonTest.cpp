// The slider switch: taps toggle, drags snap to the nearer end, the slider glides to its rest,
// the text row toggles from the keyboard; its picture off and on.

#include "system/registry/ComponentRegistry.h"
#include "tests/support/cartography/FakeDisplay.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/toolkit/FingerGestures.h"
#include "tests/ui/toolkit/ToolkitPictures.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"
#include "ui/toolkit/look/ImageManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A switch whose tap timer the test runs out.
class TestSwitch : public GraphicsSwitchButton
{
public:
    using GraphicsSwitchButton::GraphicsSwitchButton;
    void RunOutTapTimer() { TapTimer().stop(); }
};

class SwitchButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // A 60 x 30 border whose window is open, a 30 x 30 slider in two states.
        QImage border(60, 30, QImage::Format_ARGB32);
        border.fill(Qt::transparent);
        QPainter painter(&border);
        painter.setPen(QPen(QColor(40, 40, 40), 2));
        painter.drawRoundedRect(QRectF(1, 1, 58, 28), 8, 8);
        painter.end();
        ASSERT_TRUE(border.save(Path("border.png")));
        Fill("slider.png", QColor(120, 120, 120));
        Fill("slider-checked.png", QColor(40, 170, 60));
        Fill("slider-pressed.png", QColor(60, 60, 200));
        screens_->animationPeriod = 300;
    }
    void Fill(const QString& file, QColor colour)
    {
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(Path(file)));
    }
    QString Path(const QString& file) const { return dir_.path() + "/" + file; }
    // A 60 x 30 switch at the scene's origin.
    TestSwitch* Make()
    {
        auto* made = new TestSwitch;
        made->setImageBorderName(Path("border.png"));
        made->setImageSliderName(Path("slider.png"));
        made->resize(60, 30);
        scene_.addItem(made);
        return made;
    }
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        event.setButtons(buttons);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        if (button != Qt::NoButton)
            event.setButtonDownScenePos(button, at);
        QCoreApplication::sendEvent(&scene_, &event);
    }
    void Press(QPointF at) { Mouse(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton); }
    void Move(QPointF at) { Mouse(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPointF at) { Mouse(QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton); }

    QTemporaryDir dir_;
    boost::shared_ptr<System::ComponentHolder> images_ = System::MakeComponentHolder(new System::ImageManager);
    TestSupport::FakeScreenManager* screens_ = new TestSupport::FakeScreenManager;
    boost::shared_ptr<System::ComponentHolder> screensHolder_ = System::MakeComponentHolder(screens_);
    QGraphicsScene scene_;
};

TEST_F(SwitchButtonTest, TapTogglesAndTheSliderGlides)
{
    ManualAnimationClock clock;
    TestSwitch* button = Make();
    EXPECT_EQ(button->RestOffset(false), 0);
    EXPECT_EQ(button->RestOffset(true), 30);
    QStringList heard;
    QObject::connect(button, &GraphicsSwitchButton::SignalPressed, [&] { heard << "pressed"; });
    QObject::connect(button, &GraphicsSwitchButton::SignalReleased, [&] { heard << "released"; });
    QObject::connect(button, &GraphicsSwitchButton::SignalClicked, [&] { heard << "clicked"; });
    QObject::connect(button, &GraphicsSwitchButton::SignalToggled,
                     [&](bool on) { heard << (on ? "on" : "off"); });
    EXPECT_EQ(button->SlideDuration(), 100);

    Press(QPointF(20, 15));
    EXPECT_TRUE(button->IsPressed());
    Release(QPointF(22, 16));
    EXPECT_EQ(heard, QStringList({"pressed", "released", "clicked", "on"}));
    EXPECT_TRUE(button->IsChecked());
    clock.Advance(50);
    EXPECT_GT(button->sliderOffset(), 0);
    EXPECT_LT(button->sliderOffset(), 30);
    clock.Advance(60);
    EXPECT_EQ(button->sliderOffset(), 30);
}

TEST_F(SwitchButtonTest, ReleasesThatAreNoTapSnapToTheNearerEnd)
{
    struct Case
    {
        const char* name;
        bool runOutTimer;
        std::vector<qreal> moves;   // finger x after the press at 20
        bool checked;
    };
    // The slider travels 0..30; the middle is 15.
    const Case cases[] = {
        {"held over a second in place keeps the state", true, {}, false},
        {"dragged beyond the right end stops there and switches on", false, {60, 200}, true},
        {"dragged beyond the left end stops there", false, {-100}, false},
        {"slowly just past the middle switches on", true, {36}, true},
        {"slowly exactly to the middle stays off", true, {35}, false},
        {"out and back past the threshold is no tap", false, {120, 20}, false},
    };
    TestSupport::FakeScreenManager* screens = screens_;
    screens->animationPeriod = 0;
    for (const Case& c : cases) {
        TestSwitch* button = Make();
        int toggles = 0;
        QObject::connect(button, &GraphicsSwitchButton::SignalToggled, [&] { ++toggles; });
        Press(QPointF(20, 15));
        if (c.runOutTimer)
            button->RunOutTapTimer();
        for (qreal x : c.moves)
            Move(QPointF(x, 15));
        Release(QPointF(c.moves.empty() ? 20 : c.moves.back(), 15));
        EXPECT_EQ(button->IsChecked(), c.checked) << c.name;
        EXPECT_EQ(toggles, c.checked ? 1 : 0) << c.name;
        EXPECT_EQ(button->sliderOffset(), c.checked ? 30 : 0) << c.name;
        delete button;
    }
}

TEST_F(SwitchButtonTest, TapThresholdFollowsTheDisplay)
{
    {
        TestSwitch button;
        EXPECT_EQ(button.DragThreshold(), 30);   // 96 dots per inch without a display component
    }
    const auto display = System::MakeComponentHolder(new CartographyTest::FakeDisplay(300));
    TestSwitch* button = Make();
    EXPECT_EQ(button->DragThreshold(), 94);
    // 100 pixels away and back within the second: not a tap, so the position decides.
    Press(QPointF(5, 15));
    Move(QPointF(105, 15));
    Move(QPointF(5, 15));
    Release(QPointF(5, 15));
    EXPECT_FALSE(button->IsChecked());
    // 90 pixels is still a tap.
    Press(QPointF(5, 15));
    Move(QPointF(95, 15));
    Release(QPointF(5, 15));
    EXPECT_TRUE(button->IsChecked());
}

TEST_F(SwitchButtonTest, SetCheckedWithTheSameStateOnlyMovesTheSlider)
{
    screens_->animationPeriod = 0;
    TestSwitch* button = Make();
    int toggles = 0;
    QObject::connect(button, &GraphicsSwitchButton::SignalToggled, [&] { ++toggles; });
    button->setSliderOffset(12);
    button->SetChecked(false);
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(button->sliderOffset(), 0);
    button->SetChecked(true);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(button->sliderOffset(), 30);
}

TEST_F(SwitchButtonTest, WithoutSliderBothRestsAreZero)
{
    TestSwitch* button = Make();
    button->setImageSliderName(QString());
    EXPECT_EQ(button->imageSliderName(), QString());
    EXPECT_EQ(button->RestOffset(true), 0);
    button->setImageSliderName(Path("slider.png"));
    EXPECT_EQ(button->imageSliderName(), Path("slider.png"));
}

TEST_F(SwitchButtonTest, SliderWiderThanTheBorderStaysBetweenItsRests)
{
    QImage wide(80, 30, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(Path("wide.png")));
    TestSwitch* button = Make();
    button->setImageSliderName(Path("wide.png"));
    EXPECT_EQ(button->RestOffset(true), -20);
    Press(QPointF(30, 15));
    Move(QPointF(90, 15));
    EXPECT_EQ(button->sliderOffset(), 0);
    Move(QPointF(-60, 15));
    EXPECT_EQ(button->sliderOffset(), -20);
    Release(QPointF(-60, 15));
}

TEST_F(SwitchButtonTest, TextRowTogglesOnSelectKeys)
{
    screens_->animationPeriod = 0;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene_, &activate);
    auto* panel = new GraphicsSwitchTextPanel(System::UIString("GPS"));
    scene_.addItem(panel);
    ASSERT_TRUE(panel->flags() & QGraphicsItem::ItemIsFocusable);
    panel->setFocus();
    const auto press = [this](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&scene_, &event);
    };
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        const bool before = panel->SwitchButton()->IsChecked();
        press(key, QString());
        EXPECT_NE(panel->SwitchButton()->IsChecked(), before) << key;
    }
    const bool before = panel->SwitchButton()->IsChecked();
    press(Qt::Key_A, "a");
    EXPECT_EQ(panel->SwitchButton()->IsChecked(), before);

    const auto devices = new TestSupport::FakeInputDevices;
    const auto holder = System::MakeComponentHolder(devices);
    GraphicsSwitchTextPanel touchOnly(System::UIString("GPS"));
    EXPECT_FALSE(touchOnly.flags() & QGraphicsItem::ItemIsFocusable);
}

TEST_F(SwitchButtonTest, Pictures)
{
    screens_->animationPeriod = 0;
    for (bool on : {false, true}) {
        auto* button = new TestSwitch;
        button->setImageBorderName(Path("border.png"));
        button->setImageSliderName(Path("slider.png"));
        button->resize(60, 30);
        button->SetChecked(on);
        const QString name = on ? "switch_on" : "switch_off";
        const QString failure = toolkitpictures::Compare(toolkitpictures::Render(button), name);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        delete button;
    }
}

} // namespace
