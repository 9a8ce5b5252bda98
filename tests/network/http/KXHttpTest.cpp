#include "core/resources/BinaryData.h"
#include "core/resources/HttpRequest.h"
#include "core/resources/IHttpResource.h"
#include "network/http/HttpClient.h"
#include "network/http/HttpResult.h"
#include "network/http/HttpResponseHeader.h"
#include "network/http/KXBinaryData.h"
#include "network/http/KXHttp.h"
#include "network/http/KXHttpResource.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/network/http/HttpFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QNetworkProxy>
#include <QThread>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <thread>
#include <vector>

namespace {

using Resources::HttpHeaders;
using Resources::HttpRequest;
using Resources::IHttpResource;
using Resources::ResourceStatus;
using TestSupport::LoopbackHttpServer;
using TestSupport::WaitUntil;

class KXHttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        server_.Route("/ok", LoopbackHttpServer::Response(200, "OK", "abc", "X-Kind: letters\r\n"));
        server_.Route("/empty", LoopbackHttpServer::Response(200, "OK", ""));
        server_.Route("/drop", QByteArray());
    }

    // The client, with a device that reports the network online.
    void RegisterClient()
    {
        holders_.push_back(System::MakeComponentHolder(new TestSupport::FakeDevice));
        holders_.push_back(System::MakeComponentHolder(new Network::HttpClient));
    }
    void RegisterService() { holders_.push_back(System::MakeComponentHolder(new Network::KXHttp)); }

    boost::shared_ptr<Resources::IHttp> Service() { return Resolve<Resources::IHttp>(); }

    boost::shared_ptr<HttpRequest> Make(const QByteArray& path, int method,
                                        const boost::shared_ptr<Resources::IBinaryData>& body = {},
                                        const boost::shared_ptr<HttpHeaders>& headers = {})
    {
        return boost::make_shared<HttpRequest>(*Resources::ParseUrl(server_.Url(path).toStdString()), headers,
                                               method, body);
    }

    static bool Ended(const boost::shared_ptr<IHttpResource>& resource)
    {
        return resource->GetStatus()->state != ResourceStatus::Loading;
    }

    void TearDown() override
    {
        holders_.clear();
    }

    LoopbackHttpServer server_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(KXHttpTest, EmptyRequestGivesEmptyResource)
{
    RegisterClient();
    RegisterService();
    EXPECT_FALSE(Service()->Request(boost::shared_ptr<HttpRequest>()));
}

TEST_F(KXHttpTest, GetWithHeadersBecomesReadyWithBodyAndCode)
{
    RegisterClient();
    RegisterService();
    auto headers = boost::make_shared<HttpHeaders>();
    (*headers)["X-One"] = "1";
    (*headers)["X-Two"] = "two";
    const boost::shared_ptr<IHttpResource> resource = Service()->Request(Make("/ok", HttpRequest::Get, {}, headers));
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Loading);
    EXPECT_EQ(resource->GetStatus()->total, 100);
    EXPECT_EQ(resource->GetStatus()->pending, 100u);
    EXPECT_EQ(resource->GetKey(), server_.Url("/ok").toStdString());

    std::vector<std::string> order;
    resource->ConnectStatusChanged([&] { order.push_back("status"); });
    resource->ConnectHttpCode([&] { order.push_back("code"); });
    resource->ConnectResponseHeader([&] { order.push_back("header"); });
    resource->ConnectReady([&] { order.push_back("ready"); });
    ASSERT_TRUE(WaitUntil([&] { return Ended(resource); }));

    EXPECT_EQ(order, std::vector<std::string>({"status", "header", "code", "status", "ready"}));
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Ready);
    EXPECT_EQ(resource->GetStatus()->done, 100);
    EXPECT_EQ(resource->GetStatus()->pending, 0u);
    ASSERT_TRUE(resource->GetHttpCode());
    EXPECT_EQ(*resource->GetHttpCode(), 200u);
    ASSERT_TRUE(resource->GetData());
    EXPECT_EQ(std::string(resource->GetData()->ConstData(), resource->GetData()->Size()), "abc");
    ASSERT_TRUE(resource->GetResponseHeader());
    EXPECT_EQ(resource->GetResponseHeader()->Value("x-kind"), "letters");

    ASSERT_EQ(server_.Requests().size(), 1);
    const LoopbackHttpServer::Request& seen = server_.Requests().front();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/ok");
    EXPECT_EQ(seen.headers.value("x-one"), "1");
    EXPECT_EQ(seen.headers.value("x-two"), "two");
}

