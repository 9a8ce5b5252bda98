#include "core/common/IActiveCurrentLocationPoint.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/feedback/Feedback.h"
#include "core/feedback/FeedbackSender.h"
#include "core/settings/ISettings.h"
#include "core/localisation/Localisation.h"
#include "platform/UrlOpener.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/ActiveObjectType.h"
#include "system/objects/SpatialObject.h"
#include "ui/system/WebOpenerQt.h"
#include "tests/core/datafiles/NullDataFile.h"
#include "tests/core/settings/SettingsFakes.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/core/datafiles/UidTable.h"
#include "core/common/IPublicTransportRoute.h"
#include "core/common/IPublicTransportStoppingPlatform.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QUrlQuery>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace {

class UrlRecorder : public Platform::IUrlOpener
{
public:
    bool OpenUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// An open city named "Moscow" at package version 14.6.
class OpenCity : public System::QZComponentBase, public TestSupport::NullDataFile
{
public:
    OpenCity() : QZComponentBase("OpenCity") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    Core::IDataFileList::FileInfo GetDataFileInfo() override
    {
        Core::IDataFileList::FileInfo info;
        info.name = QString::fromUtf8("Москва");
        info.package = Core::PackageVersion::Parse("Moscow-14.6");
        return info;
    }
    std::string GetCityNameEn() override { return "Moscow"; }
};

// A named object with a caption and a description that differ, at an id and, when given, over
// a map rectangle.
class Named : public System::ActiveObject<System::IActiveObject>
{
public:
    Named(const QString& caption, const QString& description, std::int32_t id = 7,
          boost::shared_ptr<System::SpatialObject> spatial = {})
        : caption_(caption), description_(description), id_(id), spatial_(std::move(spatial))
    {
    }
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return caption_; }
    QString GetDescription() const override { return description_; }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override { return spatial_; }

private:
    QString caption_;
    QString description_;
    std::int32_t id_;
    boost::shared_ptr<System::SpatialObject> spatial_;
};

System::IActiveObjectPtr At(const System::SpatialRect& rect, const QString& caption = "Sight")
{
    return boost::make_shared<Named>(caption, "", 7, boost::make_shared<System::SpatialObject>(rect));
}

// A geocoded point at a map rectangle, named after `found` (or nothing).
class GeocodedPoint : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    GeocodedPoint(System::IActiveObjectPtr found, const System::SpatialRect& rect)
        : found_(std::move(found)), spatial_(boost::make_shared<System::SpatialObject>(rect))
    {
    }
    System::ActiveObjectType GetType() const override { return 3; }
    std::int32_t GetId() const override { return 5; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return QStringLiteral("Point caption"); }
    QString GetDescription() const override { return QString(); }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override { return spatial_; }
    int GetPointKind() const override { return 2; }
    System::IActiveObjectPtr GetFoundObject() const override { return found_; }

private:
    System::IActiveObjectPtr found_;
    boost::shared_ptr<System::SpatialObject> spatial_;
};

