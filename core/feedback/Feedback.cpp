#include "core/feedback/Feedback.h"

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

QString Title(const System::IActiveObject* object)
{
    return object ? object->GetCaption().toString() : QString();
}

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

QString RouteUrl(int kind, const boost::shared_ptr<System::IActiveObject>& start,
                 const boost::shared_ptr<System::IActiveObject>& finish)
{
    FeedbackUrlBuilder builder;
    builder.SetKind(kind);
    builder.Set(QStringLiteral("startPoint"), Place(start.get()));
    builder.Set(QStringLiteral("endPoint"), Place(finish.get()));
    builder.Set(QStringLiteral("startPointTitle"), Title(start.get()));
    builder.Set(QStringLiteral("endPointTitle"), Title(finish.get()));
    return builder.Url();
}

QString PlaceUrl(int kind, const System::IActiveObject* object)
{
    FeedbackUrlBuilder builder;
    builder.SetKind(kind);
    builder.Set(QStringLiteral("place"), Place(object));
    builder.Set(QStringLiteral("placeTitle"), Title(object));
    return builder.Url();
}

} // namespace

FeedbackUrlBuilder::FeedbackUrlBuilder()
{
    const auto dataFile = Resolve<IDataFile>();
    Set(QStringLiteral("lang"), GetApplicationLanguage());
    Set(QStringLiteral("special[product]"), QStringLiteral("mobile"));
    Set(QStringLiteral("special[city]"), dataFile ? QString::fromStdString(dataFile->GetCityNameEn()) : QString());
    Set(QStringLiteral("special[versionShell]"), QString::fromLatin1(BuildInfo::Version()));
    Set(QStringLiteral("special[versionDb]"),
        dataFile ? PackageInfo::NumbersText(dataFile->GetDataFileInfo().package.numbers) : QString());
}

void FeedbackUrlBuilder::SetKind(int kind)
{
    static const char* const kTypes[] = {"notFound",
                                         "dataError",
                                         "mapError",
                                         "notOptimalPublicTransportRoute",
                                         "notOptimalCarRoute",
                                         "publicTransportRouteError",
                                         "addPublicTransportRouteError"};
    Set(QStringLiteral("type"), QLatin1String(kTypes[kind >= 0 && kind <= 6 ? kind : 0]));
}

QString FeedbackUrlBuilder::DefaultServer()
{
    return QStringLiteral("http://feedback.vellumark.example");
}

QString FeedbackUrlBuilder::Url() const
{
    QString url = GetUserSettingString(QStringLiteral("Core"), QStringLiteral("ErrorReportingServerDomain"), DefaultServer());
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    url += QStringLiteral("form.html");
    QStringList pairs;
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        pairs << QStringLiteral("%1=%2").arg(it.key(), QString::fromLatin1(QUrl::toPercentEncoding(it.value())));
    if (!pairs.isEmpty())
        url += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return url;
}

FeedbackUnexpectedSearchResult::FeedbackUnexpectedSearchResult(const QString& text)
{
    FeedbackUrlBuilder builder;
    builder.SetKind(0);
    builder.Set(QStringLiteral("what"), text);
    const auto dataFile = Resolve<IDataFile>();
    builder.Set(QStringLiteral("where"), dataFile ? dataFile->GetDataFileInfo().name : QString());
    url_ = builder.Url();
}

FeedbackFilialDataError::FeedbackFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial)
{
    FeedbackUrlBuilder builder;
    builder.SetKind(1);
    builder.Set(QStringLiteral("filialId"), FilialId(filial.get()));
    builder.Set(QStringLiteral("filialName"), Title(filial.get()));
    builder.Set(QStringLiteral("filialAddress"), filial ? filial->GetDescription() : QString());
    url_ = builder.Url();
}

FeedbackMapDataError::FeedbackMapDataError(const boost::shared_ptr<System::IActiveObject>& object)
{
    url_ = PlaceUrl(2, object.get());
}

FeedbackBadPublicTransportRoute::FeedbackBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                                                 const boost::shared_ptr<System::IActiveObject>& finish)
{
    url_ = RouteUrl(3, start, finish);
}

FeedbackBadCarRoute::FeedbackBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                         const boost::shared_ptr<System::IActiveObject>& finish)
{
    url_ = RouteUrl(4, start, finish);
}

FeedbackNewPublicTransportItemForStation::FeedbackNewPublicTransportItemForStation(
    const boost::shared_ptr<System::IActiveObject>& station)
{
    url_ = PlaceUrl(6, station.get());
}

FeedbackPublicTransportItemError::FeedbackPublicTransportItemError(
    const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route)
{
    if (!route)
        return;
    FeedbackUrlBuilder builder;
    builder.SetKind(5);
    builder.Set(QStringLiteral("routeNumber"), route->GetRouteName());
    builder.Set(QStringLiteral("routeType"), RouteTypeCaption(route->GetRouteKind()));
    url_ = builder.Url();
}

FeedbackNewPublicTransportItemForPlatform::FeedbackNewPublicTransportItemForPlatform(
    const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform)
{
    if (platform)
        url_ = PlaceUrl(6, platform->AsActiveObject());
}

} // namespace Core
