#include "core/resources/BaseResource.h"
#include "core/resources/BinaryData.h"
#include "core/resources/HttpRequest.h"
#include "core/resources/ResourceStatus.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Resources;

ParsedUrl Url(const std::string& text) { return *ParseUrl(text); }

ResourceStatusPtr Status(int state, int done = 0, int total = 100, std::uint32_t pending = 100,
                         const std::wstring& message = std::wstring())
{
    return boost::make_shared<const ResourceStatus>(state, message, done, total, pending);
}

// A resource whose answer the test delivers; counts its destruction.
class FakeResource : public BaseResource
{
public:
    FakeResource(const std::string& url, int* destroyed = nullptr)
        : url_(Url(url)), status_(Status(ResourceStatus::Loading)), destroyed_(destroyed)
    {
    }
    ~FakeResource() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    ParsedUrl MapUrl(const ParsedUrl& url) const override { return url; }
    boost::shared_ptr<IResourceProvider> GetNestedProvider() const override { return {}; }
    const std::string& GetKey() const override { return url_.full; }
    const ParsedUrl& GetUrl() const override { return url_; }
    ResourceStatusPtr GetStatus() const override { return status_; }
    boost::shared_ptr<IBinaryData> GetData() const override { return data_; }

    void SetStatus(const ResourceStatusPtr& status) { status_ = status; }

    // Delivers the answer: data first (on success), then the new status and its notification.
    void Finish(bool ok, const std::string& body = "data")
    {
        if (ok)
            data_ = boost::make_shared<BinaryData>(body);
        status_ = ok ? Status(ResourceStatus::Ready, 100, 100, 0) : Status(ResourceStatus::Failed, 0, 100, 0);
        NotifyChanged();
    }

private:
    ParsedUrl url_;
    ResourceStatusPtr status_;
    boost::shared_ptr<IBinaryData> data_;
    int* destroyed_;
};

TEST(ResourceObjects, StatusCallbackRunsAtOnceAndOnChange)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    std::vector<int> seen;
    resource->ConnectStatusChanged([&] { seen.push_back(resource->GetStatus()->state); });
    EXPECT_EQ(seen, std::vector<int>({ResourceStatus::Loading}));
    resource->Finish(true);
    EXPECT_EQ(seen, std::vector<int>({ResourceStatus::Loading, ResourceStatus::Ready}));
}

TEST(ResourceObjects, ReadyFiresOnceDataArrivedOrAtOnceAfterwards)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    int early = 0;
    resource->ConnectReady([&] { ++early; });
    EXPECT_EQ(early, 0);
    resource->Finish(true);
    EXPECT_EQ(early, 1);

    int late = 0;
    boost::signals2::connection connection = resource->ConnectReady([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(connection.connected());
}

TEST(ResourceObjects, FailedTransferNotifiesChangeButNotReady)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    int changes = 0;
    int ready = 0;
    resource->ConnectStatusChanged([&] { ++changes; });
    resource->ConnectReady([&] { ++ready; });
    resource->Finish(false);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(resource->GetStatus()->state, ResourceStatus::Failed);
}

TEST(ResourceObjects, DisconnectedCallbackIsNotCalledAgain)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    int changes = 0;
    boost::signals2::connection connection = resource->ConnectStatusChanged([&] { ++changes; });
    connection.disconnect();
    resource->Finish(true);
    EXPECT_EQ(changes, 1);
}

// A receiver that drops the last reference from inside the change notification must not pull
// the signal out from under the receivers after it; the resource goes once the emission ended.
TEST(ResourceObjects, ResourceReleasedInsideStatusCallbackStaysAliveUntilEmissionEnds)
{
    int destroyed = 0;
    auto resource = boost::make_shared<FakeResource>("http://h/a", &destroyed);
    FakeResource* raw = resource.get();
    bool first = true;
    resource->ConnectStatusChanged([&] {
        if (!first)
            resource.reset();
        first = false;
    });
    int laterStateSeen = -1;
    int destroyedDuringLater = -1;
    raw->ConnectStatusChanged([&] {
        destroyedDuringLater = destroyed;
        laterStateSeen = raw->GetStatus()->state;
    });
    int ready = 0;
    raw->ConnectReady([&] { ++ready; });

    raw->Finish(true);

    EXPECT_EQ(destroyedDuringLater, 0);
    EXPECT_EQ(laterStateSeen, ResourceStatus::Ready);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(ResourceObjects, ResourceReleasedInsideImmediateCallbackLivesUntilConnected)
{
    int destroyed = 0;
    auto resource = boost::make_shared<FakeResource>("http://h/a", &destroyed);
    FakeResource* raw = resource.get();
    boost::signals2::connection connection = raw->ConnectStatusChanged([&] { resource.reset(); });
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(connection.connected());
}

TEST(ResourceObjects, EmptyCallbackConnectsNothing)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    EXPECT_FALSE(resource->ConnectStatusChanged(ResourceCallback()).connected());
    EXPECT_FALSE(resource->ConnectReady(ResourceCallback()).connected());
}

