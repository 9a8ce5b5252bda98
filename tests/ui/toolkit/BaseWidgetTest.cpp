// The base widget: state backgrounds, size hints, rounded geometry, relayout requests, touch
// and mouse events, and closing the keyboard on focus.

#include "system/registry/ComponentRegistry.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/toolkit/FakeBackgrounds.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <set>

namespace {

using toolkittest::FakeBackgroundManager;
using toolkittest::NamedBackground;

QString BackgroundOf(QGraphicsVortWidget& widget)
{
    const auto background = widget.Background();
    return background ? static_cast<const NamedBackground&>(*background).name : QStringLiteral("<none>");
}

// A widget that records the relayout requests it receives.
class RelayoutReceiver : public QGraphicsVortWidget
{
public:
    using QGraphicsVortWidget::QGraphicsVortWidget;
    bool event(QEvent* event) override
    {
        if (event->type() == ItemRelayoutRequestType) {
            ++requests;
            carried = static_cast<ItemRelayoutRequest*>(event)->item.data();
        }
        return QGraphicsVortWidget::event(event);
    }
    int requests = 0;
    QGraphicsVortWidget* carried = nullptr;
};

// Answers the size hints as a container asks for them.
class HintedWidget : public QGraphicsVortWidget
{
public:
    using QGraphicsVortWidget::sizeHint;
};

class BaseWidgetTest : public ::testing::Test
{
protected:
    FakeBackgroundManager* backgrounds_ = new FakeBackgroundManager;
    TestSupport::FakeScreenManager* manager_ = new TestSupport::FakeScreenManager;
    TestSupport::FakeInputDevices* devices_ = new TestSupport::FakeInputDevices;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{System::MakeComponentHolder(backgrounds_),
                                                                     System::MakeComponentHolder(manager_),
                                                                     System::MakeComponentHolder(devices_)};
};

TEST_F(BaseWidgetTest, ChoosesTheBackgroundOfItsStateAndFallsBackToThePlainOne)
{
    struct Case
    {
        std::set<QString> known;
        bool enabled, highlighted, keyFocus;
        const char* shown;
    };
    const Case cases[] = {
        {{"bg", "bg;disabled"}, false, false, false, "bg;disabled"},
        // the disabled lookup fails first, then the highlighted one is shown
        {{"bg", "bg;highlighted"}, false, true, false, "bg;highlighted"},
        // highlighted without its variant shows the plain one, never the focused one
        {{"bg", "bg;focused"}, true, true, true, "bg"},
        {{"bg", "bg;focused"}, true, false, true, "bg;focused"},
        // focus counts only while the device is driven by keys
        {{"bg", "bg;focused"}, true, false, false, "bg"},
        {{}, true, false, false, "<none>"},
    };
    QGraphicsScene scene;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    for (const Case& c : cases) {
        backgrounds_->known = c.known;
        devices_->touch = !c.keyFocus;
        auto* widget = new QGraphicsVortWidget;
        scene.addItem(widget);
        widget->setFlag(QGraphicsItem::ItemIsFocusable);
        widget->setBackgroundName(QStringLiteral("bg"));
        widget->setEnabled(c.enabled);
        widget->setHighLighted(c.highlighted);
        scene.setFocusItem(widget);
        EXPECT_EQ(BackgroundOf(*widget), QString(c.shown)) << c.shown;
        delete widget;
    }
}

TEST_F(BaseWidgetTest, LooksABackgroundUpOnceAndAgainAfterANewName)
{
    backgrounds_->known = {"later"};
    QGraphicsVortWidget widget;
    EXPECT_EQ(BackgroundOf(widget), QString("<none>"));
    EXPECT_EQ(backgrounds_->lookups, 0);   // no name yet: nothing looked up, nothing settled

    widget.setBackgroundName(QStringLiteral("later"));
    EXPECT_EQ(BackgroundOf(widget), QString("later"));
    EXPECT_EQ(BackgroundOf(widget), QString("later"));
    EXPECT_EQ(backgrounds_->lookups, 1);

    widget.SetBackground(QSharedPointer<GraphicsBackground>(new NamedBackground(QStringLiteral("given"))));
    widget.setEnabled(false);
    EXPECT_EQ(BackgroundOf(widget), QString("given"));
    EXPECT_TRUE(widget.backgroundName().isEmpty());
}

TEST_F(BaseWidgetTest, AnswersSizeHintsFromItsOwnWidthAndHeightHints)
{
    struct Case
    {
        Qt::SizeHint which;
        QSizeF constraint, expected;
    };
    const Case cases[] = {
        {Qt::PreferredSize, QSizeF(-1, -1), QSizeF(0, 0)},
        {Qt::PreferredSize, QSizeF(100, -1), QSizeF(100, 50)},
        {Qt::PreferredSize, QSizeF(-1, 70.9), QSizeF(50, 70)},
        {Qt::PreferredSize, QSizeF(100, 70), QSizeF(0, 0)},
        {Qt::MinimumSize, QSizeF(-1, -1), QSizeF(0, 0)},
        {Qt::MinimumSize, QSizeF(12.8, -3), QSizeF(12, 0)},
        {Qt::MaximumSize, QSizeF(-1, 30.7), QSizeF(QGraphicsVortWidget::c_maxVortWidgetSize_, 30)},
    };
    HintedWidget widget;
    for (const Case& c : cases)
        EXPECT_EQ(widget.sizeHint(c.which, c.constraint), c.expected)
            << int(c.which) << " " << c.constraint.width() << "x" << c.constraint.height();
}

TEST_F(BaseWidgetTest, RoundsGeometryHalvesUp)
{
    QGraphicsVortWidget widget;
    widget.setIntGeometry(QRectF(10.5, -2.5, 99.4, 20.5));
    EXPECT_EQ(widget.geometry(), QRectF(11, -2, 99, 21));
    widget.setIntX(-0.6);
    widget.setIntY(3.5);
    EXPECT_EQ(widget.pos(), QPointF(-1, 4));
    widget.setProperty("intGeometry", QRectF(0.5, 0.4, -0.5, 1.5));
    EXPECT_EQ(widget.geometry(), QRectF(1, 0, 0, 2));
}

TEST_F(BaseWidgetTest, RelayoutRequestsClimbToTheNearestWidgetThatLaysOutItsItems)
{
    RelayoutReceiver top;
    RelayoutReceiver middle(&top);
    middle.setParent(&top);
    QGraphicsVortWidget child(&middle);
    child.setParent(&middle);

    child.updateGeometry();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(top.requests + middle.requests, 0);   // nobody lays out its items: nothing posted

    top.SetAttribute(QGraphicsVortWidget::AttributeRelayoutsItems, true);
    child.updateGeometry();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(top.requests, 1);
    EXPECT_EQ(top.carried, &middle);   // the child through which the request arrived
    EXPECT_EQ(middle.requests, 0);
}

TEST_F(BaseWidgetTest, ARelayoutRequestForAChildDeletedBeforeDeliveryCarriesNothing)
{
    RelayoutReceiver top;
    top.SetAttribute(QGraphicsVortWidget::AttributeRelayoutsItems, true);
    auto* child = new QGraphicsVortWidget(&top);
    child->setParent(&top);
    child->updateGeometry();
    delete child;
    top.carried = &top;
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(top.requests, 1);
    EXPECT_EQ(top.carried, nullptr);
}

TEST_F(BaseWidgetTest, TouchStopsAtTheFirstWidgetAndMouseOnlyWhenAsked)
{
    QGraphicsScene scene;
    auto* widget = new QGraphicsVortWidget;
    scene.addItem(widget);
    QTouchEvent touch(QEvent::TouchBegin);
    touch.ignore();
    EXPECT_TRUE(scene.sendEvent(widget, &touch));
    EXPECT_TRUE(touch.isAccepted());

    for (const bool accepts : {false, true}) {
        widget->SetAttribute(QGraphicsVortWidget::AttributeAcceptsMouse, accepts);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        scene.sendEvent(widget, &press);
        EXPECT_EQ(press.isAccepted(), accepts);
    }
}

TEST_F(BaseWidgetTest, FocusClosesTheKeyboardUnlessTurnedOff)
{
    QGraphicsScene scene;
    for (const bool hides : {true, false}) {
        auto* widget = new QGraphicsVortWidget;
        scene.addItem(widget);
        widget->setFlag(QGraphicsItem::ItemIsFocusable);
        widget->SetAttribute(QGraphicsVortWidget::AttributeHidesKeyboard, hides);
        manager_->keyboardHides = 0;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        widget->setFocus();
        EXPECT_EQ(manager_->keyboardHides, hides ? 1 : 0);
        delete widget;
    }
}

TEST_F(BaseWidgetTest, FlagsAndHighlightShareOneWord)
{
    QGraphicsVortWidget widget;
    widget.SetFlag(QGraphicsVortWidget::FlagChecked | QGraphicsVortWidget::FlagPressed, true);
    widget.setHighLighted(true);
    EXPECT_EQ(widget.Flags(), 7);
    widget.SetFlag(QGraphicsVortWidget::FlagPressed, false);
    EXPECT_TRUE(widget.TestFlag(QGraphicsVortWidget::FlagChecked | QGraphicsVortWidget::FlagPressed));
    EXPECT_TRUE(widget.property("isHighLighted").toBool());
    EXPECT_EQ(widget.type(), QGraphicsItem::UserType + 1);
}

} // namespace
