// The main menu: its grid, city button, bottom row, focus per visit, actions and reports.
#include "app/screens/MainMenuFrame.h"
#include "app/screens/MainMenuWidget.h"
#include "statistics/KXBusinessStat.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/location/position/FakeSources.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/NotificationPanel.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

class MainMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files_ = Add(new TestSupport::FakeCityFiles);
        files_->cityName = QStringLiteral("Demo City");
        files_->openPath = QStringLiteral("/c/demo.qzdat");
        manager_ = Add(new TestSupport::MenuScreenManager);
        frame_ = Add(new MainMenuFrame);
        frame_->Initialize();
    }
    void TearDown() override
    {
        frame_->OnDataFileAboutToClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    System::SimpleButton* Button(const char* key, bool available = true, const char* name = "")
    {
        System::SimpleButton::Params params;
        params.groups = {"main_menu"};
        params.orderKey = key;
        params.componentName = name;
        params.caption = System::UIString(QString::fromLatin1(key));
        auto* button = Add(new System::SimpleButton(nullptr, nullptr, params));
        button->SetAvailable(available);
        return button;
    }
    MainMenuWidget* Widget() { return dynamic_cast<MainMenuWidget*>(frame_->GetWidget()); }
    QStringList GridKeys()
    {
        QStringList keys;
        QList<ScreenButtonsGraphicsWidget::Button*> buttons;
        for (QGraphicsItem* child : Widget()->Grid()->childItems())
            if (child->type() == ScreenButtonsGraphicsWidget::Button::Type)
                buttons << static_cast<ScreenButtonsGraphicsWidget::Button*>(child);
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->index < b->index; });
        for (auto* button : buttons)
            keys << QString::fromStdString(button->QSimpleButtonGraphicsItem::Button()->GetOrderKey());
        return keys;
    }
    // Enters the frame as a switch does, with `context`.
    void Enter(const System::IFrameContextPtr& context, bool backward)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = backward;
        frame_->Enter(record);
        frame_->SetState(System::IScreenFrame::Showing, record);
        frame_->SetState(System::IScreenFrame::Shown, record);
    }
    void Leave(bool backward)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->backward = backward;
        record->context = System::MakeFrameContext();
        frame_->SetState(System::IScreenFrame::Hiding, record);
        frame_->SetState(System::IScreenFrame::Hidden, record);
    }

    TestSupport::FakeCityFiles* files_ = nullptr;
    TestSupport::MenuScreenManager* manager_ = nullptr;
    MainMenuFrame* frame_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(MainMenu, GridShowsEnabledButtonsByKeyOnceAndTheCityName)
{
    Button("5");
    Button("1");
    Button("off", false);
    Button("4");
    Button("10");
    frame_->GetWidget();
    Widget()->Prepare();
    EXPECT_EQ(GridKeys(), (QStringList{"1", "10", "4", "5"}));   // byte order, a prefix first
    EXPECT_EQ(Widget()->Grid()->GetButtonCount(), 4);
    EXPECT_EQ(Widget()->CityButton()->Text(), QStringLiteral("Demo City"));
    ASSERT_TRUE(Widget()->GetFocusItem());

    // Filled once per widget: later buttons wait for a new widget (after the city closes).
    Button("0");
    files_->cityName = QStringLiteral("Other");
    Widget()->Prepare();
    EXPECT_EQ(GridKeys().size(), 4);
    EXPECT_EQ(Widget()->CityButton()->Text(), QStringLiteral("Other"));

    QPointer<QGraphicsWidget> old(frame_->GetWidget());
    frame_->OnDataFileAboutToClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    files_->cityName.clear();
    Widget()->Prepare();
    EXPECT_EQ(GridKeys(), (QStringList{"0", "1", "10", "4", "5"}));
    EXPECT_EQ(Widget()->CityButton()->Text(), QString());
}

TEST_F(MainMenu, FocusIsKeptPerVisitInTheFrameContext)
{
    for (const char* key : {"1", "2", "3", "4"})
        Button(key);
    auto scene = std::make_unique<QGraphicsScene>();
    scene->addItem(frame_->GetWidget());
    frame_->GetWidget()->resize(480, 800);
    QEvent activate(QEvent::WindowActivate);   // an active scene, as under a shown view
    QCoreApplication::sendEvent(scene.get(), &activate);
    Widget()->Prepare();
    QCoreApplication::sendPostedEvents();   // the list lays its items out on its next turn
    for (QGraphicsItem* child : Widget()->Grid()->childItems())
        child->setFlag(QGraphicsItem::ItemIsFocusable);
    const System::IFrameContextPtr context = System::MakeFrameContext();
    Enter(context, false);
    Widget()->Grid()->FocusButton(2);
    Leave(false);
    auto* data = dynamic_cast<MainMenuFrame::InternalData*>(context->internalData.get());
    ASSERT_TRUE(data);
    EXPECT_EQ(boost::any_cast<int>(data->value), 2);

    Widget()->Grid()->FocusButton(0);
    Enter(context, true);   // back through the history
    EXPECT_EQ(Widget()->Grid()->FocusedButtonIndex(), 2);

    struct Case
    {
        const char* what;
        boost::any saved;
        int focused;
    };
    const Case cases[] = {
        {"fresh context", boost::any(), 0},
        {"index beyond the buttons", boost::any(9), 0},
        {"no focus saved", boost::any(-1), 0},
        {"a value of another type", boost::any(QString("2")), 0},
    };
    for (const Case& c : cases) {
        Widget()->Grid()->FocusButton(0);
        auto fresh = System::MakeFrameContext();
        if (!c.saved.empty()) {
            auto record = boost::make_shared<MainMenuFrame::InternalData>();
            record->value = c.saved;
            fresh->internalData = record;
        }
        Enter(fresh, false);
        EXPECT_EQ(Widget()->Grid()->FocusedButtonIndex(), c.focused) << c.what;
    }
    // Another frame's record in the context: nothing is restored or saved.
    auto foreign = System::MakeFrameContext();
    foreign->internalData = boost::make_shared<System::IFrameInternalData>();
    Enter(foreign, false);
    Leave(false);
    EXPECT_FALSE(dynamic_cast<MainMenuFrame::InternalData*>(foreign->internalData.get()));
    scene->removeItem(frame_->GetWidget());
}