TEST_F(KXHttpTest, MethodsReachTheServer)
{
    RegisterClient();
    RegisterService();
    const auto head = Service()->Request(Make("/ok", HttpRequest::Head));
    const auto post = Service()->Request(Make("/ok", HttpRequest::Post, boost::make_shared<Resources::BinaryData>("xyz")));
    const auto emptyPost = Service()->Request(Make("/ok", HttpRequest::Post, boost::make_shared<Resources::BinaryData>("")));
    ASSERT_TRUE(WaitUntil([&] { return Ended(head) && Ended(post) && Ended(emptyPost); }));

    ASSERT_EQ(server_.Requests().size(), 3);
    QMap<QByteArray, QList<QByteArray>> bodiesByMethod;
    for (const LoopbackHttpServer::Request& request : server_.Requests())
        bodiesByMethod[request.method].append(request.body);
    EXPECT_EQ(bodiesByMethod.value("HEAD"), QList<QByteArray>({QByteArray()}));
    QList<QByteArray> posts = bodiesByMethod.value("POST");
    std::sort(posts.begin(), posts.end());
    EXPECT_EQ(posts, QList<QByteArray>({QByteArray(), QByteArray("xyz")}));
    EXPECT_EQ(head->GetStatus()->state, ResourceStatus::Ready);
    EXPECT_EQ(emptyPost->GetStatus()->state, ResourceStatus::Ready);
}

TEST_F(KXHttpTest, PostWithoutBodyOrUnknownMethodSendsNothing)
{
    RegisterClient();
    RegisterService();
    const auto noBody = Service()->Request(Make("/ok", HttpRequest::Post));
    const auto unknown = Service()->Request(Make("/ok", 7));
    const auto probe = Service()->Request(Make("/ok", HttpRequest::Get));
    ASSERT_TRUE(WaitUntil([&] { return Ended(probe); }));
    EXPECT_EQ(server_.Requests().size(), 1);
    EXPECT_EQ(noBody->GetStatus()->state, ResourceStatus::Loading);
    EXPECT_EQ(unknown->GetStatus()->state, ResourceStatus::Loading);
}

TEST_F(KXHttpTest, EmptyBodyGivesEmptyPayload)
{
    RegisterClient();
    RegisterService();
    const auto resource = Service()->Request(Make("/empty", HttpRequest::Get));
    ASSERT_TRUE(WaitUntil([&] { return Ended(resource); }));
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Ready);
    ASSERT_TRUE(resource->GetData());
    EXPECT_EQ(resource->GetData()->Size(), 0u);
    ASSERT_NE(resource->GetData()->ConstData(), nullptr);
    EXPECT_EQ(*resource->GetData()->ConstData(), '\0');
}

struct FailureCase
{
    const char* path;
    int headerStatus;   // status of the stored response header; -1: no header expected to be valid
};

TEST_F(KXHttpTest, FailedAnswersFailWithoutReadyOrCode)
{
    RegisterClient();
    RegisterService();
    for (const FailureCase& c : {FailureCase{"/missing", 404}, FailureCase{"/drop", -1}}) {
        const auto resource = Service()->Request(Make(c.path, HttpRequest::Get));
        int ready = 0;
        int changes = 0;
        resource->ConnectReady([&] { ++ready; });
        resource->ConnectStatusChanged([&] { ++changes; });
        ASSERT_TRUE(WaitUntil([&] { return Ended(resource); })) << c.path;
        EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Failed) << c.path;
        EXPECT_EQ(resource->GetStatus()->done, 0) << c.path;
        EXPECT_EQ(resource->GetStatus()->total, 100) << c.path;
        EXPECT_EQ(resource->GetStatus()->pending, 0u) << c.path;
        EXPECT_FALSE(resource->GetHttpCode()) << c.path;
        EXPECT_FALSE(resource->GetData()) << c.path;
        EXPECT_EQ(ready, 0) << c.path;
        EXPECT_EQ(changes, 2) << c.path;
        ASSERT_TRUE(resource->GetResponseHeader()) << c.path;
        if (c.headerStatus > 0)
            EXPECT_EQ(resource->GetResponseHeader()->StatusCode(), c.headerStatus) << c.path;
        else
            EXPECT_FALSE(resource->GetResponseHeader()->IsValid()) << c.path;
    }
}

TEST_F(KXHttpTest, WithoutHttpClientNothingIsSentAndResourceStaysLoading)
{
    RegisterService();
    const auto resource = Service()->Request(Make("/ok", HttpRequest::Get));
    ASSERT_TRUE(resource);
    RegisterClient();
    const auto probe = Service()->Request(Make("/empty", HttpRequest::Get));
    ASSERT_TRUE(WaitUntil([&] { return Ended(probe); }));
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Loading);
    ASSERT_EQ(server_.Requests().size(), 1);
    EXPECT_EQ(server_.Requests().front().path, "/empty");
}

TEST_F(KXHttpTest, ResourceDroppedBeforeTheAnswerIsDestroyedQuietly)
{
    RegisterClient();
    RegisterService();
    boost::weak_ptr<IHttpResource> weak;
    {
        const auto resource = Service()->Request(Make("/ok", HttpRequest::Get));
        weak = resource;
    }
    EXPECT_TRUE(weak.expired());
    ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 1; }));
    const auto probe = Service()->Request(Make("/empty", HttpRequest::Get));
    EXPECT_TRUE(WaitUntil([&] { return Ended(probe); }));
}

