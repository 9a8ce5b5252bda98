#include "network/http/HttpRequestPrivate.h"
#include "tests/network/http/HttpFixture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <thread>

namespace {

using Network::HttpResultPtr;
using TestSupport::LoopbackHttpServer;
using TestSupport::Outcome;
using TestSupport::WaitUntil;

class HttpClientTest : public TestSupport::HttpHome
{
protected:
    void SetUp() override
    {
        HttpHome::SetUp();
        server_.Route("/ok", LoopbackHttpServer::Response(200, "OK", "fine"));
        LoopbackHttpServer::Answer stalled;
        stalled.pieces = {LoopbackHttpServer::Head(200, "OK", "Content-Length: 100\r\n") + "begin"};
        stalled.stall = true;
        server_.Route("/stall", stalled);
    }
};

TEST_F(HttpClientTest, OfflineRequestsFailWithConnectionForbidden)
{
    device_->online = false;
    EXPECT_EQ(Client().GetConnectionPermission(), Network::Never);
    EXPECT_FALSE(Client().IsConnectionAllowed());
    const HttpResultPtr result = Fetch("/ok");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::ConnectionForbidden);
    EXPECT_TRUE(server_.Requests().isEmpty());
    device_->online = true;
    EXPECT_TRUE(Client().IsConnectionAllowed());
    EXPECT_EQ(Fetch("/ok")->GetError(), Network::NoError);
}

TEST_F(HttpClientTest, SecondSubmissionReportsAlreadyStarted)
{
    Outcome outcome;
    auto request = Make("/stall", outcome);
    Client().Get(request);
    Client().Get(request);
    ASSERT_TRUE(WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(outcome.Final()->GetError(), Network::AlreadyStarted);
    ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 1; }));
    request->Abort();
    ASSERT_TRUE(WaitUntil([&] { return outcome.finals.size() == 2; }));
    EXPECT_EQ(outcome.Final()->GetError(), Network::OperationCanceled);
    EXPECT_EQ(server_.Requests().size(), 1);
}

TEST_F(HttpClientTest, AbortedBeforeSubmissionSendsNothingAndReportsNothing)
{
    Outcome outcome;
    auto request = Make("/ok", outcome);
    request->Abort();
    request->Abort();
    Client().Get(request);
    WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(outcome.finals.empty());
    EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST_F(HttpClientTest, AbortThroughAResultsRequestHandleStopsTheTransfer)
{
    Outcome outcome;
    auto request = Make("/stall", outcome);
    Client().Get(request);
    ASSERT_TRUE(WaitUntil([&] { return !outcome.progress.empty(); }));
    outcome.progress.front()->GetRequest()->impl->Abort();
    ASSERT_TRUE(WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(outcome.Final()->GetError(), Network::OperationCanceled);
    EXPECT_EQ(*outcome.Final()->GetData(), "begin");
    EXPECT_EQ(Client().ActiveCount(), 0);
}

TEST_F(HttpClientTest, StalledAnswerEndsAfterTheInactivityTimeout)
{
    SetNetworkSetting(QStringLiteral("InactivityTimeout"), 1);
    const HttpResultPtr result = Fetch("/stall");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::ConnectionError);
    EXPECT_EQ(*result->GetData(), "begin");
    EXPECT_EQ(Client().ActiveCount(), 0);
}

TEST_F(HttpClientTest, SlowButSteadyAnswerOutlivesTheTimeout)
{
    SetNetworkSetting(QStringLiteral("InactivityTimeout"), 2);
    LoopbackHttpServer::Answer slow;
    slow.pieces = {LoopbackHttpServer::Head(200, "OK", "Content-Length: 6\r\n") + "a", "b", "c", "d", "e", "f"};
    slow.pauseMs = 500;   // 2.5 s in all, never 2 s without a byte
    server_.Route("/slow", slow);
    const HttpResultPtr result = Fetch("/slow");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::NoError);
    EXPECT_EQ(*result->GetData(), "abcdef");
}

