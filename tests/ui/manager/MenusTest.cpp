// The context menu and the overflow menu: their entries, geometry, taps, keys and animations.
#include "platform/ScreenGeometry.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/manager/ScreenManagerFixture.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/ActionOverflowMenu.h"
#include "ui/manager/ContextMenu.h"
#include "ui/manager/MainGraphicsView.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using System::SimpleButton;

// A frame with a second category of its own besides its context category.
class MenuFrame : public TestSupport::TestFrame
{
public:
    MenuFrame() : TestFrame({"menu_frame"}) {}
    std::list<std::string> GetCategories() override
    {
        std::list<std::string> categories = TestFrame::GetCategories();
        categories.push_back("extra");
        return categories;
    }
};

class MenusTest : public TestSupport::ScreenManagerFixture
{
protected:
    void SetUp() override
    {
        ScreenManagerFixture::SetUp();
        Show(Add(frame_));
    }
    SimpleButton* AddButton(const std::string& name, const std::string& key, std::set<std::string> groups,
                            const QString& caption = QStringLiteral("Entry"), int keyCode = -1)
    {
        SimpleButton::Params params;
        params.componentName = name;
        params.orderKey = key;
        params.groups = std::move(groups);
        params.caption = System::UIString(caption);
        params.keyCode = keyCode;
        return Add(new SimpleButton(nullptr, nullptr, params));
    }
    std::string Context() { return frame_->GetContextCategory(); }
    std::string OverflowName() { return frame_->GetActionOverflowNames().back(); }
    static QStringList Names(GraphicsListWidget* list)
    {
        QStringList names;
        for (int i = 0; list && i < list->Count(); ++i)
            names << list->ItemAt(i)->objectName();
        return names;
    }
    void Tap(const QPointF& scenePos)
    {
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(scenePos);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            event.setButtonDownScenePos(Qt::LeftButton, scenePos);
            QGraphicsView* view = manager_->View();
            event.setWidget(view->viewport());
            event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePos)));
            QCoreApplication::sendEvent(manager_->GetScene(), &event);
        }
    }
    ContextMenu* Menu() const { return static_cast<MainGraphicsView*>(manager_->View())->ContextMenuWidget(); }
    ActionOverflowMenu* OverflowMenu() const
    {
        return static_cast<MainGraphicsView*>(manager_->View())->OverflowMenuWidget();
    }

    MenuFrame* frame_ = new MenuFrame;
};

TEST_F(MenusTest, TheContextMenuListsTheOfferedButtonsOnceInKeyOrder)
{
    AddButton("b", "b", {Context(), "extra"});
    AddButton("a", "a", {"extra"});
    AddButton("hidden", "0", {Context()})->SetAvailable(false);
    AddButton("blocked", "1", {Context(), "blocked_group"});
    AddButton("keyless-first", "", {Context()});
    AddButton("keyless-second", "", {Context()});
    AddButton("elsewhere", "2", {"Context:OtherFrame"});
    manager_->SetButtonNameBlocked("blocked_group", true);
    manager_->OpenContextMenu();
    Settle();
    EXPECT_EQ(Names(Menu()->List()), (QStringList{"keyless-first", "keyless-second", "a", "b"}));
    EXPECT_EQ(manager_->GetInputMode(), 2);
    EXPECT_EQ(manager_->GetScene()->focusItem(), Menu()->List()->ItemAt(0)) << "the first entry has the focus";
}

TEST_F(MenusTest, TheContextMenuListSitsOnTheBottomOfTheVisibleAreaWithinItsHeight)
{
    struct Case
    {
        int entries;
        QString caption;
        bool fillsTheArea;   // else it is as high as its entries, or 20 when lower
    };
    const Case cases[] = {{200, QStringLiteral("Entry"), true}, {2, QStringLiteral("Entry"), false}, {1, QString(), false}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.entries; ++i)
            AddButton("entry" + std::to_string(i), "k" + std::to_string(1000 + i), {Context()}, c.caption);
        manager_->OpenContextMenu();
        Settle();
        ASSERT_TRUE(Menu()->List()) << c.entries;
        const QRectF list = Menu()->List()->geometry();
        const qreal visibleBottom = list.bottom();
        EXPECT_EQ(Menu()->geometry(), manager_->GetScene()->sceneRect());
        if (c.fillsTheArea)
            EXPECT_EQ(list.top(), 0) << "as high as the visible area, from its top";
        else
            EXPECT_EQ(list.height(), std::max<qreal>(20, MenuListContentSize(Menu()->List()).height())) << c.entries;
        EXPECT_GT(visibleBottom, 700) << "the list ends at the bottom of the visible area";
        Menu()->Hide(false);
        Settle();
        holders_.resize(1);
    }
}

