#include "tests/system/registry/TestComponents.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace TestComponents;
using System::ComponentHolder;
using System::MakeComponentHolder;
using HolderPtr = boost::shared_ptr<ComponentHolder>;

bool HasDescriptor(int id)
{
    QMutexLocker lock(&System::ComponentPrivate::component_mutex);
    return System::ComponentPrivate::ComponentDescriptorTable().count(id) != 0;
}

template <class I>
int RegistrationCount(int id)
{
    QMutexLocker lock(&System::ComponentPrivate::interface_mutex);
    const auto& table = System::ComponentPrivate::InterfaceTable<I>();
    const auto it = table.find(id);
    return it == table.end() ? 0 : it->second;
}

TEST(ComponentRegistry, IdsGrowByOneAndAreNeverGivenTwice)
{
    auto* a = new Service<1>("a");
    auto* b = new Service<1>("b");
    EXPECT_EQ(a->GetId(), 0);
    HolderPtr ha = MakeComponentHolder(a);
    HolderPtr hb = MakeComponentHolder(b);
    ASSERT_NE(a->GetId(), 0);
    EXPECT_EQ(b->GetId(), a->GetId() + 1);
    EXPECT_EQ(ha->GetId(), a->GetId());
    const int bId = b->GetId();
    hb.reset();
    EXPECT_FALSE(HasDescriptor(bId));
    auto* c = new Service<1>("c");
    HolderPtr hc = MakeComponentHolder(c);
    EXPECT_EQ(c->GetId(), bId + 1);
}

TEST(ComponentRegistry, RegisteringAComponentAgainGivesAnEmptyHolderAndNoSecondRegister)
{
    auto* a = new Service<2>("a");
    HolderPtr holder = MakeComponentHolder(a);
    EXPECT_FALSE(MakeComponentHolder(a));
    EXPECT_EQ(a->registerCount, 1);
    EXPECT_TRUE(a->IsRegistered());
    EXPECT_EQ(RegistrationCount<System::IQZComponent>(a->GetId()), 1);
}

TEST(ComponentRegistry, RegisterEmitsTheSignalWithTheId)
{
    auto* a = new Service<3>("a");
    int emitted = -1;
    QObject::connect(a, &System::QZComponentBase::SignalRegisterComponent, [&](int id) { emitted = id; });
    HolderPtr holder = MakeComponentHolder(a);
    EXPECT_EQ(emitted, a->GetId());
}

TEST(ComponentRegistry, ADoubleRegistrationCountsTwiceButIsOneComponent)
{
    auto* a = new Service<4>("a");
    a->onRegister = [](Service<4>* self) { System::ComponentPrivate::RegisterInterface<IService<4>>(self); };
    HolderPtr holder = MakeComponentHolder(a);
    EXPECT_EQ(RegistrationCount<IService<4>>(a->GetId()), 2);
    EXPECT_EQ(ResolveList<IService<4>>().size(), 1u);
}

TEST(ComponentRegistry, ReleasingAnUnusedComponentDeletesItWithoutInitOrDeinit)
{
    Journal journal;
    HolderPtr holder = MakeComponentHolder(new Service<5>("a", &journal));
    const int id = holder->GetId();
    holder.reset();
    EXPECT_EQ(journal, (Journal{"destroy:a"}));
    EXPECT_FALSE(HasDescriptor(id));
    EXPECT_EQ(RegistrationCount<System::IQZComponent>(id), 0);
}

TEST(ComponentRegistry, AHeldResultOutlivesItsHolderButIsNoLongerFound)
{
    Journal journal;
    HolderPtr holder = MakeComponentHolder(new Service<6>("a", &journal));
    const int id = holder->GetId();
    boost::shared_ptr<IService<6>> held = System::ResolveById<IService<6>>(id);
    ASSERT_TRUE(held);
    int unregistered = 0;
    QObject::connect(dynamic_cast<System::QZComponentBase*>(held.get()),
                     &System::QZComponentBase::SignalUnregisterComponent, [&](int) { ++unregistered; });
    holder.reset();
    EXPECT_EQ(unregistered, 1);
    EXPECT_EQ(journal, (Journal{"init:a"}));
    EXPECT_TRUE(ResolveList<IService<6>>().empty());
    EXPECT_FALSE(System::ResolveById<System::IQZComponent>(id));
    held.reset();
    EXPECT_EQ(journal, (Journal{"init:a", "deinit:a", "destroy:a"}));
}

TEST(ComponentRegistry, ReleasingAnOwnerReleasesItsOwnedComponentsInOrder)
{
    Journal journal;
    auto* owner = new Service<7>("owner", &journal);
    int firstChild = 0;
    owner->onRegister = [&](Service<7>* self) {
        firstChild = self->AddOwnedComponent(new Service<7>("child1", &journal));
        self->AddOwnedComponent(new Service<7>("child2", &journal));
    };
    HolderPtr holder = MakeComponentHolder(owner);
    EXPECT_EQ(firstChild, owner->GetId() + 1);
    EXPECT_EQ(ResolveList<IService<7>>().size(), 3u);
    journal.clear();
    holder.reset();
    EXPECT_EQ(journal, (Journal{"deinit:child1", "destroy:child1", "deinit:child2", "destroy:child2",
                                "deinit:owner", "destroy:owner"}));
    EXPECT_FALSE(HasDescriptor(firstChild));
}

