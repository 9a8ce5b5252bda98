#pragma once

#include "ui/toolkit/activeobjects/GraphicsActiveObjectWrapper.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

namespace Cartography {

// The icons in front of list items that stand for map objects. Each shows the picture the theme
// gives its class name, keeps no object (GetActiveObject answers empty) and is made and reused
// by the map's graphics factory. GUI thread only.
class BuildingFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit BuildingFavIcon(QGraphicsItem* parent = nullptr);
};

class StreetFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit StreetFavIcon(QGraphicsItem* parent = nullptr);
};

class SightFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit SightFavIcon(QGraphicsItem* parent = nullptr);
};

class StoppingPlatformFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit StoppingPlatformFavIcon(QGraphicsItem* parent = nullptr);
};

class CityFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit CityFavIcon(QGraphicsItem* parent = nullptr);
};

class RoadFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit RoadFavIcon(QGraphicsItem* parent = nullptr);
};

// Administrative areas, landmarks and parkings.
class TerritoryFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit TerritoryFavIcon(QGraphicsItem* parent = nullptr);
};

// A point of the map with nothing known at it.
class MapPointFavIcon : public GraphicsFavIconBase
{
    Q_OBJECT
public:
    explicit MapPointFavIcon(QGraphicsItem* parent = nullptr);
};

// A geocoded point's icon: the icon of the object found at the point, else the map-point icon,
// both asked of the graphics factories. Keeps the point; any other object leaves it empty.
class ActiveGeocodedPointFavIcon : public GraphicsAnyPanelWrapper<IGraphicsFavIcon>
{
    Q_OBJECT
public:
    explicit ActiveGeocodedPointFavIcon(QGraphicsItem* parent = nullptr);
    ~ActiveGeocodedPointFavIcon() override;

protected:
    System::IActiveObjectPtr BuildContent(const System::IActiveObjectPtr& object) override;
};

} // namespace Cartography
