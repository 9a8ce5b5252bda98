// Track uploads through the HTTP client to a loopback server: the request, the gzip body, the
// outcome, and the collector's records end to end.
#include "location/track/HttpJamUploader.h"
#include "location/track/JamCollector.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "tests/location/track/JamFixes.h"
#include "tests/network/http/HttpFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray Gunzip(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return QByteArray();
    QByteArray out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.truncate(static_cast<int>(stream.total_out));
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray("not gzip");
}

class HttpJamUploaderTest : public TestSupport::HttpHome
{
protected:
    QUrl Url(const QByteArray& path) const { return QUrl(QString::fromLatin1(server_.Url(path))); }
    Location::HttpJamUploader uploader_;
};

TEST_F(HttpJamUploaderTest, PostsTheTextGzippedAsJsonAndReportsTheAnswer)
{
    server_.Route("/ok/54", TestSupport::LoopbackHttpServer::Response(200, "OK", "accepted"));
    server_.Route("/fail/54", TestSupport::LoopbackHttpServer::Response(500, "Server Error", ""));
    const struct
    {
        const char* path;
        int status;
        bool ok;
    } cases[] = {{"/ok/54", 200, true}, {"/fail/54", 500, false}};
    const QByteArray text = "{\"version\": 1, \"city\": 54}\x1e{\"version\": 1, \"city\": 54}";
    ASSERT_TRUE(uploader_.IsAvailable());
    ASSERT_TRUE(uploader_.IsConnectionAllowed());
    for (const auto& c : cases) {
        int outcomes = 0;
        bool ok = !c.ok;
        int code = 0;
        ASSERT_TRUE(uploader_.Post(Url(c.path), System::UIString("JamCollector", "Send speed data"), text,
                                   [&](bool good, int status, int) {
                                       ++outcomes;
                                       ok = good;
                                       code = status;
                                   }));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return outcomes > 0; }));
        const auto& request = server_.Requests().back();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, QByteArray(c.path));
        EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
        EXPECT_EQ(request.headers.value("content-encoding"), QByteArray("gzip"));
        EXPECT_EQ(Gunzip(request.body), text);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(code, c.status);
        EXPECT_EQ(outcomes, 1);
    }
}

TEST_F(HttpJamUploaderTest, AnOfflineDeviceAllowsNoAutomaticUpload)
{
    device_->online = false;
    EXPECT_FALSE(uploader_.IsConnectionAllowed());
}

TEST_F(HttpJamUploaderTest, TheCollectorsRecordsReachTheServerAndAFailureKeepsThem)
{
    int status = 500;
    server_.Route("/traffic-jam/0", [&](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Answer answer;
        answer.pieces << TestSupport::LoopbackHttpServer::Response(status, "X", "");
        return answer;
    });
    const auto entry = Core::GetSettingEntry(QStringLiteral("Network"), 1);
    entry->SetString(QStringLiteral("JamServer"), QStringLiteral("127.0.0.1:%1").arg(server_.Port()));
    Location::JamCollector collector;
    collector.Start();
    ASSERT_TRUE(collector.IsRunning());
    ASSERT_TRUE(collector.AddPoint(TestSupport::Fix(0, 12)));
    const QByteArray first = collector.ToText();
    collector.onSendTimeout();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return collector.PendingRetryCount() == 1; }));
    ASSERT_EQ(server_.Requests().size(), 1);
    EXPECT_EQ(Gunzip(server_.Requests()[0].body), first);
    EXPECT_TRUE(first.contains("\"kph\": 43, "));   // 12 m/s

    status = 200;
    ASSERT_TRUE(collector.AddPoint(TestSupport::Fix(5, 12)));
    const QByteArray fresh = collector.ToText();
    collector.onSendTimeout();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return server_.Requests().size() == 2; }));
    EXPECT_EQ(Gunzip(server_.Requests()[1].body), first + '\x1e' + fresh);
    EXPECT_EQ(collector.PendingRetryCount(), 0u);
}

} // namespace
