#include "cartography/widgets/MapFavIcons.h"

#include "core/common/IActiveGeocodedPoint.h"
#include "core/settings/Theme.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

namespace Cartography {

#define QZ_MAP_FAV_ICON(Class)                                                      \
    Class::Class(QGraphicsItem* parent) : GraphicsFavIconBase(parent)               \
    {                                                                               \
        Core::Theme::ApplyWidgetStyle(this, false);                                 \
    }

QZ_MAP_FAV_ICON(BuildingFavIcon)
QZ_MAP_FAV_ICON(StreetFavIcon)
QZ_MAP_FAV_ICON(SightFavIcon)
QZ_MAP_FAV_ICON(StoppingPlatformFavIcon)
QZ_MAP_FAV_ICON(CityFavIcon)
QZ_MAP_FAV_ICON(RoadFavIcon)
QZ_MAP_FAV_ICON(TerritoryFavIcon)
QZ_MAP_FAV_ICON(MapPointFavIcon)

#undef QZ_MAP_FAV_ICON

ActiveGeocodedPointFavIcon::ActiveGeocodedPointFavIcon(QGraphicsItem* parent) : GraphicsAnyPanelWrapper(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

ActiveGeocodedPointFavIcon::~ActiveGeocodedPointFavIcon() { ReleaseContent(); }

System::IActiveObjectPtr ActiveGeocodedPointFavIcon::BuildContent(const System::IActiveObjectPtr& object)
{
    ReleaseContent();
    if (!object) {
        SetContent(new GraphicsPlaceHolderPrimitive(QString()));
        return object;
    }
    const auto point = boost::dynamic_pointer_cast<IActiveGeocodedPoint>(object);
    if (!point)
        return System::IActiveObjectPtr();
    IGraphicsActiveObject* icon = nullptr;
    if (const System::IActiveObjectPtr found = point->GetFoundObject())
        icon = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsFavIcon>(), found);
    else
        icon = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<MapPointFavIcon>(), object);
    QGraphicsWidget* shown = icon ? icon->GetWidget() : nullptr;
    SetContent(shown ? shown : new GraphicsPlaceHolderPrimitive(QString()));
    return object;
}

} // namespace Cartography
