#pragma once

#include "core/common/ICartoDynamics.h"
#include "core/common/IMapElement.h"
#include "core/common/Location.h"
#include "system/registry/QZComponentBase.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Location {

// Chooses the drawing style of the position marker.
class IMapElementLocation
{
public:
    virtual ~IMapElementLocation() = default;
    // The style group of marker objects made from now on.
    virtual void SetMarkerStyle(const QString& style) = 0;
};

// The position marker ("MapElementLocation2"): a marker at the user's position, turned to the
// azimuth to show, and a circle of the position's accuracy, on two dynamic layers that exist
// while a city map is open. Follows the location service's signals. GUI thread only.
class MapElementLocation2 : public System::QZComponentBase,
                            public Cartography::IMapElement,
                            public IMapElementLocation
{
    Q_OBJECT
public:
    // The marker on the layer "gps_arrow".
    struct MarkerArrow
    {
        boost::shared_ptr<Cartography::IDynamicLayerPrimitives> layer;
        Cartography::DynamicObjectHandle object;
        System::MapPoint point;
        boost::optional<float> azimuth;

        // Replaces the object when the point moved or the azimuth turned by more than 5 degrees.
        void SetPosition(const System::MapPoint& p, const boost::optional<float>& az, const QString& style);
        void Remove();
    };
    // The accuracy circle on the layer "gps_accuracy"; every circle made takes a new object id.
    struct AccuracyCircle
    {
        boost::shared_ptr<Cartography::IDynamicLayerPrimitives> layer;
        Cartography::DynamicObjectHandle object;

        // Removes the circle and, for a radius above 0, makes a new one.
        void SetAccuracy(const System::MapPoint& centre, const int& radius);
    };

    static constexpr float kTurnThresholdDegrees = 5.0f;

    MapElementLocation2();

    void Initialize() override;
    void Register() override;

    // Cartography::IMapElement
    int GetId() const override { return System::QZComponentBase::GetId(); }
    QSet<unsigned int> GetObjectIds() override;
    QStringList GetDynamicLayerNames() override;
    bool IsShown() override { return shown_; }
    void OnMapFrameVisible() override { UpdateMarker(qzLocation::Data::Location()); }
    void OnMapDataClosed() override;
    void OnMapDataOpened() override;
    void OnIndoorPlanShowing() override { HideMarker(); }
    void OnIndoorPlanHidden() override { ShowMarker(); }
    void OnMapFrameShownIndoor(const boost::shared_ptr<Core::IndoorPlanData>&) override { HideMarker(); }
    void OnMapFrameShownOutdoor() override { ShowMarker(); }

    // IMapElementLocation
    void SetMarkerStyle(const QString& style) override { markerStyle_ = style; }

    // Shows `location`, or the service's current one when it is not valid.
    void UpdateMarker(const qzLocation::Data::Location& location);
    void ShowMarker();
    void HideMarker();

public slots:
    void OnLocationChanged(qzLocation::Data::Location location) { UpdateMarker(location); }
    void OnLocationDataStateChanged(bool) { UpdateMarker(qzLocation::Data::Location()); }
    void OnServiceStateChanged(bool) { UpdateMarker(qzLocation::Data::Location()); }

private:
    void RemoveObjects();

    boost::shared_ptr<MarkerArrow> arrow_;
    boost::shared_ptr<AccuracyCircle> circle_;
    QString markerStyle_ = QStringLiteral("dvg:gps_marker");
    bool shown_ = true;
};

} // namespace Location