// "My location" at map point (16, 32) whose geocoder finds `found` (nothing: position unknown).
class CurrentLocation : public System::ActiveObject<Location::IActiveCurrentLocationPoint>
{
public:
    explicit CurrentLocation(System::IActiveObjectPtr found) : found_(std::move(found)) {}
    System::ActiveObjectType GetType() const override { return 4; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    bool IsCurrentLocation() const override { return true; }
    System::UIString GetCaption() const override { return QStringLiteral("My location"); }
    QString GetDescription() const override { return QStringLiteral("Where I am"); }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override
    {
        return boost::make_shared<System::SpatialObject>(System::SpatialRect{16, 32, 16, 32});
    }
    bool GetCurrentPosition(System::MapPoint*, double*, bool*, bool*) override { return bool(found_); }
    System::IActiveObjectPtr GetGeocodedObject(bool*) override { return found_; }

private:
    System::IActiveObjectPtr found_;
};

// Map data whose conversion gives x / 8 as longitude and y / 16 as latitude (exact in binary),
// or not-a-number for both while `fails` is set; remembers the points it was given.
class Converter : public TestSupport::FakeComponent<Cartography::ICartoData>
{
public:
    Converter() : FakeComponent("cartodata") {}
    Core::GeoPoint MapToGeo(const System::MapPoint& point) override
    {
        points << point;
        if (fails)
            return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        return {point.x / 8.0, point.y / 16.0};
    }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    QList<System::MapPoint> points;
    bool fails = false;
};

// A route whose name, short number and caption all differ, so a report shows which one it took.
class FakeRoute : public System::ActiveObject<PublicTransport::IPublicTransportRoute>
{
public:
    FakeRoute(int kind, const QString& name) : kind_(kind), name_(name) {}
    System::ActiveObjectType GetType() const override { return 2; }
    std::int32_t GetId() const override { return 12; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return QStringLiteral("caption of ") + name_; }
    int GetRouteKind() const override { return kind_; }
    QString GetRouteName() const override { return name_; }
    bool HasRouteNumber() const override { return true; }
    QString GetRouteNumber() const override { return QStringLiteral("short"); }

private:
    int kind_;
    QString name_;
};

class FakePlatform : public PublicTransport::IPublicTransportStoppingPlatform
{
public:
    explicit FakePlatform(System::IActiveObjectPtr object) : object_(std::move(object)) {}
    Cartography::ICartoObject* AsCartoObject() override { return nullptr; }
    System::IActiveObject* AsActiveObject() override { return object_.get(); }
    int GetPlatformId() const override { return 3; }
    int GetStationId() const override { return 4; }

private:
    System::IActiveObjectPtr object_;
};

// Translates every text of the context "FeedbackRouteName" to "<text>"; installed while it lives.
class RouteNameTranslator : public QTranslator
{
public:
    RouteNameTranslator() { QCoreApplication::installTranslator(this); }
    ~RouteNameTranslator() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "FeedbackRouteName") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QLatin1String(source));
    }
};

QMap<QString, QString> Query(const QUrl& url)
{
    QMap<QString, QString> result;
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        result[item.first] = item.second;
    return result;
}

class FeedbackSenderTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        sender_ = Add(new Core::FeedbackSender);
    }

    std::shared_ptr<UrlRecorder> recorder_ = std::make_shared<UrlRecorder>();
    Platform::ScopedService<Platform::UrlOpener, Platform::IUrlOpener> installed_{recorder_};
    Core::FeedbackSender* sender_ = nullptr;
};

TEST_F(FeedbackSenderTest, WithoutAWebOpenerNothingIsOpened)
{
    sender_->ReportGeneralError();
    sender_->ReportMapDataError({});
    sender_->ReportBadCarRoute({}, {});
    sender_->ReportPublicTransportItemError(boost::make_shared<FakeRoute>(1, "5"));
    sender_->ReportNewPublicTransportItemForPlatform(
        boost::make_shared<FakePlatform>(boost::make_shared<Named>("Platform 2", "North exit")));
    EXPECT_TRUE(recorder_->opened.isEmpty());
    EXPECT_EQ(sender_->GetCaption().SourceText(), "Report error");
}