TEST(ComponentRegistry, AnExceptionFromRegisterReachesTheCallerAndTheComponentIsDeleted)
{
    Journal journal;
    auto* a = new Service<8>("a", &journal);
    a->onRegister = [](Service<8>*) { throw std::runtime_error("no"); };
    int lastId = 0;
    {
        HolderPtr probe = MakeComponentHolder(new Service<8>("probe"));
        lastId = probe->GetId();
    }
    EXPECT_THROW(MakeComponentHolder(a), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"destroy:a"}));
    EXPECT_FALSE(HasDescriptor(lastId + 1));
    EXPECT_TRUE(ResolveList<IService<8>>().empty());
}

TEST(ComponentRegistry, HasComponentName)
{
    HolderPtr named = MakeComponentHolder(new Service<9>("named", nullptr, {"start_up", "monitor"}));
    auto component = System::ResolveByName<IService<9>>("monitor");
    ASSERT_TRUE(component);
    Service<9> unregistered("loose");

    const struct
    {
        const IService<9>* component;
        std::set<std::string> names;
        bool expected;
    } cases[] = {
        {component.get(), {"monitor"}, true},
        {component.get(), {"other", "start_up"}, true},
        {component.get(), {"other"}, false},
        {component.get(), {}, false},
        {nullptr, {"monitor"}, false},
        {&unregistered, {"monitor"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(System::HasComponentName(c.component, c.names), c.expected)
            << (c.names.empty() ? std::string("<none>") : *c.names.begin());
    EXPECT_TRUE(System::HasComponentName(component, std::string("start_up")));
    EXPECT_FALSE(System::HasComponentName(component, std::string("x")));
    named.reset();
    EXPECT_FALSE(System::HasComponentName(component, std::string("start_up")));
}

TEST(ComponentRegistry, RegisterComponentNamesMakesAComponentFindableByNameOnly)
{
    HolderPtr holder = MakeComponentHolder(new Service<10>("a"));
    auto* raw = System::ResolveById<Service<10>>(holder->GetId()).get();
    EXPECT_EQ(raw, nullptr);  // registered for IService<10>, not for its own class
    auto* b = new Service<10>("b");
    b->onRegister = [](Service<10>* self) { System::RegisterComponentNames(self, "start_up", "", "late"); };
    HolderPtr hb = MakeComponentHolder(b);
    auto found = System::ResolveByName<System::QZComponentBase>("late");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetId(), b->GetId());
    EXPECT_TRUE(System::HasComponentName(found, std::string("start_up")));
    EXPECT_FALSE(System::HasComponentName(found, std::string("")));  // empty names are ignored
}

// Subscriptions -------------------------------------------------------------------------------

TEST(ComponentSubscription, ReachesImplementersRegisteredBeforeAndAfter)
{
    HolderPtr early = MakeComponentHolder(new Pinger("early"));
    auto* listener = new Listener();
    HolderPtr hl = MakeComponentHolder(listener);
    auto* late = new Pinger("late");
    HolderPtr hlate = MakeComponentHolder(late);

    auto earlyPinger = boost::dynamic_pointer_cast<Pinger>(System::ResolveById<IPinger>(early->GetId()));
    ASSERT_TRUE(earlyPinger);
    earlyPinger->Ping();
    late->Ping();
    EXPECT_EQ(listener->pings, 2);
}

TEST(ComponentSubscription, UsesTheSubscriptionsConnectionType)
{
    auto* listener = new Listener(Qt::QueuedConnection);
    HolderPtr hl = MakeComponentHolder(listener);
    auto* pinger = new Pinger("p");
    HolderPtr hp = MakeComponentHolder(pinger);
    pinger->Ping();
    EXPECT_EQ(listener->pings, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(listener->pings, 1);
}

TEST(ComponentSubscription, ASecondRegistrationForTheInterfaceDoesNotConnectTwice)
{
    auto* listener = new Listener();
    HolderPtr hl = MakeComponentHolder(listener);
    auto* pinger = new Pinger("p");
    HolderPtr hp = MakeComponentHolder(pinger);
    System::ComponentPrivate::RegisterInterface<IPinger>(pinger);
    pinger->Ping();
    EXPECT_EQ(listener->pings, 1);
}

TEST(ComponentSubscription, NameFiltersSelectImplementersNowAndLater)
{
    HolderPtr before = MakeComponentHolder(new Pinger("before", {"wanted"}));
    HolderPtr other = MakeComponentHolder(new Pinger("other", {"unwanted"}));
    auto* listener = new Listener(Qt::DirectConnection, {"wanted"});
    HolderPtr hl = MakeComponentHolder(listener);
    auto* after = new Pinger("after", {"wanted"});
    HolderPtr hafter = MakeComponentHolder(after);
    auto* afterOther = new Pinger("afterOther");
    HolderPtr hafterOther = MakeComponentHolder(afterOther);

    for (const auto& pinger : ResolveList<IPinger>())
        dynamic_cast<Pinger*>(pinger.get())->Ping();
    EXPECT_EQ(listener->pings, 2);
}

TEST(ComponentSubscription, ASubscriberThatIsGoneIsDroppedAtTheNextRegistration)
{
    auto* listener = new Listener();
    HolderPtr hl = MakeComponentHolder(listener);
    const int listenerId = listener->GetId();
    hl.reset();
    HolderPtr hp = MakeComponentHolder(new Pinger("p"));
    QMutexLocker lock(&System::ComponentPrivate::interface_mutex);
    EXPECT_EQ(System::ComponentPrivate::SubscriptionTable<IPinger>().count(listenerId), 0u);
}

} // namespace
