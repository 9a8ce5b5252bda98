#include "network/codecs/GzCompress.h"
#include "network/http/HttpRequest.h"
#include "network/http/HttpRequestPrivate.h"
#include "network/http/IHttpResponseHeader.h"
#include "tests/network/codecs/LzmaFixtures.h"
#include "tests/network/http/HttpFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Network::HttpResultPtr;
using TestSupport::LoopbackHttpServer;
using TestSupport::Outcome;

class HttpRequestTest : public TestSupport::HttpHome
{
protected:
    const LoopbackHttpServer::Request& Seen(int index = -1) const
    {
        return index < 0 ? server_.Requests().back() : server_.Requests().at(index);
    }

    QByteArray Body(const HttpResultPtr& result) { return result && result->GetData() ? *result->GetData() : "<none>"; }
};

TEST_F(HttpRequestTest, SendsItsBuiltHeadersAndTheCallersOverrides)
{
    server_.Route("/h", LoopbackHttpServer::Response(200, "OK", "x"));
    Outcome outcome;
    auto request = Make("/h", outcome);
    request->SetRequestId(QStringLiteral("rq-7"));
    request->SetETag(QStringLiteral("\"v1\""));
    request->SetAcceptEncoding(QStringLiteral("lzma, gzip"));
    request->SetContentType(QStringLiteral("text/xml"));
    request->SetHeader(QStringLiteral("X-Extra"), QStringLiteral("1"));
    ASSERT_TRUE(Get(request, outcome));
    const auto& headers = Seen().headers;
    EXPECT_EQ(headers.value("user-agent"),
              "tuvoMobile/3.19.4 (meego; " + settings_->UserId().toLatin1() + "; UnknownPlatform)");
    EXPECT_EQ(headers.value("x-request-id"), "rq-7");
    EXPECT_EQ(headers.value("if-none-match"), "\"v1\"");
    EXPECT_EQ(headers.value("accept-encoding"), "lzma, gzip");
    EXPECT_EQ(headers.value("content-type"), "text/xml");
    EXPECT_EQ(headers.value("x-extra"), "1");
    EXPECT_FALSE(headers.contains("range"));

    // A header of the caller's map replaces a built one; an empty agent sends none of ours.
    Outcome second;
    auto other = Make("/h", second);
    other->SetHeader(QStringLiteral("User-Agent"), QStringLiteral("probe/1"));
    ASSERT_TRUE(Get(other, second));
    EXPECT_EQ(Seen().headers.value("user-agent"), "probe/1");
    Outcome third;
    auto bare = Make("/h", third);
    bare->SetUserAgent(QString());
    ASSERT_TRUE(Get(bare, third));
    // Qt then puts its own default in; the built agent is not sent.
    EXPECT_FALSE(Seen().headers.value("user-agent").startsWith("tuvoMobile"));
}

TEST_F(HttpRequestTest, AcceptEncodingOfTheCallerGoesOutWithGetOnly)
{
    server_.Route("/e", LoopbackHttpServer::Response(200, "OK", "x"));
    for (const Network::HttpMethod method : {Network::HttpGet, Network::HttpHead, Network::HttpPost}) {
        Outcome outcome;
        auto request = Make("/e", outcome);
        request->SetAcceptEncoding(QStringLiteral("lzma"));
        if (method == Network::HttpGet)
            Client().Get(request);
        else if (method == Network::HttpHead)
            Client().Head(request);
        else
            Client().Post(request, boost::make_shared<QByteArray>("body"));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !outcome.finals.empty(); })) << method;
        // Other methods name no encoding Qt would add and undo behind the request's back.
        EXPECT_EQ(Seen().headers.value("accept-encoding"), method == Network::HttpGet ? "lzma" : "identity")
            << method;
    }
}

