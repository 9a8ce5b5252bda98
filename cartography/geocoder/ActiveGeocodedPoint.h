#pragma once

#include "core/common/IActiveGeocodedPoint.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/optional.hpp>

#include <atomic>
#include <mutex>

namespace Cartography {

// A map point with a name: after the map object found there, or by its coordinates. Made by
// the geocoder, rebuilt from its stable string (ActiveGeocodedPointFromStableString). Does not
// change after construction except for its spatial object, made on first request under a lock.
// Any thread.
class ActiveGeocodedPoint : public System::ActiveObject<IActiveGeocodedPoint>
{
public:
    // The class id of the kind "ActiveGeocodedPoint", registered on first use.
    static System::ActiveObjectType ObjectType();
    static const System::ActiveObjectType object_type_;
    // The next object id (from 1, raised atomically by each new point).
    static std::atomic<std::int32_t> global_obj_id;

    ActiveGeocodedPoint(const System::MapPoint& point, const boost::optional<float>& scale,
                        const boost::optional<float>& angle, int scaleKey, const System::IActiveObjectPtr& found,
                        const System::UIString& caption, const System::UIString& secondCaption, int pointKind);

    System::ActiveObjectType GetType() const override { return object_type_; }
    std::int32_t GetId() const override { return id_; }
    // "ActiveGeocodedPoint" in the context "QObject", translated when shown.
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override { return caption_; }
    QString GetDescription() const override { return caption_.toString(); }
    // "ActiveGeocodedPoint|v2|key|x|y|scale|angle|second caption|caption|found object's string";
    // fields are not escaped.
    QString GetStableString() const override;
    // The single point (x, y, x, y).
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override;
    void Open() override { ShowOnMap(); }
    // Whether the map screen is there to show the point.
    bool CanOpen() const override;
    // Moves the map to the point, with its scale and angle when known.
    void ShowOnMap() override;

    int GetPointKind() const override { return pointKind_; }
    System::IActiveObjectPtr GetFoundObject() const override { return found_; }

    const System::MapPoint& GetPoint() const { return point_; }
    const boost::optional<float>& GetScale() const { return scale_; }
    const boost::optional<float>& GetAngle() const { return angle_; }
    int GetScaleKey() const { return scaleKey_; }
    const System::UIString& GetSecondCaption() const { return secondCaption_; }

private:
    const std::int32_t id_;
    const System::MapPoint point_;
    const boost::optional<float> scale_;
    const boost::optional<float> angle_;
    const int scaleKey_;
    const System::UIString caption_;
    const System::UIString secondCaption_;
    const int pointKind_;
    const System::IActiveObjectPtr found_;
    mutable std::mutex mutex_;                                  // guards spatial_
    mutable boost::shared_ptr<System::SpatialObject> spatial_;
};

// Rebuilds a geocoded point from its stable string ("v2" or the earlier layout), with point
// kind 0; empty when a required number is missing, not a number, not finite or out of range.
// The text is outside input: found objects nested deeper than a few levels are not rebuilt.
boost::shared_ptr<ActiveGeocodedPoint> ActiveGeocodedPointFromStableString(const QString& text);

} // namespace Cartography
