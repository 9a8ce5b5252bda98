#include "cartography/callout/GraphicsActiveObjectFactory.h"

#include "cartography/callout/Callout.h"
#include "cartography/callout/CalloutContentPanels.h"
#include "cartography/callout/PointContextMenu.h"
#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "cartography/objects/AddressObjectsGroup.h"
#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "cartography/widgets/MapFavIcons.h"
#include "system/registry/ComponentRegistry.h"

namespace Cartography {

namespace {

using ClassId = IGraphicsActiveObject::ClassId;

ClassId FavIconId() { return &ClassIdOf<IGraphicsFavIcon>(); }
ClassId CalloutId() { return &ClassIdOf<ICalloutGraphicsActiveObject>(); }
ClassId MapPointId() { return &ClassIdOf<MapPointFavIcon>(); }

template <class Table>
int TypeOf()
{
    return Core::VortDataObjectType<Table, true>::ObjectType();
}

IGraphicsActiveObject* MapObjectFavIcon(int type)
{
    if (type == TypeOf<VortData::tbl_address_elem>())
        return new BuildingFavIcon;
    if (type == TypeOf<VortData::tbl_street>())
        return new StreetFavIcon;
    if (type == TypeOf<VortData::tbl_sight>())
        return new SightFavIcon;
    if (type == TypeOf<VortData::tbl_ctr_st_stop>())
        return new StoppingPlatformFavIcon;
    if (type == TypeOf<VortData::tbl_city>())
        return new CityFavIcon;
    if (type == TypeOf<VortData::tbl_road_name>())
        return new RoadFavIcon;
    return new TerritoryFavIcon;
}

IGraphicsActiveObject* MapObjectCallout(int type)
{
    if (type == TypeOf<VortData::tbl_sight>())
        return new GraphicsCalloutSight;
    if (type == TypeOf<VortData::tbl_parking>())
        return new GraphicsCalloutParkingPanel;
    if (type == TypeOf<VortData::tbl_landmark>())
        return new GraphicsCalloutLandmarkPanel;
    return new GraphicsCalloutDefaultPanel;
}

IGraphicsActiveObject* MapObjectWidget(ClassId id, int type)
{
    if (id == FavIconId())
        return MapObjectFavIcon(type);
    if (id == CalloutId())
        return MapObjectCallout(type);
    return nullptr;
}

IGraphicsActiveObject* OtherObjectWidget(ClassId id, int type)
{
    const bool point = type == ActiveGeocodedPoint::object_type_;
    if (id == FavIconId()) {
        if (type == AddressObjectsGroup::object_type_)
            return new BuildingFavIcon;
        return point ? new ActiveGeocodedPointFavIcon : nullptr;
    }
    if (id == MapPointId())
        return point ? new MapPointFavIcon : nullptr;
    if (id == CalloutId()) {
        if (point)
            return new GraphicsCalloutActiveGeopointPanel;
        return new GraphicsCalloutDefaultPanel;
    }
    return nullptr;
}

} // namespace

GraphicsActiveObjectFactory::GraphicsActiveObjectFactory()
    : GraphicsActiveObjectFactoryBase("GraphicsActiveObjectFactoryCartography")
{
}

void GraphicsActiveObjectFactory::Register()
{
    GraphicsActiveObjectFactoryBase::Register();
    System::ComponentPrivate::RegisterInterface<ICalloutMaker>(this);
}

std::list<GraphicsActiveObjectFactoryBase::Key> GraphicsActiveObjectFactory::GetSupportedKeys() const
{
    const int street = TypeOf<VortData::tbl_street>();
    const int group = AddressObjectsGroup::object_type_;
    const int point = ActiveGeocodedPoint::object_type_;
    const int sight = TypeOf<VortData::tbl_sight>();
    const int building = TypeOf<VortData::tbl_address_elem>();
    const int platform = TypeOf<VortData::tbl_ctr_st_stop>();
    return {
        {FavIconId(), TypeOf<VortData::tbl_city>()},
        {FavIconId(), street},
        {FavIconId(), group},
        {FavIconId(), point},
        {FavIconId(), TypeOf<VortData::tbl_district>()},
        {FavIconId(), TypeOf<VortData::tbl_division>()},
        {FavIconId(), TypeOf<VortData::tbl_larial>()},
        {FavIconId(), TypeOf<VortData::tbl_landmark>()},
        {FavIconId(), TypeOf<VortData::tbl_parking>()},
        {FavIconId(), TypeOf<VortData::tbl_territory>()},
        {FavIconId(), TypeOf<VortData::tbl_road_name>()},
        {FavIconId(), sight},
        {CalloutId(), sight},
        {MapPointId(), point},
        {FavIconId(), building},
        {CalloutId(), building},
        {FavIconId(), platform},
        {CalloutId(), platform},
        {CalloutId(), System::IActiveObject::AnyType},
    };
}

IGraphicsActiveObject* GraphicsActiveObjectFactory::DoCreate(ClassId id, const System::IActiveObjectPtr& object)
{
    if (!object)
        return nullptr;
    const bool mapObject = dynamic_cast<CartoObjectBase*>(object.get()) != nullptr;
    IGraphicsActiveObject* widget =
        mapObject ? MapObjectWidget(id, object->GetType()) : OtherObjectWidget(id, object->GetType());
    if (widget)
        widget->SetActiveObject(object);
    return widget;
}

ICallout* GraphicsActiveObjectFactory::MakeCallout(CartoWidgetBase& widget, const CalloutData& data,
                                                   const DataChanged& dataChanged, const Reopen& reopen)
{
    auto* callout = new Callout(widget, data, dataChanged, reopen);
    QMetaObject::invokeMethod(callout, "SetVisibleTrue", Qt::QueuedConnection);
    return callout;
}

IPointContextMenu* GraphicsActiveObjectFactory::MakePointContextMenu(
    CartoWidgetBase& widget, const System::IActiveObjectPtr& point,
    const QList<boost::shared_ptr<System::ISimpleButton>>& actions, const System::UIString& caption)
{
    if (actions.isEmpty() || UseSystemPointMenu())
        return nullptr;
    auto* menu = new PointContextMenu(widget, point, actions, caption);
    menu->setZValue(5.0);
    return menu;
}

} // namespace Cartography
