// The map's graphics factory: which widget it makes for each role and kind of object; the callout
// content panels' texts, letter case, reuse of the same object and click modes; the favourite
// icons, among them the geocoded point's icon that shows the icon of the object found there.

#include "cartography/callout/CalloutContentPanels.h"
#include "cartography/callout/GraphicsActiveObjectFactory.h"
#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "cartography/objects/AddressObjectsGroup.h"
#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "cartography/widgets/MapFavIcons.h"
#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/GraphicsListPanel.h"

#include <QCoreApplication>
#include <QGraphicsWidget>

#include <gtest/gtest.h>

namespace MapGraphicsFactoryTest {

using System::IActiveObjectPtr;

class Thing : public System::ActiveObject<System::IActiveObject>
{
public:
    Thing(QString caption, QString description, QString typeCaption, bool openable = false)
        : caption_(std::move(caption)), description_(std::move(description)), type_(std::move(typeCaption)),
          openable_(openable)
    {
    }
    System::ActiveObjectType GetType() const override { return 7301; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return type_; }
    System::UIString GetCaption() const override { return caption_; }
    QString GetDescription() const override { return description_; }
    bool CanOpen() const override { return openable_; }

private:
    QString caption_, description_, type_;
    bool openable_;
};

IActiveObjectPtr MakeThing(const QString& caption, const QString& description = {}, const QString& type = {},
                           bool openable = false)
{
    return IActiveObjectPtr(new Thing(caption, description, type, openable));
}

IActiveObjectPtr MakePoint(const IActiveObjectPtr& found, const QString& caption = QStringLiteral("point"))
{
    System::MapPoint where;
    where.x = 10;
    where.y = 20;
    return IActiveObjectPtr(new Cartography::ActiveGeocodedPoint(where, boost::none, boost::none, 0, found,
                                                                 System::UIString(caption), System::UIString(), 2));
}

template <class T>
IActiveObjectPtr Make()
{
    return IActiveObjectPtr(new T(1, System::IActiveObject::AutoDetect));
}

struct Factory : ::testing::Test
{
    boost::shared_ptr<System::ComponentHolder> holder =
        System::MakeComponentHolder(new Cartography::GraphicsActiveObjectFactory);

