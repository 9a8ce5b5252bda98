// Arrow-key focus moves of the scene: the spatial ranking, focus containers, the first move
// after touch use and the way up into the search field.
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/manager/ScreenManagerFixture.h"
#include "ui/framework/ICustomFocus.h"
#include "ui/framework/ISearchEditBox.h"
#include "ui/manager/CustomScene.h"
#include "ui/manager/FocusCandidates.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include "ui/toolkit/input/LineEditWrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QGraphicsWidget* Focusable(QGraphicsItem* parent, const QRectF& rect, const char* name)
{
    auto* widget = new QGraphicsWidget(parent);
    widget->setFlag(QGraphicsItem::ItemIsFocusable);
    widget->setGeometry(rect);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void Activate(QGraphicsScene* scene)
{
    QEvent activate(QEvent::WindowActivate);   // focus events need an active scene
    QCoreApplication::sendEvent(scene, &activate);
}

QString NameOf(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    return object ? object->objectName() : QStringLiteral("none");
}

// The ranking on a bare scene: the widgets of a case under one root, the focus on "from".
TEST(FocusCandidates, RankTheWidgetsAheadOfTheFocus)
{
    struct Widget
    {
        const char* name;
        QRectF rect;
    };
    struct Case
    {
        const char* what;
        int direction;
        std::vector<Widget> widgets;
        const char* expected;
    };
    const QRectF from(200, 200, 80, 40);
    const std::vector<Case> cases = {
        {"right: a farther widget level with the focus wins over a nearer one that is not", FocusRight,
         {{"near-low", {300, 300, 40, 40}}, {"far-level", {400, 210, 40, 20}}}, "far-level"},
        {"down: only the distances count", FocusDown,
         {{"near-aside", {20, 260, 40, 20}}, {"far-below", {200, 400, 80, 20}}}, "near-aside"},
        {"equal distance along: the smaller distance across wins", FocusDown,
         {{"aside", {300, 260, 40, 20}}, {"below", {210, 260, 40, 20}}}, "below"},
        {"a wrapper of the focus' own rectangle is never chosen", FocusRight,
         {{"wrapper", from}, {"next", {400, 200, 40, 40}}}, "next"},
        {"widgets 1 pixel wide or less are never chosen", FocusRight,
         {{"thin", {300, 200, 1, 40}}, {"wide", {420, 200, 40, 40}}}, "wide"},
        {"nothing behind the move", FocusLeft, {{"right", {400, 200, 40, 40}}}, "none"},
        {"up finds the nearest above", FocusUp,
         {{"far", {200, 20, 80, 20}}, {"near", {200, 150, 80, 20}}, {"below", {200, 300, 80, 20}}}, "near"},
    };
    for (const Case& c : cases) {
        QGraphicsScene scene(0, 0, 480, 800);
        Activate(&scene);
        auto* root = new QGraphicsWidget;
        scene.addItem(root);
        root->setGeometry(0, 0, 480, 800);
        QGraphicsWidget* focus = Focusable(root, from, "from");
        for (const Widget& w : c.widgets)
            Focusable(root, w.rect, w.name);
        focus->setFocus();
        ASSERT_EQ(scene.focusItem(), focus);
        const QRectF reference = focus->sceneBoundingRect();
        const QRectF clip = scene.sceneRect();
        EXPECT_EQ(NameOf(FindFocusCandidate(&scene, root, c.direction, &reference, nullptr, &clip)),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

TEST(FocusCandidates, SkipWidgetsClippedAwayByAnAncestor)
{
    QGraphicsScene scene(0, 0, 480, 800);
    Activate(&scene);
    auto* root = new QGraphicsWidget;
    scene.addItem(root);
    root->setGeometry(0, 0, 480, 800);
    QGraphicsWidget* focus = Focusable(root, QRectF(0, 0, 100, 40), "from");
    auto* list = new QGraphicsWidget(root);   // a list showing 100 pixels of a longer content
    list->setGeometry(0, 100, 100, 100);
    list->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Focusable(list, QRectF(0, 150, 100, 40), "scrolled-out");
    Focusable(root, QRectF(0, 400, 100, 40), "below-the-list");
    focus->setFocus();
    const QRectF reference = focus->sceneBoundingRect();
    EXPECT_EQ(NameOf(FindFocusCandidate(&scene, root, FocusDown, &reference, nullptr, nullptr)),
              QStringLiteral("below-the-list"));
}

// Input devices whose navigation flag counts as the real component's does.
class NavigatingDevices : public TestSupport::FakeInputDevices
{
public:
    bool IsNoPointingDevice() override { return keyNavigation || !touch; }
};

// A container that moves the focus to its next child itself and notes what it was asked to show.
class FocusList : public QGraphicsWidget, public ICustomFocus
{
public:
    explicit FocusList(QGraphicsItem* parent) : QGraphicsWidget(parent) {}
    bool HandleFocusMove(FocusMoveRequest& request) override
    {
        ++asked;
        if (!takes)
            return false;
        request.result = next;
        request.visibleRect = QRectF(1, 2, 3, 4);
        return true;
    }
    void EnsureVisible(const QRectF& rect) override { shown.push_back(rect); }
    bool takes = true;
    QGraphicsItem* next = nullptr;
    int asked = 0;
    std::vector<QRectF> shown;
};

class SearchBox : public System::QZComponentBase, public Search::ISearchEditBox
{
public:
    SearchBox() : QZComponentBase("SearchBox") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Search::ISearchEditBox>(this);
    }
    QGraphicsWidget* GetWidget() override { return nullptr; }
    void SetFrame(const boost::shared_ptr<System::IScreenFrame>&) override {}
    bool IsVisible() override { return true; }
    void Reset() override {}
    bool CanTakeFocus() override { return true; }
    void SetFocus() override { ++focused; }
    QString GetText() override { return QString(); }
    int focused = 0;
};

class FocusNavigationTest : public TestSupport::ScreenManagerFixture
{
protected:
    void SetUp() override
    {
        ScreenManagerFixture::SetUp();
        Add(frame_);
        Add(devices_);
    }
    void Show()
    {
        ScreenManagerFixture::Show(frame_);
        devices_->keyNavigation = true;   // a switch turns it off; these tests navigate by keys
    }
    QGraphicsItem* Focus() const { return manager_->GetScene()->focusItem(); }

    TestSupport::TestFrame* frame_ = new TestSupport::TestFrame({"navigated"});
    NavigatingDevices* devices_ = new NavigatingDevices;
};

TEST_F(FocusNavigationTest, AfterTouchUseTheFirstArrowOnlyRevealsTheFocus)
{
    QGraphicsWidget* top = Focusable(frame_->GetWidget(), QRectF(0, 0, 200, 40), "top");
    QGraphicsWidget* bottom = Focusable(frame_->GetWidget(), QRectF(0, 100, 200, 40), "bottom");
    Show();
    top->setFocus();
    devices_->keyNavigation = false;
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), top);
    EXPECT_TRUE(devices_->keyNavigation);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), bottom);
    Key(Qt::Key_Up);
    EXPECT_EQ(Focus(), top);
}

