#include "core/Feedback.h"
#include "core/FeedbackSender.h"
#include "core/ISettings.h"
#include "platform/UrlOpener.h"
#include "system/WebOpenerQt.h"
#include "tests/core/NullDataFile.h"
#include "tests/core/SettingsFixture.h"

#include <QUrlQuery>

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
