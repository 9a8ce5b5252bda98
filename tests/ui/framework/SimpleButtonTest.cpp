// Component buttons: keys, captions, clicks and notification visibility.
#include "system/registry/Resolve.h"
#include "ui/framework/SimpleButton.h"
#include "ui/framework/WidgetFactory.h"
#include "tests/support/ui/UiFakes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

struct IProbe
{
    virtual ~IProbe() = default;
};
struct ProbeFrame
{
};
struct Probe : IProbe
{
    explicit Probe(ProbeFrame*) {}
};

QZ_WIDGET_FACTORY_ITEM(IProbe, Probe, ProbeFrame);

namespace {

System::SimpleButton::Params Description(std::set<std::string> groups = {"g"})
{
    System::SimpleButton::Params description;
    description.groups = std::move(groups);
    description.caption = System::UIString(QStringLiteral("Caption"));
    return description;
}

class Receiver : public System::QZComponentBase
{
    Q_OBJECT
public:
    Receiver() : QZComponentBase("Receiver") {}
    void Initialize() override { ++initialized; }
    void Register() override { RegisterComponent(); }
    int initialized = 0;
    int clicks = 0;
public slots:
    void OnClicked() { ++clicks; }
};

TEST(SimpleButtonTest, GeneratedOrderKeysFollowCreationOrder)
{
    System::SimpleButton a(nullptr, nullptr, Description());
    System::SimpleButton b(nullptr, nullptr, Description());
    ASSERT_EQ(a.GetOrderKey().substr(0, 13), "SimpleButton_");
    EXPECT_EQ(a.GetOrderKey().size(), 19u);
    EXPECT_EQ(std::stoi(b.GetOrderKey().substr(13)), std::stoi(a.GetOrderKey().substr(13)) + 1);
    EXPECT_LT(a.GetOrderKey(), b.GetOrderKey());

    auto keyed = Description();
    keyed.orderKey = "zzzzz";
    EXPECT_EQ(System::SimpleButton(nullptr, nullptr, keyed).GetOrderKey(), "zzzzz");
}

TEST(SimpleButtonTest, NamesCaptionsAndKeys)
{
    auto description = Description();
    description.keyCode = Qt::Key_F1;
    System::SimpleButton button(nullptr, nullptr, description);
    EXPECT_EQ(button.GetName(), "SimpleButton");
    EXPECT_TRUE(button.GetObjectName().isEmpty());
    EXPECT_EQ(button.GetAltCaption().toString(), QStringLiteral("Caption"));
    button.SetAltCaption(System::UIString(QStringLiteral("Other")));
    EXPECT_EQ(button.GetAltCaption().toString(), QStringLiteral("Other"));
    EXPECT_TRUE(button.IsAvailable());
    EXPECT_EQ(button.GetCheckState(), 0);

    int clicks = 0;
    QObject::connect(&button, &System::SimpleButton::SignalOnClick, [&] { ++clicks; });
    EXPECT_FALSE(button.TakeKey(Qt::Key_F2));
    EXPECT_TRUE(button.TakeKey(Qt::Key_F1));
    EXPECT_EQ(clicks, 1);

    System::SimpleButton no_key(nullptr, nullptr, Description());
    EXPECT_FALSE(no_key.TakeKey(-2));
    EXPECT_FALSE(no_key.TakeKey(0));
}

TEST(SimpleButtonTest, FirstClickInitialisesAComponentReceiverBeforeItsSlotRuns)
{
    auto* receiver = new Receiver;
    auto receiver_holder = System::MakeComponentHolder(receiver);
    auto* button = new System::SimpleButton(receiver, SLOT(OnClicked()), Description({"panel_test"}));
    auto button_holder = System::MakeComponentHolder(button);
    EXPECT_EQ(ResolveList<System::ISimpleButton>("panel_test").size(), 1u);

    button->OnClick();
    EXPECT_EQ(receiver->initialized, 1);
    EXPECT_EQ(receiver->clicks, 0);   // queued
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver->clicks, 1);
    button->OnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver->clicks, 2);
    EXPECT_EQ(receiver->initialized, 1);
}

TEST(NotificationButtonTest, VisibilityChangesAreAnnouncedOnceAndThePanelAlwaysFindsIt)
{
    System::NotificationButton::Params description;
    description.groups = {"elsewhere"};
    auto* button = new System::NotificationButton(nullptr, nullptr, description);
    auto holder = System::MakeComponentHolder(button);
    int changes = 0;
    QObject::connect(button, &System::NotificationButton::SignalVisibilitychanged, [&] { ++changes; });
    button->SetVisible(false);
    EXPECT_EQ(changes, 0);
    button->SetVisible(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(ResolveList<System::NotificationButton>("notifications_panel").size(), 1u);
    EXPECT_EQ(ResolveList<System::ISimpleButton>("elsewhere").size(), 1u);
}

TEST(ScreenActivatorButtonTest, ShowsItsFrameThroughTheScreenManagerOrDoesNothing)
{
    auto* frame = new TestSupport::TestFrame({"target_frame"});
    auto frameHolder = System::MakeComponentHolder(frame);
    System::ScreenActivatorButton::Params params;
    params.targetFrameId = frame->GetId();
    params.animation = 4;
    params.frameContext = System::MakeFrameContext();
    System::ScreenActivatorButton button(params);
    int signals_ = 0;
    QObject::connect(&button, &System::SimpleButton::SignalOnClick, [&] { ++signals_; });
    button.OnClick();   // no screen manager: nothing

    auto* manager = new TestSupport::FakeScreenManager;
    auto managerHolder = System::MakeComponentHolder(manager);
    button.OnClick();
    ASSERT_EQ(manager->switches, 1);
    EXPECT_EQ(manager->frame.get(), static_cast<System::IScreenFrame*>(frame));
    EXPECT_EQ(manager->context, params.frameContext);
    EXPECT_EQ(manager->animation, 4);
    EXPECT_EQ(signals_, 0);

    System::ScreenActivatorButton missing(Description(), 987654);
    missing.OnClick();
    EXPECT_EQ(manager->switches, 1);
    manager->frame.reset();
}

TEST(WidgetFactoryTest, RegisteredEntryMakesTheWidgetForAFrame)
{
    ProbeFrame frame;
    using Info = WFPrivate::WidgetFactoryInfo<IProbe, ProbeFrame>;
    std::unique_ptr<IProbe> made(Info::Create(&frame));
    EXPECT_TRUE(dynamic_cast<Probe*>(made.get()));
    EXPECT_FALSE(Info::Create(nullptr));
}

} // namespace

#include "SimpleButtonTest.moc"
