#include "core/Feedback.h"
#include "core/FeedbackSender.h"
#include "core/ISettings.h"
#include "core/Localisation.h"
#include "platform/UrlOpener.h"
#include "system/ActiveObject.h"
#include "system/WebOpenerQt.h"
#include "tests/core/NullDataFile.h"
#include "tests/core/SettingsFixture.h"
#include "transport/IPublicTransportRoute.h"
#include "transport/IPublicTransportStoppingPlatform.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QUrlQuery>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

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

// A named object with a caption and a description that differ.
class Named : public System::ActiveObject<System::IActiveObject>
{
public:
    Named(const QString& caption, const QString& description) : caption_(caption), description_(description) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 7; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return caption_; }
    QString GetDescription() const override { return description_; }

private:
    QString caption_;
    QString description_;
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

} // namespace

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
    for (int kind = 0; kind < 8; ++kind) {
        Core::FeedbackUrlBuilder builder;
        builder.SetKind(kind == 7 ? 99 : kind);
        EXPECT_EQ(Query(QUrl(builder.Url())).value("type"), types[kind]) << kind;
    }
    Core::FeedbackUrlBuilder builder;
    const QString url = builder.Url();
    EXPECT_TRUE(url.startsWith(Core::FeedbackUrlBuilder::DefaultServer() + "/form.html?lang=")) << url.toStdString();
    EXPECT_TRUE(url.contains("&special[city]=&")) << "no city open";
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
