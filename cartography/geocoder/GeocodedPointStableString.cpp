// Reading a geocoded point back from its stable string.
#include "cartography/geocoder/ActiveGeocodedPoint.h"

#include "core/common/ICoordinateTransformation.h"
#include "system/objects/StableString.h"
#include "system/registry/Resolve.h"

#include <cmath>

namespace Cartography {

namespace {

// How deep found objects nest inside one another while being read on this thread.
thread_local int t_geocodedPointNesting = 0;
constexpr int kMaxGeocodedPointNesting = 4;

// The fields of a stable string, taken from the front one at a time.
class Fields
{
public:
    explicit Fields(const QString& text) : rest_(text) {}

    QString Next() { return System::TakeStableStringField(rest_); }
    bool Int(int& out)
    {
        bool ok = false;
        out = Next().toInt(&ok);
        return ok;
    }
    // A finite number that fits the map's 32-bit coordinates, truncated toward zero.
    bool Coordinate(std::int32_t& out)
    {
        double value = 0;
        if (!Double(value) || value <= -2147483649.0 || value >= 2147483648.0)
            return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    bool Double(double& out)
    {
        bool ok = false;
        out = Next().toDouble(&ok);
        return ok && std::isfinite(out);
    }
    // Empty gives none; otherwise a finite number (`integer`: a whole one) is required.
    bool Optional(boost::optional<float>& out, bool integer)
    {
        const QString field = Next();
        if (field.isEmpty())
            return true;
        bool ok = false;
        const double value = integer ? double(field.toInt(&ok)) : double(field.toFloat(&ok));
        if (!ok || !std::isfinite(value))
            return false;
        out = float(value);
        return true;
    }
    const QString& Rest() const { return rest_; }

private:
    QString rest_;
};

struct ReadPoint
{
    System::MapPoint point;
    boost::optional<float> scale, angle;
    int scaleKey = 0;
    QString secondCaption, caption;
};

bool ReadVersion2(Fields& fields, ReadPoint& out)
{
    fields.Next();   // "v2"
    return fields.Int(out.scaleKey) && fields.Coordinate(out.point.x) && fields.Coordinate(out.point.y) &&
           fields.Optional(out.scale, false) && fields.Optional(out.angle, false);
}

bool ReadEarlier(Fields& fields, ReadPoint& out)
{
    int level = 0, flag = 0;
    double first = 0, second = 0;
    if (!fields.Int(level) || !fields.Double(first) || !fields.Double(second) || !fields.Int(flag))
        return false;
    out.scaleKey = level == 1 ? 0 : level == 2 ? 1400 : level == 3 ? 5000 : 15000;
    if (flag != 0) {
        if (first <= -2147483649.0 || first >= 2147483648.0 || second <= -2147483649.0 || second >= 2147483648.0)
            return false;
        out.point.x = static_cast<std::int32_t>(first);
        out.point.y = static_cast<std::int32_t>(second);
    } else if (const auto transformation = Resolve<Core::ICoordinateTransformationGeo>()) {
        Core::GeoPoint geo;
        geo.longitude = first;
        geo.latitude = second;
        Core::MapPoint map;
        if (transformation->GeoToLocal(geo, map)) {
            out.point.x = map.x;
            out.point.y = map.y;
        }
    }
    fields.Next();   // not used
    return fields.Optional(out.scale, true);
}

} // namespace

boost::shared_ptr<ActiveGeocodedPoint> ActiveGeocodedPointFromStableString(const QString& text)
{
    ReadPoint read;
    Fields probe(text);
    probe.Next();
    const bool version2 = probe.Next() == QLatin1String("v2");
    Fields fields(text);
    fields.Next();   // the kind
    if (!(version2 ? ReadVersion2(fields, read) : ReadEarlier(fields, read)))
        return {};
    read.secondCaption = fields.Next();
    read.caption = fields.Next();

    System::IActiveObjectPtr found;
    if (!fields.Rest().isEmpty() && t_geocodedPointNesting < kMaxGeocodedPointNesting) {
        ++t_geocodedPointNesting;
        struct Leave
        {
            ~Leave() { --t_geocodedPointNesting; }
        } leave;
        found = System::ActiveObjectFromStableString(fields.Rest());
    }
    return boost::shared_ptr<ActiveGeocodedPoint>(new ActiveGeocodedPoint(read.point, read.scale, read.angle, read.scaleKey, found,
                                                                           System::UIString(read.caption),
                                                                           System::UIString(read.secondCaption), 0));
}

} // namespace Cartography
