#include "core/feedback/Feedback.h"

#include "core/common/IActiveCurrentLocationPoint.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICartoData.h"
#include "core/common/IDataFile.h"
#include "core/settings/ISettings.h"
#include "core/localisation/Localisation.h"
#include "core/packages/PackageInfo.h"
#include "core/datafiles/SortedLookups.h"
#include "system/build/BuildInfo.h"
#include "system/objects/IActiveObject.h"
#include "system/registry/Resolve.h"
#include "system/objects/SpatialObject.h"
#include "system/strings/UIString.h"
#include "core/common/IPublicTransportRoute.h"
#include "core/common/IPublicTransportStoppingPlatform.h"

#include <QStringList>
#include <QUrl>

namespace Core {

namespace {

// The centre of the object's spatial object; the invalid point for no object or no spatial object.
System::MapPoint ObjectPosition(const System::IActiveObject* object)
{
    System::MapPoint point;
    const auto spatial = object ? object->GetSpatialObject() : nullptr;
    if (spatial) {
        const System::SpatialPoint centre = spatial->GetCenter();
        point.x = centre.x;
        point.y = centre.y;
    }
    return point;
}

// The object's position as "longitude,latitude" with ten decimals each; empty without map data.
QString Place(const System::IActiveObject* object)
{
    const auto carto = Resolve<Cartography::ICartoData>();
    if (!carto)
        return QString();
    const GeoPoint geo = carto->MapToGeo(ObjectPosition(object));
    return QStringLiteral("%1,%2").arg(QString::number(geo.longitude, 'f', 10), QString::number(geo.latitude, 'f', 10));
}

// The filial's uid in decimal; -1 when its table knows no uid for it.
QString FilialId(const System::IActiveObject* filial)
{
    const qint64 uid = filial ? GetFilUid(filial->GetId()) : -1;
    return QString::number(uid == 0 ? -1 : uid);
}

// The object a title speaks of: the object found at the current position for "My location",
// the object a geocoded point was named after; else the object itself.
System::IActiveObjectPtr DescribedObject(System::IActiveObjectPtr object)
{
    if (auto* current = dynamic_cast<Location::IActiveCurrentLocationPoint*>(object.get())) {
        if (System::IActiveObjectPtr found = current->GetGeocodedObject(nullptr))
            object = found;
    }
    if (auto* point = dynamic_cast<Cartography::IActiveGeocodedPoint*>(object.get())) {
        if (System::IActiveObjectPtr found = point->GetFoundObject())
            object = found;
    }
    return object;
}

// The described object's caption, or its description when the caption is empty; with
// `descriptionFirst` the other way round.
QString Title(const System::IActiveObjectPtr& object, bool descriptionFirst)
{
    const System::IActiveObjectPtr described = DescribedObject(object);
    if (!described)
        return QString();
    const QString caption = described->GetCaption().toString();
    const QString description = described->GetDescription();
    if (descriptionFirst)
        return description.isEmpty() ? caption : description;
    return caption.isEmpty() ? description : caption;
}

QString ObjectTitle(const System::IActiveObjectPtr& object) { return Title(object, false); }
QString PointTitle(const System::IActiveObjectPtr& object) { return Title(object, true); }

QString RouteTypeCaption(int kind)
{
    // Indexed by kind; 0 stands for every kind outside 1-14.
    static const char* const kKinds[] = {
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Route"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Bus"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Trolleybus"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Tram"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Minibus"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Metro"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Eltrain"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Funicular"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Monorail"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "River"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Ropeway"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Highspeed tram"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Metrotram"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Light metro"),
        QT_TRANSLATE_NOOP("FeedbackRouteName", "Aeroexpress")};
    const int count = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
    return System::UIString("FeedbackRouteName", kKinds[kind > 0 && kind < count ? kind : 0]).toString();
}

QString RouteUrl(unsigned type, const System::IActiveObjectPtr& start, const System::IActiveObjectPtr& finish)
{
    FeedbackUrlBuilder builder;
    builder.SetType(type);
    builder.AddParameter(QStringLiteral("startPoint"), Place(start.get()));
    builder.AddParameter(QStringLiteral("endPoint"), Place(finish.get()));
    builder.AddParameter(QStringLiteral("startPointTitle"), PointTitle(start));
    builder.AddParameter(QStringLiteral("endPointTitle"), PointTitle(finish));
    return builder.BuildUrl();
}

QString PlaceUrl(unsigned type, const System::IActiveObject* object, const QString& title)
{
    FeedbackUrlBuilder builder;
    builder.SetType(type);
    builder.AddParameter(QStringLiteral("place"), Place(object));
    builder.AddParameter(QStringLiteral("placeTitle"), title);
    return builder.BuildUrl();
}

} // namespace

FeedbackUrlBuilder::FeedbackUrlBuilder()
{
    const auto dataFile = Resolve<IDataFile>();
    AddParameter(QStringLiteral("lang"), GetApplicationLanguage());
    AddParameter(QStringLiteral("special[product]"), QStringLiteral("mobile"));
    AddParameter(QStringLiteral("special[city]"),
                 dataFile ? QString::fromLatin1(dataFile->GetCityNameEn().c_str()) : QString());
    AddParameter(QStringLiteral("special[versionShell]"), QString::fromLatin1(BuildInfo::Version()));
    AddParameter(QStringLiteral("special[versionDb]"),
                 dataFile ? PackageInfo::NumbersText(dataFile->GetDataFileInfo().package.numbers) : QString());
}

void FeedbackUrlBuilder::SetType(unsigned number)
{
    static const char* const kTypes[] = {"notFound",
                                         "dataError",
                                         "mapError",
                                         "notOptimalPublicTransportRoute",
                                         "notOptimalCarRoute",
                                         "publicTransportRouteError",
                                         "addPublicTransportRouteError"};
    AddParameter(QStringLiteral("type"), QLatin1String(kTypes[number <= 6 ? number : 0]));
}

QString FeedbackUrlBuilder::DefaultServer()
{
    return QStringLiteral("http://feedback.vellumark.example");
}

QString FeedbackUrlBuilder::BuildUrl() const
{
    QStringList pairs;
    pairs.reserve(params_.size());
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        pairs << QStringLiteral("%1=%2").arg(it.key(), QString::fromLatin1(QUrl::toPercentEncoding(it.value())));

    QString url = DefaultServer();
    if (const auto entry = GetSettingEntry(QStringLiteral("Core"), ScopeUser)) {
        bool found = true;
        const QString stored = entry->GetString(QStringLiteral("ErrorReportingServerDomain"), url, &found);
        if (found)
            url = stored;
    }
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    url += QStringLiteral("form.html");
    if (!pairs.isEmpty())
        url += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return url;
}

FeedbackUnexpectedSearchResult::FeedbackUnexpectedSearchResult(const QString& text)
{
    FeedbackUrlBuilder builder;
    builder.SetType(0);
    builder.AddParameter(QStringLiteral("what"), text);
    const auto dataFile = Resolve<IDataFile>();
    builder.AddParameter(QStringLiteral("where"), dataFile ? dataFile->GetDataFileInfo().name : QString());
    SetUrl(builder.BuildUrl());
}

FeedbackFilialDataError::FeedbackFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial)
{
    FeedbackUrlBuilder builder;
    builder.SetType(1);
    builder.AddParameter(QStringLiteral("filialId"), FilialId(filial.get()));
    builder.AddParameter(QStringLiteral("filialName"), ObjectTitle(filial));
    builder.AddParameter(QStringLiteral("filialAddress"), filial ? filial->GetDescription() : QString());
    SetUrl(builder.BuildUrl());
}