TEST_F(MenusTest, ATapWellAboveTheListClosesTheMenuAndOneJustAboveItDoesNot)
{
    AddButton("a", "a", {Context()});
    manager_->OpenContextMenu();
    Settle();
    const qreal top = Menu()->List()->geometry().top();
    const qreal mm = ContextMenu::CloseMargin() / 5;
    Tap(QPointF(240, top - 4 * mm));
    EXPECT_TRUE(Menu()->IsShown());
    Tap(QPointF(240, top - 6 * mm));
    EXPECT_FALSE(Menu()->IsShown());
    Settle();
    EXPECT_FALSE(Menu()->isVisible());
}

TEST_F(MenusTest, AMenuWithoutEntriesStaysOpenEmptyUntilATapOrBackClosesIt)
{
    std::vector<bool> states;
    QObject::connect(manager_, &MainSceneViewManager::SignalContextMenu, [&](bool v) { states.push_back(v); });
    manager_->OpenContextMenu();
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_FALSE(Menu()->List());
    Tap(QPointF(240, 400));
    Settle();
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_EQ(states, std::vector<bool>{false}) << "opening an empty menu is not announced";
}

TEST_F(MenusTest, ChoosingAnEntryRunsItsActionAndClosingIsAnnouncedBeforeTheSlideEnds)
{
    SimpleButton* a = AddButton("a", "a", {Context()});
    int clicks = 0;
    QObject::connect(a, &SimpleButton::SignalOnClick, [&] { ++clicks; });
    manager_->setMenuAnimationPeriod(5000);
    std::vector<bool> states;
    QObject::connect(manager_, &MainSceneViewManager::SignalContextMenu, [&](bool v) { states.push_back(v); });
    manager_->OpenContextMenu();
    static_cast<GraphicsButtonPrimitive*>(Menu()->List()->ItemAt(0))->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Menu()->isVisible()) << "the list still slides down";
    EXPECT_FALSE(Menu()->IsShown());
    Menu()->Hide(false);   // closing again changes nothing
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(MenusTest, KeysWhileAMenuIsOpen)
{
    SimpleButton* keyed = AddButton("keyed", "a", {Context()}, QStringLiteral("Keyed"), Qt::Key_5);
    int clicks = 0;
    QObject::connect(keyed, &SimpleButton::SignalOnClick, [&] { ++clicks; });
    manager_->OpenContextMenu();
    Settle();
    Key(Qt::Key_6);   // taken by no entry: the menu stays
    EXPECT_TRUE(Menu()->IsShown());
    Key(Qt::Key_5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Menu()->isVisible()) << "closed at once";
    manager_->OpenContextMenu();
    Settle();
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), frame_->GetId()) << "back closed the menu only";
}

TEST_F(MenusTest, TheMainMenuKeyInAMenuLeavesOnlyFramesThatOfferTheMainMenu)
{
    auto* mainMenu = Add(new TestSupport::TestFrame({"main_menu_frame"}));
    manager_->SetMainMenuFrameName("main_menu_frame");
    Add(new TestSupport::OpenCityFile);   // the main menu needs an open city
    AddButton("a", "a", {Context()});
    for (const int contextMenu : {2, 1}) {
        frame_->settings.contextMenu = contextMenu;
        manager_->OpenContextMenu();
        Settle();
        ASSERT_EQ(manager_->GetInputMode(), 2);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(manager_->GetScene(), &press);
        EXPECT_TRUE(press.isAccepted()) << contextMenu;
        Settle();
        EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), contextMenu == 1 ? mainMenu->GetId() : frame_->GetId())
            << contextMenu;
        Menu()->Hide(false);
    }
}

TEST_F(MenusTest, TheOverflowMenuHangsAtTheRightEdgeAsWideAsItsWidestEntry)
{
    AddButton("short", "a", {OverflowName()}, QStringLiteral("Go"));
    AddButton("long", "b", {OverflowName()}, QStringLiteral("A much longer entry text"));
    OverflowMenu()->setMarginRight(7);
    OverflowMenu()->setMarginTop(3);
    manager_->OpenActionOverflowMenu();
    Settle();
    ASSERT_TRUE(OverflowMenu()->List());
    const QRectF menu = OverflowMenu()->geometry();
    const qreal longest = OverflowMenu()->List()->ItemAt(1)->SizeHintForHeight(100500).width();
    EXPECT_GT(longest, OverflowMenu()->List()->ItemAt(0)->SizeHintForHeight(100500).width());
    EXPECT_EQ(menu.width(), qRound(longest));
    EXPECT_EQ(menu.right(), 479 - 7);
    EXPECT_GT(menu.top(), 3) << "below the title bar and the margin";
    EXPECT_EQ(menu.height(), qRound(std::max<qreal>(20, MenuListContentSize(OverflowMenu()->List()).height())))
;
    EXPECT_EQ(manager_->GetActiveWidget(), OverflowMenu()->List());
}