TEST_F(FocusNavigationTest, LeftAndRightStayInALineEditWhileUpAndDownLeaveIt)
{
    auto* edit = new LineEditWrapper(frame_->GetWidget());
    edit->setFlag(QGraphicsItem::ItemIsFocusable);
    edit->setGeometry(QRectF(100, 0, 200, 40));
    Focusable(frame_->GetWidget(), QRectF(0, 0, 90, 40), "left");
    QGraphicsWidget* below = Focusable(frame_->GetWidget(), QRectF(100, 100, 200, 40), "below");
    Show();
    edit->setFocus();
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), edit);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), below);
}

TEST_F(FocusNavigationTest, WithoutFocusRightStartsAtTheLeftEdgeLevelWithItsMiddle)
{
    // The frame lies under the title bar; its middle row is what the edge square meets.
    Show();
    const QRectF frame = frame_->GetWidget()->sceneBoundingRect();
    const qreal middle = manager_->GetScene()->sceneRect().height() / 2 - frame.y();
    Focusable(frame_->GetWidget(), QRectF(10, 0, 100, 40), "top-left");
    Focusable(frame_->GetWidget(), QRectF(300, middle - 20, 100, 40), "middle-right");
    Key(Qt::Key_Right);
    EXPECT_EQ(NameOf(Focus()), QStringLiteral("middle-right"));
}

TEST_F(FocusNavigationTest, AContainerAboveTheFocusTakesTheMoveAndShowsItsResult)
{
    auto* list = new FocusList(frame_->GetWidget());
    list->setGeometry(0, 0, 200, 300);
    QGraphicsWidget* first = Focusable(list, QRectF(0, 0, 200, 40), "first");
    QGraphicsWidget* second = Focusable(list, QRectF(0, 40, 200, 40), "second");
    QGraphicsWidget* outside = Focusable(frame_->GetWidget(), QRectF(0, 400, 200, 40), "outside");
    list->next = second;
    Show();
    first->setFocus();
    ASSERT_EQ(Focus(), first);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->asked, 1);
    EXPECT_EQ(Focus(), second);
    EXPECT_EQ(list->shown, std::vector<QRectF>{QRectF(1, 2, 3, 4)});
    list->next = nullptr;   // taken without a result: the focus stays
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), second);
    list->takes = false;    // declined: the spatial search moves on
    Key(Qt::Key_Down);
    EXPECT_EQ(Focus(), outside);
}

TEST_F(FocusNavigationTest, UpFromTheTopRowEntersTheSearchField)
{
    auto* box = new SearchBox;
    Add(box);
    QGraphicsWidget* top = Focusable(frame_->GetWidget(), QRectF(0, 0, 200, 40), "top");
    Show();
    top->setFocus();
    Key(Qt::Key_Down);   // nothing below, and down never reaches the search field
    EXPECT_EQ(box->focused, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(box->focused, 1);
    EXPECT_EQ(Focus(), top);
}

} // namespace
