// The location widgets: the state indicator on the map's edge, the compass widgets of lists and
// cards, and their installation into the location module and the widget factory.
#include "core/localisation/LocaleFormats.h"
#include "location/position/LocationChecker.h"
#include "location/position/LocationModule.h"
#include "location/position/PositioningMethodNotification.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/SpatialObject.h"
#include "tests/location/position/PositionFixture.h"
#include "tests/ui/location/LocationUiFakes.h"
#include "ui/location/DetermineLocDlg.h"
#include "ui/location/LocationStateIndicatorWidget.h"
#include "ui/location/NavigatorWidget.h"
#include "ui/toolkit/panels/GraphicsRotatedImage.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using Record = qzLocation::Data::Location;
using State = Location::ILocationStateIndicatorController::State;

// The map's edges: takes the widgets over and counts the relayouts.
class FakeEdges : public Location::IIndicatorEdges
{
public:
    ~FakeEdges() override { qDeleteAll(widgets); }
    int AddWidget(QGraphicsWidget* widget, int edge, int* alignment, int) override
    {
        widgets.push_back(widget);
        edges.push_back(edge);
        alignments.push_back(*alignment);
        return 10 + static_cast<int>(widgets.size());
    }
    void RelayoutWidget(int id) override { relayouts.push_back(id); }
    QList<QGraphicsWidget*> widgets;
    std::vector<int> edges, alignments, relayouts;
};

class FakeNotification : public TestSupport::FakeComponent<Location::IPositioningMethodNotification>
{
public:
    FakeNotification() : FakeComponent("PositioningMethodNotification") {}
    void ShowPositioningMethodNotification(int method, bool gps) override { shown.push_back({method, gps}); }
    std::vector<std::pair<int, bool>> shown;
};

class StateIndicatorWidget : public ::testing::Test
{
protected:
    StateIndicatorWidget()
    {
        holders_.push_back(System::MakeComponentHolder(notification_));
        Location::IIndicatorEdges::Installed() = &edges_;
    }
    ~StateIndicatorWidget() override { Location::IIndicatorEdges::Installed() = nullptr; }

    Location::LocationStateIndicatorWidget* Made()
    {
        Location::LocationStateIndicatorWidget::MakeView(controller_);
        return edges_.widgets.isEmpty() ? nullptr
                                        : dynamic_cast<Location::LocationStateIndicatorWidget*>(edges_.widgets.back());
    }