TEST_F(HttpClientTest, SizeRestrictionByAnnouncedLengthAndByBytesReceived)
{
    SetNetworkSetting(QStringLiteral("DownloadSizeRestriction"), 1);   // KiB
    server_.Route("/exact", LoopbackHttpServer::Response(200, "OK", QByteArray(1024, 'e')));
    server_.Route("/over", LoopbackHttpServer::Response(200, "OK", QByteArray(1025, 'o')));
    LoopbackHttpServer::Answer unannounced;
    unannounced.pieces = {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(4000, 'u')};
    server_.Route("/unannounced", unannounced);
    EXPECT_EQ(Fetch("/exact")->GetError(), Network::NoError);
    const HttpResultPtr over = Fetch("/over");
    EXPECT_EQ(over->GetError(), Network::SizeLimitExceeded);
    EXPECT_TRUE(lastOutcome_.progress.empty());   // failed before any body was read
    EXPECT_EQ(Fetch("/unannounced")->GetError(), Network::SizeLimitExceeded);
    EXPECT_EQ(lastOutcome_.finals.size(), 1u);

    // HEAD and downloads into a device are not restricted.
    Outcome head;
    auto request = Make("/over", head);
    Client().Head(request);
    ASSERT_TRUE(WaitUntil([&] { return !head.finals.empty(); }));
    EXPECT_EQ(head.Final()->GetError(), Network::NoError);
}

TEST_F(HttpClientTest, StoredRestrictionOfZeroFailsEveryBody)
{
    SetNetworkSetting(QStringLiteral("DownloadSizeRestriction"), 0);
    EXPECT_EQ(Fetch("/ok")->GetError(), Network::SizeLimitExceeded);
    server_.Route("/nothing", LoopbackHttpServer::Response(200, "OK", ""));
    EXPECT_EQ(Fetch("/nothing")->GetError(), Network::NoError);
}

TEST_F(HttpClientTest, RestartAbortsRunningTransfersAndKeepsWorking)
{
    Outcome outcome;
    auto request = Make("/stall", outcome);
    Client().Get(request);
    ASSERT_TRUE(WaitUntil([&] { return !outcome.progress.empty(); }));
    Client().Restart();
    ASSERT_TRUE(WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(outcome.Final()->GetError(), Network::OperationCanceled);
    EXPECT_EQ(Fetch("/ok")->GetError(), Network::NoError);
}

TEST_F(HttpClientTest, AfterAboutToQuitRequestsFailInsteadOfHanging)
{
    Client().OnApplicationAboutToClose();
    const HttpResultPtr result = Fetch("/ok");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetError(), Network::OperationCanceled);
    EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST_F(HttpClientTest, ForceConnectAnswers)
{
    std::vector<bool> decided;
    QObject::connect(&Client(), &Network::HttpClient::ForcedConnectDecided, [&](bool allowed) { decided.push_back(allowed); });
    Client().ForceConnect();
    EXPECT_EQ(decided, std::vector<bool>{true});
    // Without settings the caller gets a refusal instead of waiting for ever.
    holder_.reset();
    Client().ForceConnect();
    EXPECT_EQ(decided, (std::vector<bool>{true, false}));
}

TEST_F(HttpClientTest, PermissionIsNotConfigurableHere)
{
    int changed = 0;
    QObject::connect(&Client(), &Network::HttpClient::SignalConnectionPermissionChanged, [&] { ++changed; });
    Client().SetConnectionPermission(Network::Never, false);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal)
                     ->Contains(QStringLiteral("ConnectionPermission")));
    EXPECT_EQ(Client().SupportsSsl(), Client().SupportsSsl());
}

TEST_F(HttpClientTest, RequestsFromAnotherThreadRunOnTheClientsThread)
{
    Outcome outcome;
    Network::IHttpRequestPrivatePtr request;
    std::thread worker([&] {
        Network::HttpRequestInfo info;
        info.url = QUrl(QString::fromLatin1(server_.Url("/ok")));
        request = Client().CreateRequest(info, {});
        QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), &outcome,
                         SLOT(OnFinished(Network::HttpResultPtr)));
        Client().Get(request);
    });
    worker.join();
    EXPECT_EQ(request->AsQObject()->thread(), QThread::currentThread());
    ASSERT_TRUE(WaitUntil([&] { return !outcome.finals.empty(); }));
    EXPECT_EQ(outcome.Final()->GetError(), Network::NoError);
    EXPECT_EQ(*outcome.Final()->GetData(), "fine");
}

} // namespace