TEST_F(FeedbackSenderTest, ReportsDifferInTypeAndTheirOwnParametersOnly)
{
    Add(new System::WebOpenerQt);
    Add(new OpenCity);
    Core::SetUserSettingString("Core", "ErrorReportingServerDomain", "https://errors.example/");
    sender_->ReportGeneralError();
    sender_->ReportUnexpectedSearchResult(QString());
    sender_->ReportUnexpectedSearchResult("pizza & beer #1");
    sender_->ReportBadCarRoute({}, {});
    ASSERT_EQ(recorder_->opened.size(), 4);
    EXPECT_EQ(recorder_->opened[0], recorder_->opened[1]) << "a general error is an empty search report";
    EXPECT_EQ(recorder_->opened[0].toString(QUrl::RemoveQuery), "https://errors.example/form.html");

    const QMap<QString, QString> general = Query(recorder_->opened[0]);
    EXPECT_EQ(general.value("type"), "notFound");
    EXPECT_EQ(general.value("what"), "");
    EXPECT_EQ(general.value("where"), QString::fromUtf8("Москва"));
    EXPECT_EQ(general.value("special[city]"), "Moscow");
    EXPECT_EQ(general.value("special[versionDb]"), "14.6");
    EXPECT_EQ(general.value("special[versionShell]"), "3.19.4");
    EXPECT_EQ(general.value("special[product]"), "mobile");
    EXPECT_FALSE(general.value("lang").isEmpty());
    EXPECT_EQ(Query(recorder_->opened[2]).value("what"), "pizza & beer #1") << "a text cannot add parameters";

    QMap<QString, QString> route = Query(recorder_->opened[3]);
    EXPECT_EQ(route.take("type"), "notOptimalCarRoute");
    for (const char* own : {"startPoint", "endPoint", "startPointTitle", "endPointTitle"})
        EXPECT_TRUE(route.remove(own)) << own;
    QMap<QString, QString> common = general;
    common.remove("type");
    common.remove("what");
    common.remove("where");
    EXPECT_EQ(route, common);
}

TEST(FeedbackUrlBuilder, KindsAndAddressShape)
{
    const char* types[] = {"notFound", "dataError", "mapError", "notOptimalPublicTransportRoute",
                           "notOptimalCarRoute", "publicTransportRouteError", "addPublicTransportRouteError", "notFound"};
    for (unsigned kind = 0; kind < 8; ++kind) {
        Core::FeedbackUrlBuilder builder;
        builder.SetType(kind == 7 ? 99 : kind);
        EXPECT_EQ(Query(QUrl(builder.BuildUrl())).value("type"), types[kind]) << kind;
    }
    Core::FeedbackUrlBuilder builder;
    const QString url = builder.BuildUrl();
    EXPECT_TRUE(url.startsWith(Core::FeedbackUrlBuilder::DefaultServer() + "/form.html?lang=")) << url.toStdString();
    EXPECT_TRUE(url.contains("&special[city]=&")) << "no city open";
}

TEST_F(FeedbackSenderTest, BaseAddressAndParameters)
{
    Core::SetApplicationLanguage("en");
    const QString query = "?lang=en&special[city]=&special[product]=mobile&special[versionDb]="
                          "&special[versionShell]=3.19.4&type=notFound&what=abc&where=";
    const struct { const char* stored; const char* base; } cases[] = {
        {nullptr, "http://feedback.vellumark.example/"},
        {"https://errors.example/", "https://errors.example/"},
        {"https://errors.example/report", "https://errors.example/report/"},
        {"", "/"},   // a stored empty base is used as it is
    };
    for (const auto& c : cases) {
        const auto entry = Core::GetSettingEntry("Core", Core::ScopeUser);
        if (c.stored)
            entry->SetString("ErrorReportingServerDomain", c.stored);
        else
            entry->Remove("ErrorReportingServerDomain");
        EXPECT_EQ(Core::FeedbackUnexpectedSearchResult("abc").GetUrl(), c.base + QString("form.html") + query)
            << (c.stored ? c.stored : "absent");
    }

    Core::FeedbackUrlBuilder builder;
    builder.AddParameter("what", "first");
    builder.AddParameter("what", "a=b&c #d");
    builder.AddParameter("A", "");
    const QString url = builder.BuildUrl();
    EXPECT_TRUE(url.contains("?A=&lang=")) << "keys ascend, capitals first: " << url.toStdString();
    EXPECT_EQ(url.count("what="), 1);
    EXPECT_EQ(Query(QUrl(url)).value("what"), "a=b&c #d") << "a value cannot add parameters or cut the address";
}

