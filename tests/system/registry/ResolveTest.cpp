#include "tests/system/registry/TestComponents.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace TestComponents;
using System::MakeComponentHolder;
using HolderPtr = boost::shared_ptr<System::ComponentHolder>;

template <int N>
std::vector<std::string> Labels(const std::list<boost::shared_ptr<IService<N>>>& list)
{
    std::vector<std::string> labels;
    for (const auto& c : list)
        labels.push_back(c->Label());
    return labels;
}

TEST(ComponentLookup, NoImplementerGivesNothing)
{
    EXPECT_TRUE(ResolveList<IService<100>>().empty());
    EXPECT_FALSE(Resolve<IService<100>>());
    EXPECT_FALSE(Resolve<IService<100>>());
    bool exists = true;
    EXPECT_TRUE(ResolveList<IService<100>>("", 0, 0, &exists).empty());
    EXPECT_FALSE(exists);
}

TEST(ComponentLookup, ResolveInitialisesOnlyTheLowestIdAndCachesIt)
{
    auto* low = new Service<101>("low");
    auto* high = new Service<101>("high");
    HolderPtr hl = MakeComponentHolder(low);
    HolderPtr hh = MakeComponentHolder(high);
    auto first = Resolve<IService<101>>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Label(), "low");
    EXPECT_EQ(Resolve<IService<101>>(), first);
    EXPECT_EQ(low->initCount, 1);
    EXPECT_EQ(high->initCount, 0);
}

TEST(ComponentLookup, ResolvePrefersAnInitialisedImplementer)
{
    auto* low = new Service<102>("low");
    auto* high = new Service<102>("high");
    HolderPtr hl = MakeComponentHolder(low);
    HolderPtr hh = MakeComponentHolder(high);
    ASSERT_TRUE(System::ResolveById<IService<102>>(high->GetId()));
    EXPECT_EQ(Resolve<IService<102>>()->Label(), "high");
    EXPECT_EQ(low->initCount, 0);
}

