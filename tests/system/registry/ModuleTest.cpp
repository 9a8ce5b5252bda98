#include "tests/system/registry/TestComponents.h"

#include "system/registry/Module.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace TestComponents;

// Creates one component per name, in order, each implementing IService<200>.
class TestModule : public System::Module
{
public:
    TestModule(const std::string& name, System::ModuleList& list, Journal* journal,
               std::vector<std::string> components)
        : Module(name, list), journal_(journal), components_(std::move(components))
    {
    }
    void Init() override
    {
        journal_->push_back("Init:" + GetName());
        for (const std::string& c : components_) {
            auto* component = new Service<200>(c, journal_);
            if (c == "throws")
                component->onRegister = [](Service<200>*) { throw std::runtime_error("register"); };
            ids.push_back(AddComponent(component));
        }
    }

    std::vector<int> ids;   // what AddComponent answered

private:
    Journal* journal_;
    std::vector<std::string> components_;
};

// Statically constructed modules go to the global list in construction order.
class StaticModule : public System::Module
{
public:
    explicit StaticModule(const std::string& name) : Module(name) {}
    void Init() override {}
};
StaticModule g_firstStatic("StaticFirst");
StaticModule g_secondStatic("StaticSecond");

TEST(Modules, StaticModulesJoinTheGlobalListInConstructionOrder)
{
    std::vector<std::string> names;
    for (System::Module* m : System::GlobalModuleList())
        if (m == &g_firstStatic || m == &g_secondStatic)
            names.push_back(m->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"StaticFirst", "StaticSecond"}));
}

TEST(Modules, InitRunsInListOrderAndReleaseInReverse)
{
    Journal journal;
    System::ModuleList list;
    TestModule one("One", list, &journal, {"a1", "a2"});
    TestModule two("Two", list, &journal, {"b1", "b2"});
    System::InitModules(list);
    ASSERT_EQ(two.Holders().size(), 2u);
    EXPECT_EQ(two.Holders().front()->GetId() + 1, two.Holders().back()->GetId());
    // AddComponent answers each component's registry id.
    EXPECT_EQ(two.ids, (std::vector<int>{two.Holders().front()->GetId(), two.Holders().back()->GetId()}));
    EXPECT_EQ(one.ids.back() + 1, two.ids.front());
    EXPECT_EQ(ResolveList<IService<200>>().size(), 4u);  // initialises all four
    EXPECT_EQ(journal, (Journal{"Init:One", "Init:Two", "init:a1", "init:a2", "init:b1", "init:b2"}));

    journal.clear();
    System::ReleaseModules(list);
    EXPECT_EQ(journal, (Journal{"deinit:b1", "destroy:b1", "deinit:b2", "destroy:b2", "deinit:a1",
                                "destroy:a1", "deinit:a2", "destroy:a2"}));
    EXPECT_TRUE(one.Holders().empty());
    EXPECT_TRUE(two.Holders().empty());
    journal.clear();
    System::ReleaseModules(list);
    EXPECT_TRUE(journal.empty());
}

TEST(Modules, AModuleNeverInitialisedIsReleasedAndDestroyedWithoutEffect)
{
    Journal journal;
    System::ModuleList list;
    {
        TestModule idle("Idle", list, &journal, {"x"});
        idle.ReleaseComponents();
    }
    EXPECT_TRUE(journal.empty());
}

TEST(Modules, DestroyingAModuleReleasesWhatIsLeft)
{
    Journal journal;
    System::ModuleList list;
    {
        TestModule m("M", list, &journal, {"x", "y"});
        m.Init();
    }
    EXPECT_EQ(journal, (Journal{"Init:M", "destroy:x", "destroy:y"}));
}

TEST(Modules, AFailingRegisterLeavesInitKeepingTheHoldersAlreadyAdded)
{
    Journal journal;
    System::ModuleList list;
    TestModule m("M", list, &journal, {"x", "throws", "never"});
    EXPECT_THROW(System::InitModules(list), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"Init:M", "destroy:throws"}));
    ASSERT_EQ(m.Holders().size(), 1u);
    EXPECT_EQ(System::ResolveById<IService<200>>(m.Holders().front()->GetId())->Label(), "x");
}

} // namespace