TEST_F(FeedbackSenderTest, RouteReportCarriesTheRouteNameAndItsKind)
{
    Add(new System::WebOpenerQt);
    Add(new OpenCity);
    Core::SetUserSettingString("Core", "ErrorReportingServerDomain", "https://errors.example");
    const auto route = boost::make_shared<FakeRoute>(4, "12A Airport");
    const QString expected = "https://errors.example/form.html?lang=" + Core::GetApplicationLanguage() +
                             "&routeNumber=12A%20Airport&routeType=Minibus&special[city]=Moscow"
                             "&special[product]=mobile&special[versionDb]=14.6&special[versionShell]=3.19.4"
                             "&type=publicTransportRouteError";
    EXPECT_EQ(Core::FeedbackPublicTransportItemError(route).GetUrl(), expected);
    sender_->ReportPublicTransportItemError(route);
    ASSERT_EQ(recorder_->opened.size(), 1);
    EXPECT_EQ(recorder_->opened[0], QUrl(expected));
}

TEST_F(FeedbackSenderTest, RouteTypeIsTheTranslatedNameOfTheKind)
{
    const struct {
        int kind;
        const char* source;
    } cases[] = {{1, "Bus"},      {2, "Trolleybus"},      {3, "Tram"},       {4, "Minibus"},
                 {5, "Metro"},    {6, "Eltrain"},         {7, "Funicular"},  {8, "Monorail"},
                 {9, "River"},    {10, "Ropeway"},        {11, "Highspeed tram"},
                 {12, "Metrotram"}, {13, "Light metro"},  {14, "Aeroexpress"},
                 {0, "Route"},    {15, "Route"},          {-1, "Route"}};
    Add(new System::WebOpenerQt);
    RouteNameTranslator translator;
    for (const auto& c : cases) {
        recorder_->opened.clear();
        sender_->ReportPublicTransportItemError(boost::make_shared<FakeRoute>(c.kind, "7"));
        ASSERT_EQ(recorder_->opened.size(), 1) << c.kind;
        EXPECT_EQ(Query(recorder_->opened[0]).value("routeType"), QStringLiteral("<%1>").arg(c.source)) << c.kind;
    }
}

TEST_F(FeedbackSenderTest, PlatformReportNamesThePlatformsActiveObjectByItsCaption)
{
    Add(new System::WebOpenerQt);
    sender_->ReportNewPublicTransportItemForPlatform(
        boost::make_shared<FakePlatform>(boost::make_shared<Named>("Platform 2", "North exit")));
    sender_->ReportNewPublicTransportItemForPlatform(
        boost::make_shared<FakePlatform>(boost::make_shared<Named>("", "North exit")));
    sender_->ReportNewPublicTransportItemForPlatform(boost::make_shared<FakePlatform>(nullptr));
    ASSERT_EQ(recorder_->opened.size(), 3);
    const char* titles[] = {"Platform 2", "", ""};
    for (int i = 0; i < 3; ++i) {
        const QMap<QString, QString> query = Query(recorder_->opened[i]);
        EXPECT_EQ(query.value("type"), "addPublicTransportRouteError") << i;
        EXPECT_EQ(query.value("placeTitle", "absent"), titles[i]) << i;
        EXPECT_EQ(query.value("place", "absent"), "") << i;
    }
}

TEST_F(FeedbackSenderTest, TransportReportsShareTheCommonParameters)
{
    Add(new System::WebOpenerQt);
    Add(new OpenCity);
    sender_->ReportMapDataError({});
    sender_->ReportPublicTransportItemError(boost::make_shared<FakeRoute>(3, "9"));
    sender_->ReportNewPublicTransportItemForPlatform(
        boost::make_shared<FakePlatform>(boost::make_shared<Named>("Platform 2", "")));
    ASSERT_EQ(recorder_->opened.size(), 3);
    const auto common = [](QMap<QString, QString> query, std::initializer_list<const char*> own) {
        query.remove("type");
        for (const char* name : own)
            EXPECT_TRUE(query.remove(name)) << name;
        return query;
    };
    const QMap<QString, QString> map = common(Query(recorder_->opened[0]), {"place", "placeTitle"});
    EXPECT_EQ(map.value("special[city]"), "Moscow");
    EXPECT_EQ(common(Query(recorder_->opened[1]), {"routeNumber", "routeType"}), map);
    EXPECT_EQ(common(Query(recorder_->opened[2]), {"place", "placeTitle"}), map);
}

