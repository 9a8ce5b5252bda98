#include "core/settings/ISettings.h"
#include "network/http/HttpResponseHeader.h"
#include "network/http/HttpResult.h"
#include "network/http/InfoListCache.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Network::HttpResultPtr;
using Network::InfoListCache;

class InfoListCacheTest : public TestSupport::SettingsComponentHome
{
protected:
    InfoListCache::Clock Clock()
    {
        return [this] { return now_; };
    }

    static HttpResultPtr Answer(int status, const QByteArray& body, const QString& tagField = QStringLiteral("ETag"),
                                const QString& tag = QStringLiteral("\"t1\""),
                                Network::NetworkError error = Network::NoError)
    {
        auto header = boost::make_shared<Network::HttpResponseHeader>();
        header->SetStatusLine(status, QStringLiteral("any"));
        if (!tag.isEmpty())
            header->AddValue(tagField, tag);
        return boost::make_shared<Network::HttpResult>(Network::HttpRequestPtr(), boost::make_shared<QByteArray>(body),
                                                       header, error);
    }

    QString Record() const
    {
        return Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal)
            ->GetString(QStringLiteral("KeyInfoListHash"));
    }

    qint64 now_ = 1700000000000;
};

TEST_F(InfoListCacheTest, EmptyWithoutARecordEvenWhenTheFileExists)
{
    InfoListCache cache(Clock());
    QFile file(cache.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<list/>");
    file.close();
    EXPECT_EQ(cache.Size(), 0);
    EXPECT_TRUE(cache.GetEntityTag().isEmpty());
    EXPECT_FALSE(cache.HasData());
    EXPECT_FALSE(cache.IsRecentlyChecked());
    EXPECT_FALSE(cache.CanRevalidate());
}

TEST_F(InfoListCacheTest, StoresA200WithEitherSpellingOfTheEntityTag)
{
    for (const QString& field : {QStringLiteral("ETag"), QStringLiteral("Etag")}) {
        InfoListCache cache(Clock());
        cache.StoreResult(Answer(200, "<list>1</list>", field));
        EXPECT_EQ(cache.Size(), 14) << field.toStdString();
        EXPECT_EQ(cache.ReadData(), QByteArray("<list>1</list>"));
        EXPECT_EQ(Record(), QStringLiteral("14;%1;\"t1\";0").arg(now_));
        EXPECT_TRUE(cache.IsRecentlyChecked());
        EXPECT_FALSE(QFile::exists(cache.FilePath() + QStringLiteral(".new")));
        // A new cache reads the record back.
        InfoListCache again(Clock());
        EXPECT_TRUE(again.HasData());
        EXPECT_EQ(again.GetEntityTag(), QStringLiteral("\"t1\""));
        cache.Clear();
    }
}

TEST_F(InfoListCacheTest, NoTagOrEmptyBodyStoresNothing)
{
    InfoListCache cache(Clock());
    cache.StoreResult(Answer(200, "<list/>", QStringLiteral("ETag"), QString()));
    EXPECT_FALSE(cache.HasData());
    EXPECT_TRUE(Record().isEmpty());
    cache.StoreResult(Answer(200, ""));
    EXPECT_TRUE(Record().isEmpty());
    EXPECT_FALSE(QFile::exists(cache.FilePath()));
    cache.StoreResult(Answer(200, "<list/>", QStringLiteral("ETag"), QStringLiteral("\"x\""), Network::UnknownError));
    EXPECT_FALSE(QFile::exists(cache.FilePath()));
}

// The list is written beside its file and renamed over it: a write that fails leaves the old
// bytes under the list's name, no record, and no temporary file.
TEST_F(InfoListCacheTest, FailedWriteLeavesTheOldFileWhole)
{
    InfoListCache cache(Clock());
    cache.StoreResult(Answer(200, "<list>old</list>"));
    ASSERT_TRUE(cache.HasData());
    const QString temporary = cache.FilePath() + QStringLiteral(".new");
    ASSERT_TRUE(QDir().mkpath(temporary));     // the temporary name cannot be opened as a file
    cache.StoreResult(Answer(200, "<list>new and longer</list>", QStringLiteral("ETag"), QStringLiteral("\"t2\"")));
    EXPECT_FALSE(cache.HasData());
    EXPECT_TRUE(Record().isEmpty());
    QFile file(cache.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<list>old</list>"));
    QDir(temporary).removeRecursively();
}

TEST_F(InfoListCacheTest, AgesOfTheChecks)
{
    InfoListCache cache(Clock());
    cache.StoreResult(Answer(200, "<list/>"));
    const qint64 stored = now_;
    now_ = stored + 900000;
    EXPECT_TRUE(cache.IsRecentlyChecked());
    now_ += 1;
    EXPECT_FALSE(cache.IsRecentlyChecked());
    now_ = stored + 604799999;
    EXPECT_TRUE(cache.CanRevalidate());
    now_ += 1;
    EXPECT_FALSE(cache.CanRevalidate());
}

TEST_F(InfoListCacheTest, NotModifiedKeepsTheListAndRefreshesItsCheck)
{
    InfoListCache cache(Clock());
    cache.StoreResult(Answer(200, "<list>stored</list>"));
    now_ += 3600000;
    EXPECT_FALSE(cache.IsRecentlyChecked());
    const HttpResultPtr notModified = Answer(304, "");
    cache.PrepareResult(notModified);
    EXPECT_EQ(*notModified->GetData(), "<list>stored</list>");
    EXPECT_TRUE(cache.IsRecentlyChecked());
    EXPECT_TRUE(cache.HasData());
    cache.StoreResult(notModified);   // a 304 stores nothing new
    EXPECT_EQ(cache.ReadData(), QByteArray("<list>stored</list>"));
}

TEST_F(InfoListCacheTest, FailedOrUnexpectedAnswersEmptyTheCache)
{
    const struct
    {
        int status;
        Network::NetworkError error;
    } cases[] = {{500, Network::UnknownError}, {304, Network::ConnectionError}, {404, Network::ContentError}};
    for (const auto& c : cases) {
        InfoListCache cache(Clock());
        cache.StoreResult(Answer(200, "<list/>"));
        ASSERT_TRUE(cache.HasData());
        cache.PrepareResult(Answer(c.status, "", QStringLiteral("ETag"), QString(), c.error));
        EXPECT_FALSE(QFile::exists(cache.FilePath())) << c.status;
        EXPECT_TRUE(Record().isEmpty()) << c.status;
    }
}

TEST_F(InfoListCacheTest, ShortenedFileAndMalformedRecordCountAsNoList)
{
    {
        InfoListCache cache(Clock());
        cache.StoreResult(Answer(200, "<list>long</list>"));
        QFile file(cache.FilePath());
        ASSERT_TRUE(file.resize(5));
        EXPECT_FALSE(cache.HasData());
        EXPECT_TRUE(cache.ReadData().isEmpty());
    }
    InfoListCache withSemicolon(Clock());
    withSemicolon.StoreResult(Answer(200, "<list/>", QStringLiteral("ETag"), QStringLiteral("a;b")));
    InfoListCache reread(Clock());
    EXPECT_EQ(reread.Size(), 0);
    EXPECT_TRUE(reread.GetEntityTag().isEmpty());
}

} // namespace
