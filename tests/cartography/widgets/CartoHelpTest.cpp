// The help hint over the map: one picture at a time, withdrawn by name, by an empty name or when
// its time is up, and the picture widget that follows it.

#include "cartography/widgets/CartoHelp.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QGraphicsWidget>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>

namespace CartoHelpTest {

using Cartography::CartoHelp;
using Cartography::CartoHelpGraphicsWidget;

// The hint's signals in order: "image <name>" ("image null" for a null name) and "status".
struct Recorder
{
    explicit Recorder(CartoHelp& help)
    {
        QObject::connect(&help, &CartoHelp::SignalChangeImage, [this](const QString& name) {
            heard << (name.isNull() ? QStringLiteral("image null") : QStringLiteral("image ") + name);
        });
        QObject::connect(&help, &CartoHelp::SignalStatusChanged, [this] { heard << QStringLiteral("status"); });
    }
    QStringList Take() { return std::exchange(heard, {}); }
    QStringList heard;
};

struct CartoHelpFixture : ::testing::Test
{
    CartoHelpFixture() { help.Initialize(); }
    CartoHelp help;
    Recorder recorder{help};
};

TEST_F(CartoHelpFixture, TheSamePictureAgainChangesNothingAndKeepsTheCountdown)
{
    help.Show("A", 3);
    EXPECT_TRUE(help.IsShown());
    EXPECT_EQ(recorder.Take(), (QStringList{"image A", "status"}));
    help.Show("A", -1);
    EXPECT_EQ(recorder.Take(), QStringList{});
    EXPECT_GT(help.RemainingTime(), 0);
    EXPECT_LT(help.RemainingTime(), 4000); // not restarted with the 15 s default (timers may slip 5%)
}

TEST_F(CartoHelpFixture, AnotherPictureReplacesTheHintAndRestartsTheCountdownWithItsTime)
{
    help.Show("A", 3);
    help.Show("B", -1);
    EXPECT_EQ(recorder.Take(), (QStringList{"image A", "status", "image B", "status"}));
    EXPECT_GT(help.RemainingTime(), 3000);
    EXPECT_LT(help.RemainingTime(), 16000);
}

TEST_F(CartoHelpFixture, HideWithdrawsOnlyTheShownPictureOrAnyWithAnEmptyName)
{
    struct Case
    {
        QString hidden;
        bool withdrawn;
    };
    for (const Case& c : {Case{"B", false}, Case{"A", true}, Case{"", true}, Case{QString(), true}}) {
        SCOPED_TRACE(c.hidden.isNull() ? QStringLiteral("null").toStdString() : c.hidden.toStdString());
        help.Show("A", 5);
        recorder.Take();
        help.Hide(c.hidden);
        EXPECT_EQ(help.IsShown(), !c.withdrawn);
        EXPECT_EQ(recorder.Take(), (c.withdrawn ? QStringList{"image null", "status"} : QStringList{}));
        EXPECT_EQ(help.RemainingTime() > 0, !c.withdrawn);
        help.Hide(QString());
    }
}

TEST_F(CartoHelpFixture, WithdrawingWhenNothingIsShownStillTellsTheListeners)
{
    help.Hide("");
    EXPECT_FALSE(help.IsShown());
    EXPECT_EQ(recorder.Take(), (QStringList{"image null", "status"}));
}

TEST_F(CartoHelpFixture, TheTimeoutPropertySetsTheDefaultTimeAndExpiryWithdrawsTheHint)
{
    EXPECT_EQ(help.property("showTimeout").toInt(), 15);
    ASSERT_TRUE(help.setProperty("showTimeout", 0));
    help.Show("A", -1);
    recorder.Take();
    EXPECT_EQ(help.RemainingTime(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(help.IsShown());
    EXPECT_EQ(recorder.Take(), (QStringList{"image null", "status"}));
}

TEST_F(CartoHelpFixture, ATimeTooLongForTheTimerWaitsTheLongestItCan)
{
    help.Show("A", INT_MAX);
    QCoreApplication::processEvents();
    EXPECT_TRUE(help.IsShown()); // not an overflowed, already expired countdown
}

TEST_F(CartoHelpFixture, AWidgetMadeWhileAHintIsUpShowsItAtOnce)
{
    QGraphicsWidget parent;
    std::unique_ptr<CartoHelpGraphicsWidget> quiet(help.CreateWidget(&parent));
    EXPECT_EQ(recorder.Take(), QStringList{}); // nothing up: nothing sent
    EXPECT_TRUE(quiet->imageName().isNull());

    help.Show("callout_help", -1);
    EXPECT_EQ(quiet->imageName(), "callout_help");
    recorder.Take();
    std::unique_ptr<CartoHelpGraphicsWidget> late(help.CreateWidget(&parent));
    EXPECT_EQ(recorder.Take(), (QStringList{"image callout_help", "status"}));
    EXPECT_EQ(late->parentItem(), &parent);
    EXPECT_EQ(late->imageName(), "callout_help");

    help.Hide("");
    EXPECT_TRUE(late->imageName().isNull());
}

TEST(CartoHelpGraphicsWidget, StartsHiddenDisabledAboveTheMapAndDrawsThePlainPicture)
{
    CartoHelpGraphicsWidget widget(nullptr);
    EXPECT_FALSE(widget.isVisible());
    EXPECT_FALSE(widget.isEnabled());
    EXPECT_EQ(widget.zValue(), 4.0);
    EXPECT_EQ(widget.acceptedMouseButtons(), Qt::NoButton);
    EXPECT_EQ(widget.alignment(), 0x1084);
    widget.OnSignalChangeImage("zoom_help");
    EXPECT_EQ(widget.imageName(), "zoom_help");
    EXPECT_EQ(widget.ImageNameForState(), QString()); // no state variant, though disabled
    QObject owner;
    widget.SetParentObject(&owner);
    EXPECT_EQ(widget.parent(), &owner);
    widget.SetParentObject(nullptr);
}

TEST(CartoHelp, FoundAsTheHintAsPickerAndAsItself)
{
    auto* help = new CartoHelp;
    auto holder = System::MakeComponentHolder(help);
    EXPECT_EQ(Resolve<Cartography::ICartoHelp>().get(), static_cast<Cartography::ICartoHelp*>(help));
    EXPECT_EQ(System::ResolveByName<Cartography::ICartoHelp>("route_point_picker").get(),
              static_cast<Cartography::ICartoHelp*>(help));
    EXPECT_EQ(Resolve<CartoHelp>().get(), help);
    EXPECT_EQ(help->qt_metacast("ICartoHelp"), static_cast<void*>(static_cast<Cartography::ICartoHelp*>(help)));
    EXPECT_EQ(help->qt_metacast("Cartography::CartoHelp"), static_cast<void*>(help));
}

} // namespace CartoHelpTest