TEST_F(HttpRequestTest, RangeHeaderByTheRangeSet)
{
    server_.Route("/r", LoopbackHttpServer::Response(206, "Partial Content", "part"));
    const struct
    {
        bool set;
        qint64 from, to;
        QByteArray sent;   // empty: no header
    } cases[] = {
        {false, 0, 0, ""},
        {true, 0, -1, ""},
        {true, 100, -1, "bytes=100-"},
        {true, 0, 99, "bytes=0-99"},
        {true, -1, -1, "bytes=-1-"},
    };
    for (const auto& c : cases) {
        Outcome outcome;
        auto request = Make("/r", outcome);
        if (c.set)
            request->SetRange(c.from, c.to);
        const HttpResultPtr result = Get(request, outcome);
        ASSERT_TRUE(result);
        EXPECT_EQ(Seen().headers.value("range"), c.sent) << c.from << " " << c.to;
        EXPECT_EQ(Seen().headers.contains("range"), !c.sent.isEmpty());
        EXPECT_EQ(result->GetStatusCode(), 206);
        EXPECT_EQ(result->GetError(), Network::NoError);
        EXPECT_EQ(Body(result), "part");
    }
}

TEST_F(HttpRequestTest, StatusDecidesTheErrorCodeAndWhetherTheBodyIsKept)
{
    server_.Route("/ok", LoopbackHttpServer::Response(200, "OK", "hello"));
    server_.Route("/404", LoopbackHttpServer::Response(404, "Not Found", "gone"));
    server_.Route("/401", LoopbackHttpServer::Response(401, "Unauthorized", "who"));
    server_.Route("/500", LoopbackHttpServer::Response(500, "Internal Server Error", "oops"));
    server_.Route("/301", LoopbackHttpServer::Response(301, "Moved", "", "Location: /ok\r\n"));
    server_.Route("/307", LoopbackHttpServer::Response(307, "Temporary", "", "Location: /ok\r\n"));
    server_.Route("/304", LoopbackHttpServer::Response(304, "Not Modified", ""));
    const struct
    {
        QByteArray path;
        int status;
        Network::NetworkError error;
        QByteArray body;
    } cases[] = {
        {"/ok", 200, Network::NoError, "hello"},
        {"/404", 404, Network::ContentError, ""},
        {"/401", 401, Network::ContentError, ""},
        {"/500", 500, Network::UnknownError, ""},
        {"/301", 301, Network::UnknownError, ""},
        {"/307", 307, Network::UnknownError, ""},
        {"/304", 304, Network::UnknownError, ""},   // not a conditional request
    };
    for (const auto& c : cases) {
        const HttpResultPtr result = Fetch(c.path);
        ASSERT_TRUE(result) << c.path.constData();
        EXPECT_EQ(result->GetStatusCode(), c.status) << c.path.constData();
        EXPECT_EQ(result->GetError(), c.error) << c.path.constData();
        EXPECT_EQ(Body(result), c.body) << c.path.constData();
        EXPECT_EQ(lastOutcome_.finals.size(), 1u) << c.path.constData();
    }
    EXPECT_EQ(server_.Requests().size(), std::size(cases));   // 301 and 307 were not followed
}

TEST_F(HttpRequestTest, ConditionalRequestAnsweredNotModifiedIsNoError)
{
    server_.Route("/list", [](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Answer answer;
        answer.pieces.append(request.headers.value("if-none-match") == "\"abc\""
                                 ? LoopbackHttpServer::Response(304, "Not Modified", "")
                                 : LoopbackHttpServer::Response(200, "OK", "<list/>", "ETag: \"abc\"\r\n"));
        return answer;
    });
    const HttpResultPtr first = Fetch("/list");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetHeader()->Value(QStringLiteral("etag")), QStringLiteral("\"abc\""));
    Outcome outcome;
    auto request = Make("/list", outcome);
    request->SetETag(first->GetHeader()->Value(QStringLiteral("ETag")));
    const HttpResultPtr second = Get(request, outcome);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetStatusCode(), 304);
    EXPECT_EQ(second->GetError(), Network::NoError);
    EXPECT_TRUE(second->GetData()->isEmpty());
}

