#include "network/http/DownloadTiming.h"
#include "network/http/HttpReplyHelper.h"
#include "network/http/HttpResponseHeader.h"
#include "network/http/HttpResult.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Network::HttpResponseHeader;

TEST(HttpResponseHeaderTest, ReadsStatusLineAndFieldsIgnoringCase)
{
    const HttpResponseHeader header(QStringLiteral(
        "HTTP/1.0 206 Partial Content\r\nContent-Length: 42\r\nEtag: \"x\"\r\nX-Long: one\r\n  two\r\nEtag: \"y\"\r\n\r\nbody"));
    ASSERT_TRUE(header.IsValid());
    EXPECT_EQ(header.StatusCode(), 206);
    EXPECT_EQ(header.ReasonPhrase(), QStringLiteral("Partial Content"));
    EXPECT_EQ(header.MajorVersion(), 1);
    EXPECT_EQ(header.MinorVersion(), 0);
    EXPECT_TRUE(header.HasContentLength());
    EXPECT_EQ(header.ContentLength(), 42u);
    EXPECT_EQ(header.Value(QStringLiteral("ETAG")), QStringLiteral("\"x\""));   // the first one
    EXPECT_EQ(header.Value(QStringLiteral("x-long")), QStringLiteral("one two"));
    EXPECT_EQ(header.Values().size(), 4);
    EXPECT_TRUE(header.Value(QStringLiteral("Missing")).isNull());
}

TEST(HttpResponseHeaderTest, RejectsWhatIsNotAHeader)
{
    for (const char* text : {"", "HTTP/1.1", "HTTP/1.1 2x0 OK", "HTTP/1.1 200OK", "FTP/1.1 200 OK",
                             "HTTP/1.1 200 OK\r\nno colon here\r\n", "HTTP/1.1 200 OK\r\n continued\r\n"})
        EXPECT_FALSE(HttpResponseHeader(QString::fromLatin1(text)).IsValid()) << text;
    const HttpResponseHeader empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.StatusCode(), 0);
    EXPECT_EQ(empty.ContentLength(), 0u);
    EXPECT_EQ(empty.AnnouncedLength(), -1);
    const HttpResponseHeader huge(QStringLiteral("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n"));
    EXPECT_EQ(huge.AnnouncedLength(), 5000000000LL);
}

TEST(HttpReplyHelperTest, MapsQtErrorCodes)
{
    const struct
    {
        int qt;
        Network::NetworkError mapped;
    } cases[] = {
        {5, Network::OperationCanceled}, {1, Network::ConnectionError}, {4, Network::ConnectionError},
        {99, Network::ConnectionError},  {101, Network::ProxyError},     {199, Network::ProxyError},
        {201, Network::ContentError},    {203, Network::ContentError},   {299, Network::ContentError},
        {301, Network::ProtocolError},   {399, Network::ProtocolError},  {0, Network::UnknownError},
        {100, Network::UnknownError},    {200, Network::UnknownError},   {300, Network::UnknownError},
        {401, Network::UnknownError},    {499, Network::UnknownError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Network::HttpReplyHelper::MapError(c.qt), c.mapped) << c.qt;
}

TEST(DownloadTimingTest, RateFollowsTheRealSampleInterval)
{
    Network::DownloadTiming timing;
    EXPECT_EQ(timing.Update(0, 10000, 1000).remaining, -1);   // no time has passed yet
    // 1.5 s after the start: 3000 bytes, so 2000 B/s, 3.5 s left for 7000 bytes.
    auto estimate = timing.Update(3000, 10000, 2500);
    EXPECT_EQ(estimate.elapsed, 1);
    EXPECT_DOUBLE_EQ(timing.Rate(), 2000.0);
    EXPECT_EQ(estimate.remaining, 3);
    // Within 2 s of the sample the rate stays.
    timing.Update(9000, 10000, 4000);
    EXPECT_DOUBLE_EQ(timing.Rate(), 2000.0);
    // 4 s after the sample: 6000 more bytes is 1500 B/s (not 3000, as a fixed 2 s would say).
    estimate = timing.Update(9000, 10000, 6500);
    EXPECT_DOUBLE_EQ(timing.Rate(), 1500.0);
    EXPECT_EQ(estimate.elapsed, 5);
    EXPECT_EQ(estimate.remaining, 0);
}

TEST(DownloadTimingTest, UnknownTotalGivesANullRemainingTime)
{
    Network::DownloadTiming timing;
    timing.Update(0, -1, 0);
    const auto estimate = timing.Update(5000, -1, 2000);
    EXPECT_LT(estimate.remaining, 0);
    const Network::HttpResult result(Network::HttpRequestPtr(), boost::make_shared<QByteArray>(), {},
                                     Network::NoError, estimate.elapsed, estimate.remaining);
    EXPECT_TRUE(result.GetRemainingTime().isNull());
    EXPECT_EQ(result.GetElapsedTime(), QTime(0, 0, 2));
    EXPECT_EQ(result.GetStatusCode(), 0);
}

} // namespace