TEST_F(KXHttpTest, RequestFromAnotherThreadIsAnsweredOnTheServiceThread)
{
    RegisterClient();
    RegisterService();
    const boost::shared_ptr<Resources::IHttp> service = Service();
    const boost::shared_ptr<HttpRequest> request = Make("/ok", HttpRequest::Get);
    boost::shared_ptr<IHttpResource> resource;
    std::thread caller([&] { resource = service->Request(request); });
    caller.join();
    ASSERT_TRUE(resource);
    EXPECT_EQ(dynamic_cast<QObject*>(resource.get())->thread(), QThread::currentThread());
    ASSERT_TRUE(WaitUntil([&] { return Ended(resource); }));
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Ready);
}

// The resource's own behaviour, fed results directly.
boost::shared_ptr<Network::KXHttpResource> NewResource()
{
    return boost::make_shared<Network::KXHttpResource>(*Resources::ParseUrl("http://h/x"));
}

Network::HttpResultPtr Answer(int status, const QByteArray& body, Network::NetworkError error)
{
    auto header = boost::make_shared<Network::HttpResponseHeader>();
    header->SetStatusLine(status, "R");
    return boost::make_shared<Network::HttpResult>(Network::HttpRequestPtr(), boost::make_shared<QByteArray>(body),
                                                   header, error);
}

TEST(KXHttpResource, ProviderOperationsAndInterfaceCast)
{
    const auto resource = NewResource();
    const Resources::ParsedUrl other = *Resources::ParseUrl("https://o/p?q");
    EXPECT_EQ(resource->MapUrl(other).full, other.full);
    EXPECT_FALSE(resource->GetNestedProvider());
    EXPECT_EQ(resource->GetKey(), "http://h/x");
    EXPECT_EQ(resource->GetUrl().host, "h");
    QObject* object = resource.get();
    EXPECT_EQ(qobject_cast<IHttpResource*>(object), static_cast<IHttpResource*>(resource.get()));
}

TEST(KXHttpResource, MissingResultFails)
{
    const auto resource = NewResource();
    resource->OnRequestFinished(Network::HttpResultPtr());
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Failed);
    EXPECT_FALSE(resource->GetResponseHeader());
    EXPECT_FALSE(resource->GetHttpCode());
}

TEST(KXHttpResource, ConnectHttpCodeAfterAnswerCallsAtOnce)
{
    const auto resource = NewResource();
    int early = 0;
    resource->ConnectHttpCode([&] { ++early; });
    EXPECT_EQ(early, 0);
    resource->OnRequestFinished(Answer(200, "abc", Network::NoError));
    EXPECT_EQ(early, 1);

    int late = 0;
    const boost::signals2::connection connection = resource->ConnectHttpCode([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(connection.connected());
    int header = 0;
    EXPECT_TRUE(resource->ConnectResponseHeader([&] { ++header; }).connected());
    EXPECT_EQ(header, 1);
    EXPECT_FALSE(resource->ConnectHttpCode(Resources::ResourceCallback()).connected());
    EXPECT_FALSE(resource->ConnectResponseHeader(Resources::ResourceCallback()).connected());
}

// Receivers may drop the last reference to the resource from any of its notifications; the
// resource must survive until the notification returns and then go away.
TEST(KXHttpResource, ReleasedFromInsideEachNotification)
{
    enum Where { InHeader, InCode, InStatus };
    for (Where where : {InHeader, InCode, InStatus}) {
        auto resource = NewResource();
        boost::weak_ptr<Network::KXHttpResource> weak = resource;
        Network::KXHttpResource* raw = resource.get();
        int ready = 0;
        bool subscribed = false;
        auto drop = [&] {
            if (subscribed)
                resource.reset();
        };
        if (where == InHeader)
            raw->ConnectResponseHeader(drop);
        if (where == InCode)
            raw->ConnectHttpCode(drop);
        if (where == InStatus)
            raw->ConnectStatusChanged(drop);
        int after = 0;
        raw->ConnectStatusChanged([&] { ++after; });   // still runs safely after a drop in the same signal
        raw->ConnectReady([&] { ++ready; });
        subscribed = true;
        raw->OnRequestFinished(Answer(200, "abc", Network::NoError));
        EXPECT_TRUE(weak.expired()) << where;
        EXPECT_EQ(ready, 0) << where;
        EXPECT_EQ(after, where == InStatus ? 2 : 1) << where;
    }
}

TEST(KXBinaryData, EmptyArrayGivesPointerToZeroByte)
{
    Network::KXBinaryData empty{QByteArray()};
    ASSERT_NE(empty.ConstData(), nullptr);
    EXPECT_EQ(*empty.ConstData(), '\0');
    EXPECT_EQ(empty.Data(), empty.ConstData());
    EXPECT_EQ(empty.Size(), 0u);
    Network::KXBinaryData bytes{QByteArray("a\0b", 3)};
    EXPECT_EQ(std::string(bytes.Data(), bytes.Size()), std::string("a\0b", 3));
}

} // namespace