    FakeEdges edges_;
    Location::LocationStateIndicatorController controller_;
    FakeNotification* notification_ = new FakeNotification;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(StateIndicatorWidget, WithoutMapEdgesNoWidgetIsMade)
{
    Location::IIndicatorEdges::Installed() = nullptr;
    Location::LocationStateIndicatorWidget::MakeView(controller_);
    EXPECT_TRUE(edges_.widgets.isEmpty());
}

TEST_F(StateIndicatorWidget, ShowsTheIconsOfEachStateAndHidesWhenThereIsNone)
{
    auto* widget = Made();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(edges_.edges, std::vector<int>{1});
    EXPECT_EQ(edges_.alignments, std::vector<int>{Qt::AlignLeft});
    EXPECT_EQ(widget->EdgeWidgetId(), 11);
    EXPECT_FALSE(widget->isVisible());
    // The satellite icon comes first in the row.
    EXPECT_EQ(widget->ItemAt(0), widget->SatelliteImage());
    EXPECT_EQ(widget->ItemAt(1), widget->SourceImage());

    struct Case
    {
        State state;
        bool visible;
        QString source, satellite;
    };
    const Case cases[] = {
        {{0, 2, true, false, false}, true, "location_cellnet", ""},
        {{7, 1, true, true, false}, true, "", "location_signal_sat7"},
        {{12, 1, true, true, false}, true, "", "location_signal_sat10p"},
        {{3, 1, true, true, true}, true, "", "location_no_signal_sat3"},
        {{0, 7, false, false, false}, false, "", ""},
        {{4, 3, true, true, false}, true, "location_wifi", "location_no_signal_sat4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString() + "/" + c.satellite.toStdString());
        controller_.Update(c.state);
        EXPECT_EQ(widget->isVisible(), c.visible);
        if (!c.visible)
            continue;
        EXPECT_EQ(widget->SourceImage()->objectName(), c.source);
        EXPECT_EQ(widget->SatelliteImage()->objectName(), c.satellite);
        EXPECT_EQ(widget->SourceImage()->isVisible(), !c.source.isEmpty());
        EXPECT_EQ(widget->SatelliteImage()->isVisible(), !c.satellite.isEmpty());
    }
    // The edge bar is laid out again only when an icon appears or goes.
    EXPECT_EQ(edges_.relayouts, (std::vector<int>{11, 11, 11}));
}

TEST_F(StateIndicatorWidget, ATapShowsThePositioningMethodOfTheLastShownState)
{
    auto* widget = Made();
    ASSERT_NE(widget, nullptr);
    controller_.Update({5, 1, true, true, false});
    controller_.Update({0, 7, false, false, false});   // hidden: the stored values stay
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    QGraphicsScene scene;
    scene.addItem(widget);
    widget->show();
    scene.sendEvent(widget, &press);
    scene.removeItem(widget);
    EXPECT_TRUE(press.isAccepted());
    ASSERT_EQ(notification_->shown.size(), 1u);
    EXPECT_EQ(notification_->shown[0], (std::make_pair(1, true)));
}

// An object at a map point.
class PlacedObject : public System::ActiveObject<System::IActiveObject>
{
public:
    PlacedObject(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override
    {
        return boost::make_shared<System::SpatialObject>(x_, y_);
    }

private:
    std::int32_t x_, y_;
};

class FakeCompass : public TestSupport::FakeComponent<Mobility::IOrientation>
{
public:
    FakeCompass() : FakeComponent("Orientation") {}
    bool IsCompassAvailable() override { return available; }
    void AddAzimuthListener(Mobility::IUserAzimuthListener* l) override { listeners.insert(l); }
    void RemoveAzimuthListener(Mobility::IUserAzimuthListener* l) override { listeners.remove(l); }
    boost::optional<Mobility::UserAzimuthData> GetLastAzimuth() override { return last; }
    QSet<Mobility::IUserAzimuthListener*> listeners;
    boost::optional<Mobility::UserAzimuthData> last;
    bool available = true;
};

class CompassWidget : public ::testing::Test
{
protected:
    CompassWidget()
    {
        for (System::QZComponentBase* c : std::initializer_list<System::QZComponentBase*>{
                 service_, new TestSupport::FakeCityMap, compass_, new TestSupport::FakeTransformation,
                 new Location::LocationChecker})
            holders_.push_back(System::MakeComponentHolder(c));
        service_->location = Record(37.6, 55.75, 20);   // map point (30000, 25000)
    }

    template <class I>
    I* Create()
    {
        return WFPrivate::WidgetFactoryInfo<I, QGraphicsItem>::Create(&parent_);
    }

    TestSupport::FakeLocationService* service_ = new TestSupport::FakeLocationService;
    FakeCompass* compass_ = new FakeCompass;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    QGraphicsRectItem parent_;
};

TEST_F(CompassWidget, TheVerticalWidgetShowsItsPictureUntilTheArrowCanPoint)
{
    auto* made = Create<Location::INavigatorGraphicsWidgetVertical>();
    ASSERT_NE(made, nullptr);
    auto* widget = dynamic_cast<NavigatorWidget*>(made->GetWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentItem(), &parent_);
    EXPECT_EQ(widget->ItemAt(0), widget->InsteadImage());
    EXPECT_EQ(widget->ItemAt(1), widget->CompassImage());
    EXPECT_EQ(widget->ItemAt(2), widget->DistanceLabel());
    EXPECT_EQ(widget->InsteadImage()->objectName(), "NavigatorWidgetVertical_image_instead_compass");
    EXPECT_EQ(widget->CompassImage()->objectName(), "NavigatorWidget-compass");
    EXPECT_TRUE(widget->InsteadImage()->isVisible());
    EXPECT_FALSE(widget->CompassImage()->isVisible());

    compass_->last = Mobility::UserAzimuthData{0, 1};
    made->SetActiveObject(boost::make_shared<PlacedObject>(30100, 25000));   // 1 m east
    EXPECT_TRUE(widget->CompassImage()->isVisible());
    EXPECT_FALSE(widget->InsteadImage()->isVisible());
    EXPECT_FLOAT_EQ(widget->CompassImage()->Angle(), 450);
    EXPECT_EQ(widget->DistanceLabel()->text().toString(), Core::FormatDistance(1, System::UIString("%1%2")).toString());

    // The compass turns the arrow; a small turn within the 5 degree step is not redrawn.
    compass_->listeners.values().front()->OnUserAzimuthChanged({90, 1});
    EXPECT_FLOAT_EQ(widget->CompassImage()->Angle(), 360);
    EXPECT_FLOAT_EQ(widget->CompassImage()->DrawnAngle(), 360);
    // The arrow keeps a picture's size through the layouts that follow each turn.
    widget->CompassImage()->setMinimumSize(40, 40);
    widget->CompassImage()->setMaximumSize(40, 40);
    widget->CompassImage()->resize(40, 40);
    QImage drawn(40, 40, QImage::Format_ARGB32);
    QPainter painter(&drawn);
    widget->CompassImage()->paint(&painter, nullptr, nullptr);
    compass_->listeners.values().front()->OnUserAzimuthChanged({92, 1});
    EXPECT_FLOAT_EQ(widget->CompassImage()->Angle(), 358);
    EXPECT_FLOAT_EQ(widget->CompassImage()->DrawnAngle(), 360);

    made->SetActiveObject({});
    EXPECT_FALSE(widget->CompassImage()->isVisible());
    EXPECT_TRUE(widget->InsteadImage()->isVisible());
    EXPECT_FLOAT_EQ(widget->CompassImage()->Angle(), 0);
    EXPECT_FALSE(widget->DistanceLabel()->text().isEmpty());   // the old text stays
    EXPECT_TRUE(compass_->listeners.isEmpty());
}

TEST_F(CompassWidget, TheHorizontalWidgetShowsTextThenArrowAndFollowsTheLocation)
{
    compass_->available = false;
    auto* made = Create<Location::INavigatorGraphicsWidgetHorizontal>();
    ASSERT_NE(made, nullptr);
    auto* widget = dynamic_cast<NavigatorWidget*>(made->GetWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->ItemAt(0), widget->DistanceLabel());
    EXPECT_EQ(widget->ItemAt(1), widget->CompassImage());
    EXPECT_EQ(widget->ItemAt(2), widget->InsteadImage());
    EXPECT_FALSE(widget->InsteadImage()->isVisible());

    made->SetActiveObject(boost::make_shared<PlacedObject>(30000, 35000));   // 100 m north
    const QString first = widget->DistanceLabel()->text().toString();
    EXPECT_EQ(first, Core::FormatDistance(100, System::UIString("%1%2")).toString());
    EXPECT_FALSE(widget->CompassImage()->isVisible());   // no compass on this phone

    service_->Announce(Record(37.6, 55.70, 20));   // 50 m further south
    EXPECT_EQ(widget->DistanceLabel()->text().toString(), first);   // queued: after the service's emit
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->DistanceLabel()->text().toString(), Core::FormatDistance(150, System::UIString("%1%2")).toString());
    delete widget;
}

TEST_F(CompassWidget, WithoutAParentTheFactoryMakesNothing)
{
    using Vertical = WFPrivate::WidgetFactoryInfo<Location::INavigatorGraphicsWidgetVertical, QGraphicsItem>;
    EXPECT_EQ(Vertical::Create(nullptr), nullptr);
}

class LocationModuleWidgets : public TestSupport::PositionPlatform
{
};

// The widget library installs its makers when it loads.
TEST_F(LocationModuleWidgets, TheModuleMakesTheDialogAfterTheStateIndicator)
{
    std::vector<std::string> names;
    std::vector<System::QZComponentBase*> made;
    Location::CreateLocationComponents([&](System::QZComponentBase* c) {
        names.push_back(c->GetName());
        made.push_back(c);
    });
    const auto indicator = std::find(names.begin(), names.end(), "LocationStateIndicator");
    ASSERT_NE(indicator, names.end());
    ASSERT_NE(indicator + 1, names.end());
    EXPECT_EQ(*(indicator + 1), "DetermineLocDlg");
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        delete *it;
}

} // namespace