    // The class name of the widget made for (T, object); "" for none.
    template <class T>
    static std::string Made(const IActiveObjectPtr& object)
    {
        IGraphicsActiveObject* widget = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<T>(), object);
        if (!widget)
            return "";
        std::string name = widget->GetWidget()->metaObject()->className();
        EXPECT_EQ(widget->GetActiveObject() ? widget->GetActiveObject().get() : object.get(), object.get());
        widget->DeferredDelete(true);
        return name;
    }

    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Factory, FavouriteIconsFollowTheKindOfObject)
{
    const IActiveObjectPtr building = Make<Cartography::CartoObjectAddress>();
    const struct
    {
        IActiveObjectPtr object;
        const char* icon;
    } cases[] = {
        {building, "Cartography::BuildingFavIcon"},
        {Make<Cartography::CartoObjectStreet>(), "Cartography::StreetFavIcon"},
        {Make<Cartography::CartoObjectSight>(), "Cartography::SightFavIcon"},
        {Make<Cartography::CartoObjectStoppingPlatform>(), "Cartography::StoppingPlatformFavIcon"},
        {Make<Cartography::CartoObjectCity>(), "Cartography::CityFavIcon"},
        {Make<Cartography::CartoObjectRoad>(), "Cartography::RoadFavIcon"},
        {Make<Cartography::CartoObjectLandmark>(), "Cartography::TerritoryFavIcon"},
        {Make<Cartography::CartoObjectParking>(), "Cartography::TerritoryFavIcon"},
        {Make<Cartography::CartoObjectTerritory>(), "Cartography::TerritoryFavIcon"},
        {Make<Cartography::CartoObjectDistrict>(), "Cartography::TerritoryFavIcon"},
        {Make<Cartography::CartoObjectDivision>(), "Cartography::TerritoryFavIcon"},
        {Make<Cartography::CartoObjectLarial>(), "Cartography::TerritoryFavIcon"},
        {IActiveObjectPtr(new Cartography::AddressObjectsGroup), "Cartography::BuildingFavIcon"},
        {MakePoint(building), "Cartography::ActiveGeocodedPointFavIcon"},
        {MakeThing("other"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Made<IGraphicsFavIcon>(c.object), c.icon) << c.icon;
    EXPECT_EQ(Made<Cartography::MapPointFavIcon>(MakePoint(nullptr)), "Cartography::MapPointFavIcon");
    EXPECT_EQ(Made<Cartography::MapPointFavIcon>(building), "");
}

TEST_F(Factory, CalloutContentFollowsTheKindOfObjectAndDefaultsForOthers)
{
    const struct
    {
        IActiveObjectPtr object;
        const char* panel;
    } cases[] = {
        {Make<Cartography::CartoObjectSight>(), "Cartography::GraphicsCalloutSight"},
        {Make<Cartography::CartoObjectLandmark>(), "Cartography::GraphicsCalloutLandmarkPanel"},
        {Make<Cartography::CartoObjectParking>(), "Cartography::GraphicsCalloutParkingPanel"},
        {Make<Cartography::CartoObjectRoad>(), "Cartography::GraphicsCalloutDefaultPanel"},
        {MakePoint(nullptr), "Cartography::GraphicsCalloutActiveGeopointPanel"},
        {IActiveObjectPtr(new Cartography::AddressObjectsGroup), "Cartography::GraphicsCalloutDefaultPanel"},
        {MakeThing("other"), "Cartography::GraphicsCalloutDefaultPanel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Made<Cartography::ICalloutGraphicsActiveObject>(c.object), c.panel) << c.panel;
}

TEST_F(Factory, MakesNoListRowsOfItsOwnYetAndNothingForAnEmptyObject)
{
    EXPECT_EQ(Made<IGraphicsListPanel>(Make<Cartography::CartoObjectPoi>()), "");
    EXPECT_EQ(Made<Search::IGraphicsSearchPanel>(Make<Cartography::CartoObjectCity>()), "");
    const auto factory = GraphicsActiveObjectFactoryBase::FindFactory(
        &ClassIdOf<Cartography::ICalloutGraphicsActiveObject>(), 7301, false);
    ASSERT_TRUE(factory);
    for (IGraphicsActiveObject::ClassId id : {&ClassIdOf<IGraphicsFavIcon>(),
                                              &ClassIdOf<Cartography::ICalloutGraphicsActiveObject>(),
                                              &ClassIdOf<Cartography::MapPointFavIcon>()})
        EXPECT_EQ(factory->Create(id, IActiveObjectPtr()), nullptr);
}

TEST(CalloutDefaultPanel, ShowsCaptionOverDescriptionElseTypeNameWithCapitalLetters)
{
    const struct
    {
        const char *caption, *description, *type, *first, *second;
    } cases[] = {
        {"gorky park", "a park by the river", "park", "Gorky park", "A park by the river"},
        {"gorky park", "gorky park", "park", "Gorky park", "Park"},
        {"park", "park", "park", "Park", ""},
        {"", "a park", "park", "", "A park"},
    };
    for (const auto& c : cases) {
        Cartography::GraphicsCalloutDefaultPanel panel;
        panel.SetActiveObject(MakeThing(c.caption, c.description, c.type));
        EXPECT_EQ(panel.GetFirstText().toString(), c.first) << c.caption;
        EXPECT_EQ(panel.GetSecondText().toString(), c.second) << c.caption;
        EXPECT_EQ(panel.GetClickMode(), 0);
    }
}

TEST(CalloutDefaultPanel, TheSameObjectAgainLeavesThePanelAsItIs)
{
    Cartography::GraphicsCalloutDefaultPanel panel;
    const IActiveObjectPtr object = MakeThing("first", "second");
    panel.SetActiveObject(object);
    panel.SetTexts(System::UIString("changed"), System::UIString());
    panel.SetActiveObject(object);
    EXPECT_EQ(panel.GetFirstText().toString(), "changed");
    panel.SetActiveObject(MakeThing("another"));
    EXPECT_EQ(panel.GetFirstText().toString(), "Another");
    EXPECT_EQ(panel.GetActiveObject()->GetCaption().toString(), "another");
}

TEST(CalloutTypedPanels, AnObjectOfAnotherKindLeavesThePanelEmpty)
{
    Cartography::GraphicsCalloutLandmarkPanel landmark;
    Cartography::GraphicsCalloutParkingPanel parking;
    Cartography::GraphicsCalloutActiveGeopointPanel point;
    for (Cartography::GraphicsCalloutTwoLinePanel* panel :
         std::initializer_list<Cartography::GraphicsCalloutTwoLinePanel*>{&landmark, &parking, &point}) {
        panel->SetActiveObject(MakeThing("caption", "description"));
        EXPECT_FALSE(panel->GetActiveObject());
        EXPECT_TRUE(panel->GetFirstText().isEmpty());
        EXPECT_TRUE(panel->GetSecondText().isEmpty());
    }
    const IActiveObjectPtr parkingObject = Make<Cartography::CartoObjectParking>();
    parking.SetActiveObject(parkingObject);
    EXPECT_EQ(parking.GetActiveObject(), parkingObject);
}

TEST(CalloutGeopointPanel, DescribesTheObjectFoundAtThePointInItsOwnCase)
{
    Cartography::GraphicsCalloutActiveGeopointPanel panel;
    panel.SetActiveObject(MakePoint(MakeThing("lenina street, 5", "built in 1950")));
    EXPECT_EQ(panel.GetFirstText().toString(), "lenina street, 5");
    EXPECT_EQ(panel.GetSecondText().toString(), "built in 1950");
    panel.SetActiveObject(MakePoint(nullptr, QStringLiteral("55.75, 37.61")));
    EXPECT_EQ(panel.GetFirstText().toString(), "55.75, 37.61");
    EXPECT_EQ(panel.GetSecondText().toString(), ""); // its description repeats the caption
}

TEST(CalloutSightPanel, ShowsTheNameAndOpensOnlyWhatCanBeOpened)
{
    Cartography::GraphicsCalloutSight panel;
    EXPECT_EQ(panel.ItemCount(), 0);
    EXPECT_EQ(panel.GetClickMode(), 2);
    for (bool openable : {false, true}) {
        panel.SetActiveObject(MakeThing("old bridge", {}, {}, openable));
        ASSERT_EQ(panel.ItemCount(), 1);
        EXPECT_EQ(panel.ItemAt(0)->objectName(), "GraphicsCalloutSight-name");
        EXPECT_EQ(panel.GetClickMode(), openable ? 1 : 2);
    }
    panel.OnLanguageChanged();
    EXPECT_EQ(panel.ItemCount(), 1);
    panel.SetActiveObject(IActiveObjectPtr());
    EXPECT_EQ(panel.ItemCount(), 0);
    EXPECT_EQ(panel.GetClickMode(), 2);
}

TEST_F(Factory, GeocodedPointIconShowsTheIconOfTheObjectFoundThere)
{
    Cartography::ActiveGeocodedPointFavIcon icon;
    const struct
    {
        IActiveObjectPtr object;
        const char* content;
        bool kept;
    } cases[] = {
        {MakePoint(Make<Cartography::CartoObjectAddress>()), "Cartography::BuildingFavIcon", true},
        {MakePoint(nullptr), "Cartography::MapPointFavIcon", true},
        {MakeThing("not a point"), "", false},
        {MakePoint(MakeThing("nothing makes its icon")), "GraphicsPlaceHolderPrimitive", true},
    };
    for (const auto& c : cases) {
        icon.SetActiveObject(c.object);
        EXPECT_EQ(icon.GetActiveObject() == c.object, c.kept) << c.content;
        EXPECT_EQ(icon.Content() ? std::string(icon.Content()->metaObject()->className()) : std::string(),
                  c.content);
    }
}

TEST(MapFavIcons, KeepNoObject)
{
    Cartography::BuildingFavIcon building;
    Cartography::StoppingPlatformFavIcon platform;
    for (GraphicsFavIconBase* icon : std::initializer_list<GraphicsFavIconBase*>{&building, &platform}) {
        icon->SetActiveObject(Make<Cartography::CartoObjectAddress>());
        EXPECT_FALSE(icon->GetActiveObject());
        EXPECT_EQ(icon->GetWidget(), icon);
    }
}

} // namespace MapGraphicsFactoryTest
