// The settings screen: its grid of control-panel buttons, focus per visit and relayout.
#include "app/screens/LanguageChoiceFrame.h"
#include "app/screens/LanguageChoiceWidget.h"
#include "app/screens/SettingsFrame.h"
#include "app/screens/SettingsWidget.h"
#include "app/shell/UISettingsComponent.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "ui/framework/SimpleButton.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager_ = Add(new TestSupport::MenuScreenManager);
        frame_ = Add(new SettingsFrame);
    }
    void TearDown() override
    {
        frame_->OnHidden({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    void Button(const char* caption, const char* key)
    {
        System::SimpleButton::Params params;
        params.groups = {"control_panel"};
        params.orderKey = key;
        params.caption = System::UIString(QString::fromLatin1(caption));
        Add(new System::SimpleButton(nullptr, nullptr, params));
    }
    SettingsWidget* Widget() { return dynamic_cast<SettingsWidget*>(frame_->GetWidget()); }
    QStringList Captions()
    {
        QList<ScreenButtonsGraphicsWidget::Button*> buttons;
        for (QGraphicsItem* child : Widget()->Grid()->childItems())
            if (child->type() == ScreenButtonsGraphicsWidget::Button::Type)
                buttons << static_cast<ScreenButtonsGraphicsWidget::Button*>(child);
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->index < b->index; });
        QStringList captions;
        for (auto* button : buttons)
            captions << button->QSimpleButtonGraphicsItem::Button()->GetCaption().toString();
        return captions;
    }
    void Enter(const System::IFrameContextPtr& context)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        frame_->Enter(record);
        frame_->SetState(System::IScreenFrame::Showing, record);
        frame_->SetState(System::IScreenFrame::Shown, record);
    }
    void Leave()
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        frame_->SetState(System::IScreenFrame::Hiding, record);
        frame_->SetState(System::IScreenFrame::Hidden, record);
    }

    TestSupport::MenuScreenManager* manager_ = nullptr;
    SettingsFrame* frame_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(Settings, KeylessButtonsKeepTheirCreationOrderBeforeTheAboutKey)
{
    Button("About", "zzz");
    Button("General", "");
    Button("Map", "");
    Button("Directories", "m");
    Button("Downloads", "m");
    Enter(System::MakeFrameContext());
    EXPECT_EQ(Captions(), (QStringList{"General", "Map", "Directories", "Downloads", "About"}));
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("Settings"));
    EXPECT_EQ(frame_->GetAnimationSettings().searchPanel, 1);

    // A new visit builds a new grid with the buttons published since.
    QPointer<QGraphicsWidget> old(frame_->GetWidget());
    Leave();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    Button("Extra", "n");
    Enter(System::MakeFrameContext());
    EXPECT_EQ(Captions().size(), 6);
}

TEST_F(Settings, TheFocusComesBackThroughTheHistoryAndTheLayoutIsRefreshedAfterTheSwitch)
{
    for (const char* key : {"a", "b", "c", "d"})
        Button(key, key);
    QGraphicsScene scene;
    QEvent activate(QEvent::WindowActivate);   // an active scene, as under a shown view
    QCoreApplication::sendEvent(&scene, &activate);
    const System::IFrameContextPtr context = System::MakeFrameContext();
    auto prepare = [&] {
        scene.addItem(frame_->GetWidget());
        frame_->GetWidget()->resize(480, 800);
        Widget()->Prepare();
        for (QGraphicsItem* child : Widget()->Grid()->childItems())
            child->setFlag(QGraphicsItem::ItemIsFocusable);
    };
    prepare();
    Enter(context);
    EXPECT_TRUE(manager_->styleUpdates.empty());   // queued until the switch is over
    QCoreApplication::processEvents();
    EXPECT_EQ(manager_->styleUpdates, std::vector<System::IScreenManager::UpdateProps>{1});
    Widget()->Grid()->FocusButton(2);
    Leave();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    prepare();
    Enter(context);   // back through the history: the same context
    EXPECT_EQ(Widget()->Grid()->FocusedButtonIndex(), 2);

    // A saved value of another type restores nothing and throws nothing.
    auto foreign = System::MakeFrameContext();
    auto record = boost::make_shared<SettingsFrame::InternalData>();
    record->value = QString("2");
    foreign->internalData = record;
    Widget()->Grid()->FocusButton(0);
    EXPECT_NO_THROW(Enter(foreign));
    EXPECT_EQ(Widget()->Grid()->FocusedButtonIndex(), 0);
    EXPECT_NO_THROW(Leave());
    scene.clear();
}

TEST_F(Settings, TheLanguageSectionOpensTheChoiceWhichGoesBackAfterAChoice)
{
    auto* languages = Add(new LanguageChoiceFrame);
    const auto members = ResolveList<Mine::ISettingsMember>("general_settings");
    ASSERT_EQ(members.size(), 1u);
    const auto section = members.front()->CreateSettingsWidget();
    EXPECT_EQ(section->GetPriority(), QStringLiteral("0"));   // before sections keyed "z"
    section->GetWidget()->setProperty("priority", QStringLiteral("5"));
    EXPECT_EQ(section->GetPriority(), QStringLiteral("5"));
    section->Apply();

    dynamic_cast<LanguageSettingsWidget*>(section.get())->SlotSelectLanguage();
    ASSERT_EQ(manager_->switches, 1);
    EXPECT_EQ(manager_->frame.get(), static_cast<System::IScreenFrame*>(languages));
    EXPECT_EQ(languages->GetCaption().toString(), QStringLiteral("Choose language"));

    auto* list = dynamic_cast<LanguageChoiceWidget*>(languages->GetWidget());
    ASSERT_TRUE(list);
    list->OnLanguageSelected(QStringLiteral("english"));
    EXPECT_EQ(manager_->backs, 0);
    list->OnLanguageSelected(QStringLiteral("en"));
    EXPECT_EQ(manager_->backs, 1);
    languages->OnHidden({});
}

TEST(InterfaceSettings, OnThisPlatformTheSectionOffersNoRowAndComesLast)
{
    auto* component = new UISettingsComponent;
    const auto holder = System::MakeComponentHolder(component);
    const auto members = ResolveList<Mine::ISettingsMember>("general_settings");
    ASSERT_EQ(members.size(), 1u);
    const auto section = members.front()->CreateSettingsWidget();
    auto* widget = dynamic_cast<UISettingsWidget*>(section.get());
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->childItems().isEmpty());   // neither the bottom bar nor the theme may change
    EXPECT_FALSE(widget->BottomBarRow());
    EXPECT_FALSE(widget->SmallThemeRow());
    EXPECT_EQ(section->GetPriority(), QStringLiteral("z"));
    EXPECT_NO_THROW(section->Apply());
    EXPECT_NE(members.front()->CreateSettingsWidget(), section);   // a new section per call
}

} // namespace