TEST_F(HttpRequestTest, DecodesBodiesByContentEncoding)
{
    const QByteArray body = QByteArray("<infolist>") + QByteArray(20000, 'p') + "</infolist>";
    const QByteArray gzip = GzCompress::Compress(body);
    const QByteArray lzma = TestSupport::LzmaAlone(body);
    const auto route = [&](const QByteArray& path, const QByteArray& encoding, const QByteArray& payload) {
        server_.Route(path, LoopbackHttpServer::Response(200, "OK", payload, "Content-Encoding: " + encoding + "\r\n"));
    };
    QByteArray corruptGzip = gzip;
    corruptGzip[corruptGzip.size() - 6] = static_cast<char>(corruptGzip[corruptGzip.size() - 6] ^ 1);
    QByteArray corruptLzma = lzma;
    for (int i = 13; i < 30; ++i)
        corruptLzma[i] = '\xFF';
    route("/gzip", "gzip", gzip);
    route("/xgzip", "x-gzip", gzip);
    route("/GZIP", "GZIP", gzip);
    route("/lzma", "lzma", lzma);
    route("/lzma-end", "lzma", TestSupport::LzmaAlone(body, true));
    route("/lzma-unknown", "lzma", TestSupport::LzmaAlone(body, true, true));
    route("/both", "lzma, gzip", lzma);
    route("/gzip-corrupt", "gzip", corruptGzip);
    route("/gzip-cut", "gzip", gzip.left(gzip.size() / 2));
    route("/lzma-corrupt", "lzma", corruptLzma);
    route("/lzma-cut", "lzma", lzma.left(lzma.size() / 2));
    route("/lzma-short", "lzma", lzma.left(12));
    const struct
    {
        QByteArray path;
        Network::NetworkError error;
        QByteArray body;   // "<prefix>" checks a strict prefix
    } cases[] = {
        {"/gzip", Network::NoError, body},
        {"/xgzip", Network::NoError, body},
        {"/GZIP", Network::NoError, gzip},
        {"/lzma", Network::NoError, body},
        {"/lzma-end", Network::NoError, body},
        {"/lzma-unknown", Network::NoError, body},
        {"/both", Network::NoError, body},
        {"/gzip-corrupt", Network::NoError, ""},
        {"/gzip-cut", Network::NoError, "<prefix>"},
        {"/lzma-corrupt", Network::ProtocolError, lzma.left(0)},
        {"/lzma-cut", Network::ProtocolError, lzma.left(lzma.size() / 2)},
        {"/lzma-short", Network::ProtocolError, lzma.left(12)},
    };
    for (const auto& c : cases) {
        const HttpResultPtr result = Fetch(c.path);
        ASSERT_TRUE(result) << c.path.constData();
        EXPECT_EQ(result->GetError(), c.error) << c.path.constData();
        if (c.body == "<prefix>") {
            EXPECT_TRUE(body.startsWith(Body(result)) && Body(result).size() < body.size()) << c.path.constData();
        } else if (c.path != "/lzma-corrupt") {
            EXPECT_EQ(Body(result), c.body) << c.path.constData();
        }
    }
}

TEST_F(HttpRequestTest, DecodedBodyAboveTheRestrictionFails)
{
    SetNetworkSetting(QStringLiteral("DownloadSizeRestriction"), 64);   // KiB
    const QByteArray big(256 * 1024, 'b');
    server_.Route("/gzip-bomb",
                  LoopbackHttpServer::Response(200, "OK", GzCompress::Compress(big), "Content-Encoding: gzip\r\n"));
    server_.Route("/lzma-bomb", LoopbackHttpServer::Response(200, "OK", TestSupport::LzmaAlone(big, true, true),
                                                             "Content-Encoding: lzma\r\n"));
    server_.Route("/fits", LoopbackHttpServer::Response(200, "OK", GzCompress::Compress(QByteArray(60 * 1024, 'f')),
                                                        "Content-Encoding: gzip\r\n"));
    EXPECT_EQ(Fetch("/gzip-bomb")->GetError(), Network::SizeLimitExceeded);
    EXPECT_EQ(Fetch("/lzma-bomb")->GetError(), Network::SizeLimitExceeded);
    const HttpResultPtr fits = Fetch("/fits");
    EXPECT_EQ(fits->GetError(), Network::NoError);
    EXPECT_EQ(fits->GetData()->size(), 60 * 1024);
}

