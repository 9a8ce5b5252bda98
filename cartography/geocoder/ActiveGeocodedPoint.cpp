#include "cartography/geocoder/ActiveGeocodedPoint.h"

#include "core/common/ICartoFrame.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/Resolve.h"

namespace Cartography {

System::ActiveObjectType ActiveGeocodedPoint::ObjectType()
{
    static const System::ActiveObjectType type = System::GetActiveObjectClassId("ActiveGeocodedPoint");
    return type;
}

const System::ActiveObjectType ActiveGeocodedPoint::object_type_ = ActiveGeocodedPoint::ObjectType();
std::atomic<std::int32_t> ActiveGeocodedPoint::global_obj_id{1};

ActiveGeocodedPoint::ActiveGeocodedPoint(const System::MapPoint& point, const boost::optional<float>& scale,
                                         const boost::optional<float>& angle, int scaleKey,
                                         const System::IActiveObjectPtr& found, const System::UIString& caption,
                                         const System::UIString& secondCaption, int pointKind)
    : id_(global_obj_id.fetch_add(1)),
      point_(point),
      scale_(scale),
      angle_(angle),
      scaleKey_(scaleKey),
      caption_(caption),
      secondCaption_(secondCaption),
      pointKind_(pointKind),
      found_(found)
{
}

System::UIString ActiveGeocodedPoint::GetTypeCaption() const
{
    return System::UIString("QObject", "ActiveGeocodedPoint");
}

QString ActiveGeocodedPoint::GetStableString() const
{
    const auto number = [](const boost::optional<float>& value) {
        return value ? QString::number(double(*value), 'g', 6) : QString();
    };
    QStringList fields;
    fields << QString::fromLatin1(System::GetActiveObjectClassName(GetType()).c_str()) << QStringLiteral("v2")
           << QString::number(scaleKey_) << QString::number(point_.x) << QString::number(point_.y) << number(scale_)
           << number(angle_) << secondCaption_.toString() << caption_.toString()
           << (found_ ? found_->GetStableString() : QString());
    return fields.join(StableStringSeparator);
}

boost::shared_ptr<System::SpatialObject> ActiveGeocodedPoint::GetSpatialObject() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spatial_)
        spatial_.reset(new System::SpatialObject(point_.x, point_.y));
    return spatial_;
}

bool ActiveGeocodedPoint::CanOpen() const
{
    return bool(Resolve<ICartoFrame>());
}

void ActiveGeocodedPoint::ShowOnMap()
{
    const boost::shared_ptr<ICartoFrame> frame = Resolve<ICartoFrame>();
    if (!frame)
        return;
    const boost::optional<double> scale = scale_ ? boost::optional<double>(double(*scale_)) : boost::none;
    frame->MoveMap(point_, scale, angle_, boost::none, {}, 0);
}

} // namespace Cartography