TEST_F(MenusTest, TheTapOnTheOverflowButtonThatClosedTheMenuDoesNotOpenItAgain)
{
    AddButton("a", "a", {OverflowName()});
    QDateTime now = QDateTime::currentDateTime();
    OverflowMenu()->SetClock([&] { return now; });
    manager_->OpenActionOverflowMenu();
    Settle();
    ASSERT_TRUE(OverflowMenu()->IsShown());
    Tap(QPointF(10, 400));   // outside the menu
    EXPECT_FALSE(OverflowMenu()->IsShown());
    manager_->OnActionButtonClicked();   // the same tap reaching the button
    EXPECT_FALSE(OverflowMenu()->IsShown());
    Settle();
    now = now.addMSecs(300);
    manager_->OnActionButtonClicked();
    EXPECT_TRUE(OverflowMenu()->IsShown());
}

TEST_F(MenusTest, AResizeDuringTheOverflowAnimationEndsItAtOnce)
{
    AddButton("a", "a", {OverflowName()});
    AddButton("b", "b", {OverflowName()});
    manager_->setMenuAnimationPeriod(5000);
    manager_->OpenActionOverflowMenu();
    EXPECT_LT(OverflowMenu()->fadeOpacity(), 0.5);
    emit manager_->SignalResize();
    EXPECT_EQ(OverflowMenu()->fadeOpacity(), 1.0);
    EXPECT_EQ(manager_->GetScene()->focusItem(), OverflowMenu()->List()->ItemAt(0));
    EXPECT_EQ(OverflowMenu()->List()->geometry().height(), OverflowMenu()->geometry().height());
}

TEST_F(MenusTest, ASwitchClosesTheMenus)
{
    AddButton("a", "a", {Context(), OverflowName()});
    auto* other = new TestSupport::TestFrame({"other"});
    Add(other);
    manager_->OpenContextMenu();
    Settle();
    manager_->ShowScreenFrame(System::ResolveById<System::IScreenFrame>(other->GetId()), System::IFrameContextPtr(), 1,
                              QVariant());
    EXPECT_FALSE(Menu()->isVisible());
    Settle();
    manager_->OpenActionOverflowMenu();
    Settle();
    EXPECT_FALSE(OverflowMenu()->List()) << "the other frame offers no entries";
}

TEST(MainViewGeometryTest, TheViewFillsThePhoneSizedWindowUnrotated)
{
    struct Case
    {
        QSize window;
        QRect expected;
    };
    const Case cases[] = {{QSize(480, 854), QRect(0, 0, 480, 854)},
                          {QSize(480, 800), QRect(0, 0, 480, 800)},
                          {QSize(), QRect(0, 0, 480, 854)},
                          {QSize(0, 300), QRect(0, 0, 480, 854)}};
    for (const Case& c : cases) {
        const Platform::MainViewGeometry geometry = Platform::MainViewGeometryFor(c.window);
        EXPECT_EQ(geometry.view, c.expected) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(geometry.scene, c.expected);
        EXPECT_EQ(geometry.rotation, 0);
    }
}

TEST_F(MenusTest, AResizedWindowResizesTheViewAndItsScene)
{
    host_.resize(480, 700);
    QCoreApplication::processEvents();
    QResizeEvent resize(QSize(480, 700), QSize(480, 800));
    QCoreApplication::sendEvent(&host_, &resize);
    EXPECT_EQ(manager_->GetScene()->sceneRect(), QRectF(0, 0, 480, 700));
    EXPECT_EQ(manager_->View()->geometry(), QRect(0, 0, 480, 700));
    EXPECT_EQ(frame_->GetWidget()->geometry(), manager_->GetFrameRect(System::IScreenFramePtr()));
}

TEST(GraphicsLaunchModeTest, TheModeFollowsTheGraphicsCapabilities)
{
    struct Case
    {
        bool supported, switchedOff, openGLBuild, mapUsable;
        const char* mode;
    };
    const Case cases[] = {{false, false, true, true, "GLUnsupported"}, {true, true, true, true, "GLSwitchedOff"},
                          {true, false, true, true, "GLFull"},         {true, false, true, false, "GLUIOnly"},
                          {true, false, false, true, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsLaunchMode(c.supported, c.switchedOff, c.openGLBuild, c.mapUsable),
                  QString::fromLatin1(c.mode));
}

TEST(KeypadMainMenuTest, OnlyAKeypadPhoneGetsTheMainMenuEntryOfTheContextMenus)
{
    for (const bool touch : {true, false}) {
        auto* devices = new TestSupport::FakeInputDevices;
        devices->touch = touch;
        const auto devicesHolder = System::MakeComponentHolder(devices);
        QWidget host;
        auto* manager = new MainSceneViewManager(&host);
        const auto holder = System::MakeComponentHolder(manager);
        ASSERT_TRUE(Resolve<System::IScreenManager>());
        const auto buttons = ResolveList<System::ISimpleButton>("context_menu");
        if (touch) {
            EXPECT_TRUE(buttons.empty());
            continue;
        }
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons.front()->GetCaption().toString(), QStringLiteral("Main Menu [3]"));
        EXPECT_EQ(buttons.front()->GetAltCaption().toString(), QStringLiteral("Main Menu"));
        EXPECT_EQ(buttons.front()->GetOrderKey(), " [3]");
    }
}

} // namespace