TEST_F(FeedbackSenderTest, NullRouteOrPlatformOpensNothing)
{
    Add(new System::WebOpenerQt);
    sender_->ReportPublicTransportItemError({});
    sender_->ReportNewPublicTransportItemForPlatform({});
    EXPECT_TRUE(recorder_->opened.isEmpty());
    EXPECT_TRUE(Core::FeedbackPublicTransportItemError({}).GetUrl().isEmpty());
    EXPECT_TRUE(Core::FeedbackNewPublicTransportItemForPlatform({}).GetUrl().isEmpty());
}

TEST_F(FeedbackSenderTest, FilialReportCarriesTheUidAndTheAddressLine)
{
    const int fil = System::GetActiveObjectClassId("inf:fil");
    const auto uids = TestSupport::OpenUidTable({{0x12, 0x80000001u}, {0x80000000u, 5}, {0, 0}});
    struct Case
    {
        const char* what;
        bool factory;
        std::int32_t id;
        const char* filialId;
    };
    const Case cases[] = {
        {"gtk high, unsigned pk low", true, 1, "79456894977"},
        {"a uid with the sign bit set stays signed", true, 2, "-9223372036854775803"},
        {"a row without uid", true, 3, "-1"},
        {"a row beyond the table", true, 9, "-1"},
        {"no filial factory", false, 1, "-1"},
    };
    Add(new System::WebOpenerQt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<System::ComponentHolder> factory;
        if (c.factory) {
            auto* tables = new TestSupport::TableFactory({fil});
            tables->tables[fil] = uids->get_table<TestSupport::tbl_test_uids>();
            factory = System::MakeComponentHolder(tables);
        }
        recorder_->opened.clear();
        sender_->ReportFilialDataError(boost::make_shared<Named>("Pizza Roma", "Tverskaya st., 7", c.id));
        ASSERT_EQ(recorder_->opened.size(), 1);
        const QMap<QString, QString> query = Query(recorder_->opened[0]);
        EXPECT_EQ(query.value("type"), "dataError");
        EXPECT_EQ(query.value("filialId"), c.filialId);
        EXPECT_EQ(query.value("filialName"), "Pizza Roma");
        EXPECT_EQ(query.value("filialAddress"), "Tverskaya st., 7");
    }
}

TEST_F(FeedbackSenderTest, PlaceIsTheCentreInLongitudeAndLatitudeWithTenDecimals)
{
    Add(new System::WebOpenerQt);
    Converter* converter = Add(new Converter);
    // Centre (244, 804): 30.5, 50.25.
    sender_->ReportMapDataError(At({240, 800, 248, 809}));
    sender_->ReportNewPublicTransportItemForStation(At({-8, 16, -8, 16}));
    sender_->ReportNewPublicTransportItemForPlatform(boost::make_shared<FakePlatform>(At({1, 1, 2, 2}, "Platform 2")));
    sender_->ReportBadPublicTransportRoute(At({8, 16, 8, 16}), At({16, 32, 16, 32}));
    sender_->ReportMapDataError(boost::make_shared<Named>("Nowhere", ""));
    sender_->ReportMapDataError({});
    converter->fails = true;
    sender_->ReportMapDataError(At({240, 800, 248, 809}));
    ASSERT_EQ(recorder_->opened.size(), 7);

    EXPECT_EQ(Query(recorder_->opened[0]).value("place"), "30.5000000000,50.2500000000");
    EXPECT_EQ(Query(recorder_->opened[1]).value("place"), "-1.0000000000,1.0000000000");
    EXPECT_EQ(Query(recorder_->opened[2]).value("place"), "0.1250000000,0.0625000000");
    const QMap<QString, QString> route = Query(recorder_->opened[3]);
    EXPECT_EQ(route.value("startPoint"), "1.0000000000,1.0000000000");
    EXPECT_EQ(route.value("endPoint"), "2.0000000000,2.0000000000");
    // Without a position the invalid point is converted like any other.
    const QString invalid = "268435455.8750000000,134217727.9375000000";
    EXPECT_EQ(Query(recorder_->opened[4]).value("place"), invalid);
    EXPECT_EQ(Query(recorder_->opened[5]).value("place"), invalid);
    EXPECT_EQ(Query(recorder_->opened[6]).value("place"), "nan,nan");
    EXPECT_EQ(converter->points.size(), 8);
}