TEST(ComponentLookup, ListPutsInitialisedFirstAndHonoursMaxCount)
{
    Journal journal;
    HolderPtr a = MakeComponentHolder(new Service<103>("a", &journal));
    HolderPtr b = MakeComponentHolder(new Service<103>("b", &journal));
    HolderPtr c = MakeComponentHolder(new Service<103>("c", &journal));
    System::ResolveById<IService<103>>(c->GetId());
    EXPECT_EQ(Labels(ResolveList<IService<103>>("", 1)), (std::vector<std::string>{"c"}));
    EXPECT_EQ(journal, (Journal{"init:c"}));
    journal.clear();
    EXPECT_EQ(Labels(ResolveList<IService<103>>("", 2)), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(journal, (Journal{"init:a"}));
    EXPECT_EQ(Labels(ResolveList<IService<103>>()), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(journal, (Journal{"init:a", "init:b"}));
}

TEST(ComponentLookup, SelectsByNameAndById)
{
    HolderPtr a = MakeComponentHolder(new Service<104>("a", nullptr, {"start_up"}));
    HolderPtr b = MakeComponentHolder(new Service<104>("b", nullptr, {"other"}));
    HolderPtr c = MakeComponentHolder(new Service<104>("c", nullptr, {"start_up", "other"}));
    const struct
    {
        std::string name;
        int id;
        std::vector<std::string> expected;
    } cases[] = {
        {"start_up", 0, {"a", "c"}},
        {"other", 0, {"b", "c"}},
        {"start_", 0, {}},
        {"", b->GetId(), {"b"}},
        {"start_up", b->GetId(), {}},
        {"other", c->GetId(), {"c"}},
        {"", 99999, {}},
    };
    for (const auto& k : cases) {
        std::vector<std::string> labels = Labels(ResolveList<IService<104>>(k.name, 0, k.id));
        std::sort(labels.begin(), labels.end());  // order is covered above
        EXPECT_EQ(labels, k.expected) << k.name << " " << k.id;
    }
    EXPECT_EQ(System::ResolveByName<IService<104>>("other")->Label(), "b");
    EXPECT_FALSE(System::ResolveByName<IService<104>>("none"));
    EXPECT_EQ(System::ResolveById<IService<104>>(c->GetId())->Label(), "c");
}

TEST(ComponentLookup, TheExistenceTestInitialisesNothing)
{
    auto* a = new Service<105>("a", nullptr, {"n"});
    HolderPtr h = MakeComponentHolder(a);
    bool exists = false;
    EXPECT_TRUE(ResolveList<IService<105>>("n", 0, 0, &exists).empty());
    EXPECT_TRUE(exists);
    EXPECT_EQ(a->initCount, 0);
    ResolveList<IService<105>>("m", 0, 0, &exists);
    EXPECT_FALSE(exists);
}

TEST(ComponentLookup, AReleasedComponentLeavesTheInterfaceTableAtTheNextLookup)
{
    HolderPtr a = MakeComponentHolder(new Service<106>("a"));
    HolderPtr b = MakeComponentHolder(new Service<106>("b"));
    const int id = a->GetId();
    a.reset();
    {
        QMutexLocker lock(&System::ComponentPrivate::interface_mutex);
        EXPECT_EQ(System::ComponentPrivate::InterfaceTable<IService<106>>().count(id), 1u);
    }
    EXPECT_EQ(Labels(ResolveList<IService<106>>()), (std::vector<std::string>{"b"}));
    QMutexLocker lock(&System::ComponentPrivate::interface_mutex);
    EXPECT_EQ(System::ComponentPrivate::InterfaceTable<IService<106>>().count(id), 0u);
}

TEST(ComponentLookup, TheCacheExpiresWithItsComponent)
{
    HolderPtr a = MakeComponentHolder(new Service<107>("a"));
    EXPECT_EQ(Resolve<IService<107>>()->Label(), "a");
    a.reset();
    EXPECT_FALSE(Resolve<IService<107>>());
    HolderPtr b = MakeComponentHolder(new Service<107>("b"));
    EXPECT_EQ(Resolve<IService<107>>()->Label(), "b");
}

TEST(ComponentLookup, AFailedInitialisationIsLoggedAndNeverReturnedAgain)
{
    Journal journal;
    auto* bad = new Service<108>("bad", &journal);
    bad->onInitialize = [](Service<108>*) { throw std::runtime_error("boom"); };
    HolderPtr hb = MakeComponentHolder(bad);
    HolderPtr hg = MakeComponentHolder(new Service<108>("good", &journal));

    testing::internal::CaptureStderr();
    EXPECT_EQ(Resolve<IService<108>>()->Label(), "good");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("LOG (ResolveList): <FATAL> Unhandled exception: boom"), std::string::npos) << log;

    EXPECT_EQ(Labels(ResolveList<IService<108>>()), (std::vector<std::string>{"good"}));
    EXPECT_FALSE(System::ResolveById<IService<108>>(bad->GetId()));
    EXPECT_EQ(bad->initCount, 1);
    hb.reset();
    EXPECT_EQ(journal, (Journal{"init:bad", "init:good", "destroy:bad"}));
}

TEST(ComponentLookup, ACyclicInitialisationIsLoggedAndTheComponentIsFoundAfterwards)
{
    auto* a = new Service<109>("a");
    std::vector<std::string> seenInside;
    a->onInitialize = [&](Service<109>*) { seenInside = Labels(ResolveList<IService<109>>()); };
    HolderPtr ha = MakeComponentHolder(a);
    HolderPtr hb = MakeComponentHolder(new Service<109>("b"));

    testing::internal::CaptureStderr();
    auto found = System::ResolveById<IService<109>>(a->GetId());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Unhandled exception: Cyclic component initialization"), std::string::npos) << log;
    EXPECT_EQ(seenInside, (std::vector<std::string>{"b"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(Labels(ResolveList<IService<109>>()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->initCount, 1);
}

TEST(ComponentLookup, ReleasingAComponentDuringItsOwnInitialisationDestroysItAfterwards)
{
    Journal journal;
    auto* a = new Service<110>("a", &journal);
    HolderPtr ha = MakeComponentHolder(a);
    a->onInitialize = [&](Service<110>*) { ha.reset(); };
    EXPECT_FALSE(Resolve<IService<110>>());
    EXPECT_EQ(journal, (Journal{"init:a", "deinit:a", "destroy:a"}));
}

// An initialisation must not hold the registry against other threads: a lookup on another
// thread finishes while `Initialize` waits for it.
TEST(ComponentLookup, LookupsOnOtherThreadsProceedDuringAnInitialisation)
{
    HolderPtr ready = MakeComponentHolder(new Service<111>("ready"));
    ASSERT_TRUE(Resolve<IService<111>>());
    auto* slow = new Service<112>("slow");
    bool otherFinished = false;
    slow->onInitialize = [&](Service<112>*) {
        auto found = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = found->get_future();
        std::thread([found] {
            found->set_value(ResolveList<IService<111>>("", 1).size() == 1 && Resolve<IService<111>>());
        }).detach();  // detached: a blocked lookup must fail this test, not hang it
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        otherFinished = answer.get();
    };
    HolderPtr hs = MakeComponentHolder(slow);
    EXPECT_TRUE(Resolve<IService<112>>());
    EXPECT_TRUE(otherFinished);
}

// Many threads resolving and initialising the same interfaces at once agree on one component
// each and initialise it once.
TEST(ComponentLookup, ConcurrentLookupsInitialiseOnce)
{
    auto* a = new Service<113>("a");
    auto* b = new Service<114>("b");
    a->onInitialize = [](Service<113>*) { Resolve<IService<114>>(); };
    HolderPtr ha = MakeComponentHolder(a);
    HolderPtr hb = MakeComponentHolder(b);
    std::vector<std::future<bool>> threads;
    for (int i = 0; i < 8; ++i)
        threads.push_back(std::async(std::launch::async, [i] {
            return i % 2 ? Resolve<IService<113>>()->Label() == "a" : Resolve<IService<114>>()->Label() == "b";
        }));
    for (auto& t : threads)
        EXPECT_TRUE(t.get());
    EXPECT_EQ(a->initCount, 1);
    EXPECT_EQ(b->initCount, 1);
}

} // namespace