TEST_F(HttpRequestTest, OutputDeviceTakesTheBodyAndIsNotDecodedAsEmptyBuffer)
{
    const QByteArray lzma = TestSupport::LzmaAlone(QByteArray(5000, 'q'));
    server_.Route("/pkg", LoopbackHttpServer::Response(200, "OK", lzma, "Content-Encoding: lzma\r\n"));
    auto file = boost::make_shared<QBuffer>();
    file->open(QIODevice::WriteOnly);
    Network::HttpRequestInfo info;
    info.url = QUrl(QString::fromLatin1(server_.Url("/pkg")));
    Outcome outcome;
    auto request = Client().CreateRequest(info, file);
    QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), &outcome,
                     SLOT(OnFinished(Network::HttpResultPtr)));
    const HttpResultPtr result = Get(request, outcome);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::NoError);
    EXPECT_TRUE(result->GetData()->isEmpty());
    EXPECT_EQ(file->data(), lzma);   // stored as it came; the caller unpacks the file
}

TEST_F(HttpRequestTest, FollowsRedirectsAbsoluteAndRelative)
{
    server_.Route("/target", LoopbackHttpServer::Response(200, "OK", "arrived"));
    server_.Route("/abs", LoopbackHttpServer::Response(302, "Found", "", "Location: " + server_.Url("/target") + "\r\n"));
    server_.Route("/dir/rel", LoopbackHttpServer::Response(302, "Found", "", "Location: ../target\r\n"));
    server_.Route("/empty", LoopbackHttpServer::Response(302, "Found", "moved", "Location: \r\n"));
    for (const QByteArray& path : {QByteArray("/abs"), QByteArray("/dir/rel")}) {
        const HttpResultPtr result = Fetch(path);
        ASSERT_TRUE(result) << path.constData();
        EXPECT_EQ(result->GetError(), Network::NoError);
        EXPECT_EQ(Body(result), "arrived");
        EXPECT_EQ(lastOutcome_.finals.size(), 1u);
        EXPECT_EQ(Seen().path, "/target");
        EXPECT_EQ(result->GetRequest()->impl->GetInfo().url.path(), QStringLiteral("/target"));
    }
    const HttpResultPtr empty = Fetch("/empty");
    EXPECT_EQ(empty->GetStatusCode(), 302);
    EXPECT_EQ(empty->GetError(), Network::UnknownError);
    EXPECT_EQ(Client().ActiveCount(), 0);
}

TEST_F(HttpRequestTest, RedirectLoopsAndOtherSchemesEndWithAnError)
{
    server_.Route("/loop", LoopbackHttpServer::Response(302, "Found", "", "Location: /loop\r\n"));
    server_.Route("/file", LoopbackHttpServer::Response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    const HttpResultPtr loop = Fetch("/loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->GetError(), Network::ProtocolError);
    EXPECT_EQ(server_.Requests().size(), 1 + Network::HttpRequestPrivate::kMaxRedirects);
    const HttpResultPtr file = Fetch("/file");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetError(), Network::ProtocolError);
    EXPECT_EQ(Client().ActiveCount(), 0);
}

TEST_F(HttpRequestTest, RedirectIsCheckedAgainstThePermission)
{
    server_.Route("/go", [this](const LoopbackHttpServer::Request&) {
        device_->online = false;   // the connection went away between the two requests
        LoopbackHttpServer::Answer answer;
        answer.pieces.append(LoopbackHttpServer::Response(302, "Found", "", "Location: /target\r\n"));
        return answer;
    });
    server_.Route("/target", LoopbackHttpServer::Response(200, "OK", "arrived"));
    const HttpResultPtr result = Fetch("/go");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::ConnectionForbidden);
    EXPECT_EQ(server_.Requests().size(), 1);
}

TEST_F(HttpRequestTest, SlowBodyArrivesInChunksWithProgressSharingTheBuffer)
{
    LoopbackHttpServer::Answer slow;
    slow.pieces = {LoopbackHttpServer::Head(200, "OK", "Content-Length: 12\r\n") + "abcd", "efgh", "ijkl"};
    slow.pauseMs = 150;
    server_.Route("/slow", slow);
    const HttpResultPtr result = Fetch("/slow");
    ASSERT_TRUE(result);
    EXPECT_EQ(Body(result), "abcdefghijkl");
    ASSERT_GE(lastOutcome_.progress.size(), 3u);
    for (const HttpResultPtr& progress : lastOutcome_.progress) {
        EXPECT_EQ(progress->GetData(), result->GetData());   // one buffer object
        EXPECT_EQ(progress->GetError(), Network::NoError);
    }
    EXPECT_EQ(result->GetRemainingTime(), QTime(0, 0));
}

