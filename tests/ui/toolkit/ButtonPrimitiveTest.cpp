// The button primitive through a real scene: presses, releases, clicks, toggles, grabs lost,
// state passed to children, state backgrounds; the advanced button's child properties.

#include "tests/ui/toolkit/FakeBackgrounds.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

namespace {

class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene_.setSceneRect(0, 0, 300, 200);
        button_->setGeometry(QRectF(10, 10, 100, 40));
        scene_.addItem(button_);
        QObject::connect(button_, &GraphicsButtonPrimitive::SignalPressed, [this] { log_ << "pressed"; });
        QObject::connect(button_, &GraphicsButtonPrimitive::SignalReleased, [this] { log_ << "released"; });
        QObject::connect(button_, &GraphicsButtonPrimitive::SignalToggled,
                         [this](bool on) { log_ << (on ? "toggled on" : "toggled off"); });
        QObject::connect(button_, &GraphicsButtonPrimitive::SignalClicked, [this] { log_ << "clicked"; });
        button_->ConnectClicked([this] { log_ << "callback"; });
    }
    void Mouse(QEvent::Type type, QPointF at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(&scene_, &event);
    }
    void Tap(QPointF press, QPointF release)
    {
        Mouse(QEvent::GraphicsSceneMousePress, press);
        Mouse(QEvent::GraphicsSceneMouseMove, release);
        Mouse(QEvent::GraphicsSceneMouseRelease, release);
    }

    QGraphicsScene scene_;
    GraphicsButtonPrimitive* button_ = new GraphicsButtonPrimitive;
    QStringList log_;
};

TEST_F(ButtonTest, PressesReleasesAndClicks)
{
    const QPointF inside(50, 30), outside(200, 150);
    struct Case
    {
        const char* name;
        QPointF press, release;
        QStringList log;
    };
    const Case cases[] = {
        {"in and out", inside, outside, {"pressed", "released"}},
        {"in, away and back", inside, QPointF(60, 20), {"pressed", "released", "callback", "clicked"}},
        {"pressed outside", outside, inside, {}},
    };
    for (const Case& c : cases) {
        log_.clear();
        Tap(c.press, c.release);
        EXPECT_EQ(log_, c.log) << c.name;
        EXPECT_FALSE(button_->IsPressed()) << c.name;
    }
}

TEST_F(ButtonTest, CheckableButtonsToggleBeforeTheClick)
{
    button_->SetCheckable(true);
    Tap(QPointF(50, 30), QPointF(50, 30));
    Tap(QPointF(50, 30), QPointF(50, 30));
    EXPECT_EQ(log_, (QStringList{"pressed", "released", "toggled on", "callback", "clicked", "pressed", "released",
                                 "toggled off", "callback", "clicked"}));
    log_.clear();
    button_->setChecked(true);
    button_->setChecked(true);
    EXPECT_EQ(log_, QStringList{"toggled on"});
}

TEST_F(ButtonTest, LosingTheGrabReleasesWithoutAClick)
{
    Mouse(QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    ASSERT_TRUE(button_->IsPressed());
    auto* other = new GraphicsButtonPrimitive;
    scene_.addItem(other);
    other->grabMouse();
    Mouse(QEvent::GraphicsSceneMouseRelease, QPointF(50, 30));
    EXPECT_EQ(log_, (QStringList{"pressed", "released"}));
}

TEST_F(ButtonTest, StatePassesToItemsButNotToNestedButtons)
{
    auto* text = new GraphicsTextPrimitive(System::UIString(QStringLiteral("OK")));
    auto* inner = new GraphicsButtonPrimitive;
    button_->AddItem(text, GraphicsPanelPrimitive::StretchPreferred);
    button_->AddItem(inner, GraphicsPanelPrimitive::StretchPreferred);
    button_->SetPressed(true);
    EXPECT_TRUE(text->TestFlag(QGraphicsVortWidget::FlagPressed));
    EXPECT_FALSE(inner->TestFlag(QGraphicsVortWidget::FlagPressed));
    button_->SetFlag(QGraphicsVortWidget::FlagHighlighted, true);
    EXPECT_TRUE(inner->isHighLighted()) << "other flags reach every item";
}

TEST_F(ButtonTest, StateBackgroundsAreLookedUpOnce)
{
    auto* backgrounds = new toolkittest::FakeBackgroundManager;
    backgrounds->answerAll = true;
    const auto holder = System::MakeComponentHolder(backgrounds);
    const auto nameOf = [this] { return button_->Background().staticCast<toolkittest::NamedBackground>()->name; };
    button_->setBackgroundName(QStringLiteral("face"));
    EXPECT_EQ(nameOf(), QStringLiteral("face"));
    button_->setChecked(true);
    EXPECT_EQ(nameOf(), QStringLiteral("face;checked"));
    button_->SetPressed(true);
    EXPECT_EQ(nameOf(), QStringLiteral("face;pressed"));
    button_->setBackgroundName(QStringLiteral("other"));
    EXPECT_EQ(nameOf(), QStringLiteral("face;pressed")) << "kept for the button's life";
    button_->setHighLighted(true);
    button_->SetPressed(false);
    EXPECT_EQ(nameOf(), QStringLiteral("other;highlighted")) << "highlighted: the widget's own choice";
}

TEST(GraphicsAdvButtonPrimitive, PropertiesReachTheChildren)
{
    auto* text = new GraphicsTextPrimitive(System::UIString(QStringLiteral("Go")));
    auto* image = new GraphicsImagePrimitive;
    GraphicsAdvButtonPrimitive button(QString(), nullptr, image, GraphicsPanelPrimitive::StretchMinimal, text,
                                      GraphicsPanelPrimitive::StretchPreferred);
    EXPECT_EQ(button.FirstItem(), image);
    EXPECT_EQ(button.SecondItem(), text);
    EXPECT_FALSE(button.ThirdItem());
    button.setProperty("textMargins", QVariant::fromValue(QMargins(1, 2, 3, 4)));
    button.setProperty("imageName", QStringLiteral(":/icons/go.png"));
    button.setProperty("imageOffset", QPointF(1.5, 0));
    button.SetText(System::UIString(QStringLiteral("Went")));
    EXPECT_EQ(text->margins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(image->imageName(), QStringLiteral(":/icons/go.png"));
    EXPECT_EQ(image->imageOffset(), QPointF(2, 0));
    EXPECT_EQ(button.Text().toString(), QStringLiteral("Went"));

    GraphicsAdvButtonPrimitive bare(QString(), nullptr, nullptr, GraphicsPanelPrimitive::StretchPreferred);
    bare.setTextMargins(QMargins(5, 5, 5, 5));
    EXPECT_EQ(bare.textMargins(), QMargins());
    EXPECT_TRUE(bare.Text().isNull());
    EXPECT_EQ(bare.imageAlignment(), 0);
}

} // namespace