FeedbackMapDataError::FeedbackMapDataError(const boost::shared_ptr<System::IActiveObject>& object)
{
    SetUrl(PlaceUrl(2, object.get(), PointTitle(object)));
}

FeedbackBadPublicTransportRoute::FeedbackBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                                                 const boost::shared_ptr<System::IActiveObject>& finish)
{
    SetUrl(RouteUrl(3, start, finish));
}

FeedbackBadCarRoute::FeedbackBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                         const boost::shared_ptr<System::IActiveObject>& finish)
{
    SetUrl(RouteUrl(4, start, finish));
}

FeedbackNewPublicTransportItemForStation::FeedbackNewPublicTransportItemForStation(
    const boost::shared_ptr<System::IActiveObject>& station)
{
    SetUrl(PlaceUrl(6, station.get(), ObjectTitle(station)));
}

FeedbackPublicTransportItemError::FeedbackPublicTransportItemError(
    const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route)
{
    if (!route)
        return;
    FeedbackUrlBuilder builder;
    builder.SetType(5);
    builder.AddParameter(QStringLiteral("routeNumber"), route->GetRouteName());
    builder.AddParameter(QStringLiteral("routeType"), RouteTypeCaption(route->GetRouteKind()));
    SetUrl(builder.BuildUrl());
}

FeedbackNewPublicTransportItemForPlatform::FeedbackNewPublicTransportItemForPlatform(
    const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform)
{
    if (!platform)
        return;
    // The platform's own caption, never its description nor a described object.
    const System::IActiveObject* object = platform->AsActiveObject();
    SetUrl(PlaceUrl(6, object, object ? object->GetCaption().toString() : QString()));
}

} // namespace Core