TEST_F(HttpRequestTest, CloseInMidBodyIsAConnectionError)
{
    LoopbackHttpServer::Answer cut;
    cut.pieces = {LoopbackHttpServer::Head(200, "OK", "Content-Length: 1000\r\n") + "only part"};
    cut.drop = true;
    server_.Route("/cut", cut);
    const HttpResultPtr result = Fetch("/cut");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::ConnectionError);
    EXPECT_TRUE(result->GetRemainingTime().isNull());
    EXPECT_EQ(Client().ActiveCount(), 0);
}

TEST_F(HttpRequestTest, GzipPostBodyIsSentCompressed)
{
    server_.Route("/upload", LoopbackHttpServer::Response(200, "OK", "stored"));
    const QByteArray body = QByteArray("statistics,") + QByteArray(3000, 's');
    Outcome outcome;
    auto request = Make("/upload", outcome);
    request->SetGzipBody(true);
    Client().Post(request, boost::make_shared<QByteArray>(body));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(Seen().method, "POST");
    EXPECT_EQ(Seen().headers.value("content-encoding"), "gzip");
    EXPECT_EQ(GzCompress::UnCompress(Seen().body), body);
    EXPECT_LT(Seen().body.size(), body.size());
    EXPECT_EQ(Body(outcome.Final()), "stored");
}

TEST_F(HttpRequestTest, PostBodyFromADeviceAndPostWithoutBodySendsNothing)
{
    server_.Route("/upload", LoopbackHttpServer::Response(200, "OK", "stored"));
    auto device = boost::make_shared<QBuffer>();
    device->setData("tracks from a file");
    device->open(QIODevice::ReadOnly);
    Outcome outcome;
    auto request = Make("/upload", outcome);
    request->SetGzipBody(true);   // applies to bodies held in memory only
    Client().Post(request, boost::shared_ptr<QIODevice>(device));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(Seen().body, "tracks from a file");
    EXPECT_FALSE(Seen().headers.contains("content-encoding"));

    Outcome none;
    auto empty = Make("/upload", none);
    Client().Post(empty, Network::QByteArrayPtr());
    TestSupport::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(none.finals.empty());
    EXPECT_EQ(server_.Requests().size(), 1);
}

TEST_F(HttpRequestTest, NumbersAndHandles)
{
    Network::HttpRequestPrivate::ResetCounterForTests();
    Network::HttpRequestInfo info;
    info.url = QUrl(QStringLiteral("http://127.0.0.1:1/x"));
    const auto first = Client().CreateRequest(info, {});
    EXPECT_EQ(first->GetId(), 1);
    auto* own = dynamic_cast<Network::HttpRequestPrivate*>(first.get());
    const Network::HttpRequestPtr handle = own->GetRequestHandle();
    EXPECT_EQ(handle->id, 1);
    ASSERT_TRUE(handle->impl);
    EXPECT_EQ(handle->impl->GetId(), 2);
    EXPECT_EQ(own->GetRequestHandle(), handle);
    own->SetInfo(info);
    EXPECT_NE(own->GetRequestHandle(), handle);
    // A caller's handle is numbered 0.
    EXPECT_EQ(Network::HttpRequest(info, {}).id, 0);
}

TEST_F(HttpRequestTest, HeaderMapKeepsTheLastValuePerExactName)
{
    Outcome outcome;
    auto request = Make("/x", outcome);
    request->SetHeader(QStringLiteral("X-A"), QStringLiteral("1"));
    request->SetHeader(QStringLiteral("X-A"), QStringLiteral("2"));
    request->SetHeader(QStringLiteral("x-a"), QStringLiteral("3"));
    EXPECT_EQ(request->GetHeaders().size(), 2);
    EXPECT_EQ(request->GetHeaders().value(QStringLiteral("X-A")), QStringLiteral("2"));
}

} // namespace