TEST_F(MainMenu, ForwardLeavesDropDirectoryClickDataAndReportBusinessContexts)
{
    auto* collector = Add(new TestSupport::BusinessCollector);
    Enter(System::MakeFrameContext(), false);
    ASSERT_EQ(collector->stack.size(), 1u);
    EXPECT_EQ(collector->stack.back()->whereCode, 2);
    Enter(System::MakeFrameContext(), true);   // back: no second push
    EXPECT_EQ(collector->stack.size(), 1u);
    Leave(false);
    EXPECT_EQ(collector->stack.size(), 1u);
    Leave(true);
    EXPECT_TRUE(collector->stack.empty());

    System::IFrameContextContainer<System::IFrameGlobalData> data;
    Statistics::YellowClickGlobalData::Put(data, 7);
    struct Other : System::IFrameGlobalData
    {
    };
    data.Set(boost::make_shared<Other>());
    frame_->PassGlobalData(data);
    EXPECT_FALSE(Statistics::YellowClickGlobalData::Get(data));
    EXPECT_TRUE(data.Get<Other>());
}

TEST_F(MainMenu, ActionsAndButtonsOpenTheirScreens)
{
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("tuvoMobile"));
    EXPECT_EQ(frame_->GetMenuButtonText().toString(), QStringLiteral("Exit"));
    EXPECT_EQ(frame_->GetCategories(), std::list<std::string>{frame_->GetContextCategory()});
    const System::AnimationSettings settings = frame_->GetAnimationSettings();
    EXPECT_EQ(settings.contextMenu, 2);
    EXPECT_EQ(settings.menuKey, 2);
    EXPECT_EQ(settings.searchPanel, 2);
    EXPECT_EQ(settings.confirmButton, 1);

    QStringList overflow;
    for (const auto& button : ResolveList<System::ISimpleButton>(frame_->GetActionOverflowCategory()))
        overflow << button->GetCaption().toString() + QLatin1Char('=') + QString::fromStdString(button->GetOrderKey());
    overflow.sort();
    EXPECT_EQ(overflow, (QStringList{"City select=z", "Settings=2"}));
    const auto context = ResolveList<System::ISimpleButton>(frame_->GetContextCategory());
    ASSERT_EQ(context.size(), 1u);
    EXPECT_EQ(context.front()->GetCaption().toString(), QStringLiteral("Exit"));

    frame_->OnPushDialClicked();   // nothing publishes "pushdial_frame"
    EXPECT_EQ(manager_->switches, 0);
    auto* settingsFrame = Add(new TestSupport::TestFrame({"settings_frame"}));
    frame_->OnSettingsClicked();
    ASSERT_EQ(manager_->switches, 1);
    EXPECT_EQ(manager_->frame.get(), static_cast<System::IScreenFrame*>(settingsFrame));
    frame_->OnSettingsClicked();   // already shown
    EXPECT_EQ(manager_->switches, 1);
}

TEST_F(MainMenu, ShowingStartsPositioningOnlyWhenItIsNotRunning)
{
    auto* location = Add(new TestSupport::FakeLocationService);
    for (const bool running : {true, false}) {
        location->running = running;
        Enter(System::MakeFrameContext(), false);
        EXPECT_TRUE(location->running);
    }
}

TEST_F(MainMenu, VisibleNotificationsReplaceThePlaceHolder)
{
    Widget()->Prepare();
    EXPECT_FALSE(Widget()->Notifications()->isVisible());
    EXPECT_TRUE(Widget()->PlaceHolder()->isVisible());
    System::NotificationButton::Params params;
    params.caption = System::UIString("note");
    auto* note = Add(new System::NotificationButton(nullptr, nullptr, params));
    note->SetVisible(true);
    Widget()->Prepare();
    EXPECT_TRUE(Widget()->Notifications()->isVisible());
    EXPECT_FALSE(Widget()->PlaceHolder()->isVisible());
    note->SetVisible(false);
    QCoreApplication::processEvents();
    Widget()->Prepare();
    EXPECT_FALSE(Widget()->Notifications()->isVisible());
    EXPECT_TRUE(Widget()->PlaceHolder()->isVisible());
}

} // namespace