TEST_F(FeedbackSenderTest, TitlesSpeakOfTheDescribedObject)
{
    Add(new System::WebOpenerQt);
    Converter* converter = Add(new Converter);
    const auto building = boost::make_shared<Named>("House 5", "Tverskaya st., 5");
    const auto point = boost::make_shared<GeocodedPoint>(building, System::SpatialRect{8, 16, 8, 16});
    const auto bare = boost::make_shared<GeocodedPoint>(nullptr, System::SpatialRect{8, 16, 8, 16});
    const auto here = boost::make_shared<CurrentLocation>(point);
    const auto lost = boost::make_shared<CurrentLocation>(nullptr);
    const auto both = boost::make_shared<Named>("Caption", "Description");
    const auto noCaption = boost::make_shared<Named>("", "Description");

    sender_->ReportMapDataError(point);
    sender_->ReportBadCarRoute(here, bare);
    sender_->ReportBadPublicTransportRoute(lost, both);
    sender_->ReportNewPublicTransportItemForStation(both);
    sender_->ReportNewPublicTransportItemForStation(noCaption);
    sender_->ReportFilialDataError(here);
    ASSERT_EQ(recorder_->opened.size(), 6);

    const QMap<QString, QString> map = Query(recorder_->opened[0]);
    EXPECT_EQ(map.value("placeTitle"), "Tverskaya st., 5") << "the building's description";
    EXPECT_EQ(map.value("place"), "1.0000000000,1.0000000000") << "the point's own position";
    const QMap<QString, QString> car = Query(recorder_->opened[1]);
    EXPECT_EQ(car.value("startPointTitle"), "Tverskaya st., 5") << "the object found at the current position";
    EXPECT_EQ(car.value("endPointTitle"), "Point caption") << "a point without a found object speaks of itself";
    EXPECT_EQ(car.value("startPoint"), "2.0000000000,2.0000000000") << "the current location's own position";
    const QMap<QString, QString> transport = Query(recorder_->opened[2]);
    EXPECT_EQ(transport.value("startPointTitle"), "Where I am") << "position unknown: its own description";
    EXPECT_EQ(transport.value("endPointTitle"), "Description");
    EXPECT_EQ(Query(recorder_->opened[3]).value("placeTitle"), "Caption") << "a station's title is caption first";
    EXPECT_EQ(Query(recorder_->opened[4]).value("placeTitle"), "Description");
    EXPECT_EQ(Query(recorder_->opened[5]).value("filialName"), "House 5");
    EXPECT_EQ(Query(recorder_->opened[5]).value("filialAddress"), "Where I am") << "the filial's own description";
    (void)converter;
}

TEST_F(FeedbackSenderTest, PlaceIsEmptyWithoutMapData)
{
    Add(new System::WebOpenerQt);
    sender_->ReportMapDataError(At({240, 800, 248, 809}));
    sender_->ReportBadCarRoute(At({8, 16, 8, 16}), At({16, 32, 16, 32}));
    ASSERT_EQ(recorder_->opened.size(), 2);
    EXPECT_EQ(Query(recorder_->opened[0]).value("place", "absent"), "");
    const QMap<QString, QString> route = Query(recorder_->opened[1]);
    EXPECT_EQ(route.value("startPoint", "absent"), "");
    EXPECT_EQ(route.value("endPoint", "absent"), "");
}

} // namespace