TEST(ResourceObjects, DestroyingTheResourceDisconnectsCallbacks)
{
    auto resource = boost::make_shared<FakeResource>("http://h/a");
    boost::signals2::connection connection = resource->ConnectStatusChanged([] {});
    EXPECT_TRUE(connection.connected());
    resource.reset();
    EXPECT_FALSE(connection.connected());
}

boost::shared_ptr<IResource> Fake(const std::string& url, const ResourceStatusPtr& status)
{
    auto resource = boost::make_shared<FakeResource>(url);
    resource->SetStatus(status);
    return resource;
}

TEST(ResourceObjects, AggregateStatus)
{
    struct Case
    {
        const char* name;
        std::list<boost::shared_ptr<IResource>> resources;
        int state;
        int done;
        int total;
        std::uint32_t pending;
        std::wstring message;
    };
    const std::vector<Case> cases = {
        {"same key, loading and ready",
         {Fake("http://h/a", Status(1, 10, 100, 90)), Fake("http://h/a", Status(2, 100, 100, 0))},
         1, 10, 100, 90, L""},
        {"failed and ready", {Fake("http://h/a", Status(0, 0, 100, 0)), Fake("http://h/b", Status(2, 100, 100, 0))},
         2, 100, 200, 0, L""},
        {"ready and failed", {Fake("http://h/a", Status(2, 100, 100, 0)), Fake("http://h/b", Status(0, 0, 100, 0))},
         2, 100, 200, 0, L""},
        {"ready and loading",
         {Fake("http://h/a", Status(2, 100, 100, 0)), Fake("http://h/b", Status(1, 5, 50, 45)),
          Fake("http://h/c", Status(2, 1, 1, 7))},
         1, 106, 151, 45, L""},
        {"single passes its message", {Fake("http://h/a", Status(0, 0, 100, 0, L"why"))}, 0, 0, 100, 0, L"why"},
        {"two drop the message",
         {Fake("http://h/a", Status(0, 0, 100, 0, L"why")), Fake("http://h/b", Status(0, 0, 100, 0, L"no"))},
         0, 0, 200, 0, L""},
    };
    for (const Case& c : cases) {
        const ResourceStatusPtr status = AggregateStatus(c.resources);
        EXPECT_EQ(status->state, c.state) << c.name;
        EXPECT_EQ(status->done, c.done) << c.name;
        EXPECT_EQ(status->total, c.total) << c.name;
        EXPECT_EQ(status->pending, c.pending) << c.name;
        EXPECT_EQ(status->message, c.message) << c.name;
    }
    EXPECT_THROW(AggregateStatus({}), std::invalid_argument);
}

TEST(ResourceObjects, CacheControlHeaders)
{
    EXPECT_TRUE(MakeCacheControlHeaders(boost::none)->empty());
    EXPECT_TRUE(MakeCacheControlHeaders(0u)->empty());
    const boost::shared_ptr<HttpHeaders> headers = MakeCacheControlHeaders(60u);
    ASSERT_EQ(headers->size(), 1u);
    EXPECT_EQ(headers->at("Cache-Control"), "max-age=60");
}

TEST(ResourceObjects, RequestOwnsItsHeaderMap)
{
    auto callerMap = boost::make_shared<HttpHeaders>();
    (*callerMap)["Accept"] = "text/plain";
    auto body = boost::make_shared<BinaryData>("payload");
    HttpRequest request(Url("http://h/post"), callerMap, HttpRequest::Post, body, 7, 8, true);
    (*callerMap)["Accept"] = "changed";
    (*callerMap)["Extra"] = "1";

    ASSERT_TRUE(request.GetHeaders());
    EXPECT_EQ(request.GetHeaders()->size(), 1u);
    EXPECT_EQ(request.GetHeaders()->at("Accept"), "text/plain");
    EXPECT_EQ(request.GetUrl().full, "http://h/post");
    EXPECT_EQ(request.GetMethod(), HttpRequest::Post);
    EXPECT_EQ(request.GetBody(), body);
    EXPECT_EQ(request.GetExtra1(), 7);
    EXPECT_EQ(request.GetExtra2(), 8);
    EXPECT_TRUE(request.GetExtraFlag());

    HttpRequest bare(Url("http://h/"), HttpRequest::Get);
    ASSERT_TRUE(bare.GetHeaders());
    EXPECT_TRUE(bare.GetHeaders()->empty());
    EXPECT_FALSE(bare.GetBody());
}

TEST(ResourceObjects, BinaryDataCopiesItsBytes)
{
    std::string bytes("a\0b", 3);
    BinaryData data(bytes);
    bytes[0] = 'x';
    EXPECT_EQ(data.Size(), 3u);
    EXPECT_EQ(std::string(data.ConstData(), data.Size()), std::string("a\0b", 3));
    EXPECT_EQ(data.Data(), data.ConstData());
    BinaryData empty("");
    ASSERT_NE(empty.ConstData(), nullptr);
    EXPECT_EQ(empty.Size(), 0u);
}

} // namespace
