#include "core/settings/ISettings.h"
#include "network/http/IHttpResponseHeader.h"
#include "tests/network/http/HttpFixture.h"
#include "tests/network/http/NginxServer.h"

#include <gtest/gtest.h>

namespace {

using Network::HttpResultPtr;
using TestSupport::Outcome;

QByteArray Lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "city package " + QByteArray::number(i) + " version 3.19.4\n";
    return text;
}

// The client against a real server: ranges, conditions, compression, a relative redirect,
// a server error and a rate-limited body.
class NginxSmokeTest : public TestSupport::HttpHome
{
protected:
    void SetUp() override
    {
        HttpHome::SetUp();
        nginx_.Put(QStringLiteral("list.txt"), Lines(2000));
        nginx_.Put(QStringLiteral("slow/body.bin"), QByteArray(48 * 1024, 's'));
        const bool started = nginx_.Start("    gzip on;\n    gzip_types text/plain;\n    gzip_min_length 1;\n"
                                          "    absolute_redirect off;\n"
                                          "    location = /moved { return 302 /list.txt; }\n"
                                          "    location = /fail { return 500; }\n"
                                          "    location /slow/ { limit_rate 16k; limit_rate_after 0; }\n");
        if (!started)
            GTEST_SKIP() << "nginx cannot start here: " << nginx_.Error().toStdString();
    }

    HttpResultPtr Run(const QByteArray& path, const std::function<void(Network::IHttpRequestPrivate&)>& options,
                      Outcome& outcome)
    {
        Network::HttpRequestInfo info;
        info.url = QUrl(QString::fromLatin1(nginx_.Url(path)));
        const auto request = Client().CreateRequest(info, {});
        QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), &outcome,
                         SLOT(OnFinished(Network::HttpResultPtr)));
        QObject::connect(request->AsQObject(), SIGNAL(SignalDataReadProgress(Network::HttpResultPtr)), &outcome,
                         SLOT(OnProgress(Network::HttpResultPtr)));
        options(*request);
        return Get(request, outcome);
    }

    TestSupport::NginxServer nginx_;
};

TEST_F(NginxSmokeTest, RangeConditionalCompressedRedirectErrorAndRateLimitedBody)
{
    const QByteArray list = Lines(2000);
    Outcome range;
    const HttpResultPtr part = Run("/list.txt", [](Network::IHttpRequestPrivate& r) { r.SetRange(10, 29); }, range);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetStatusCode(), 206);
    EXPECT_EQ(*part->GetData(), list.mid(10, 20));

    Outcome gzip;
    const HttpResultPtr whole =
        Run("/list.txt", [](Network::IHttpRequestPrivate& r) { r.SetAcceptEncoding(QStringLiteral("gzip")); }, gzip);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->GetError(), Network::NoError);
    EXPECT_EQ(whole->GetHeader()->Value(QStringLiteral("Content-Encoding")), QStringLiteral("gzip"));
    EXPECT_EQ(*whole->GetData(), list);

    const QString tag = whole->GetHeader()->Value(QStringLiteral("ETag"));
    Outcome conditional;
    const HttpResultPtr same = Run("/list.txt", [&](Network::IHttpRequestPrivate& r) { r.SetETag(tag); }, conditional);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetStatusCode(), 304);
    EXPECT_EQ(same->GetError(), Network::NoError);

    Outcome moved;
    const HttpResultPtr redirected = Run("/moved", [](Network::IHttpRequestPrivate&) {}, moved);
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->GetStatusCode(), 200);
    EXPECT_EQ(*redirected->GetData(), list);

    Outcome failing;
    const HttpResultPtr failed = Run("/fail", [](Network::IHttpRequestPrivate&) {}, failing);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->GetStatusCode(), 500);
    EXPECT_EQ(failed->GetError(), Network::UnknownError);

    Outcome slow;
    const HttpResultPtr body = Run("/slow/body.bin", [](Network::IHttpRequestPrivate&) {}, slow);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetError(), Network::NoError);
    EXPECT_EQ(body->GetData()->size(), 48 * 1024);
    EXPECT_GT(slow.progress.size(), 2u);
    EXPECT_GE(body->GetElapsedTime(), QTime(0, 0, 1));
}

} // namespace
