#include "core/services/BackgroundServiceManager.h"
#include "core/services/IBackgroundService.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace {

class FakeService : public System::QZComponentBase, public Core::IBackgroundService
{
public:
    FakeService(bool active, const QString& description)
        : System::QZComponentBase("FakeService"), active_(active), description_(description)
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IBackgroundService>(this);
    }
    bool IsActive() override
    {
        ++activeAsked;
        return active_;
    }
    QString GetDescription() override { return description_; }

    int activeAsked = 0;

private:
    bool active_;
    QString description_;
};

class BackgroundServiceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        managerHolder_ = System::MakeComponentHolder(new Core::BackgroundServiceManager);
        manager_ = Resolve<Core::IBackgroundServiceManager>();
        ASSERT_TRUE(manager_);
    }
    FakeService* AddService(bool active, const QString& description)
    {
        auto* service = new FakeService(active, description);
        services_.push_back(System::MakeComponentHolder(service));
        return service;
    }

    boost::shared_ptr<System::ComponentHolder> managerHolder_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> services_;
    boost::shared_ptr<Core::IBackgroundServiceManager> manager_;
};

TEST_F(BackgroundServiceManagerTest, WithoutServicesBothAnswersAreEmpty)
{
    EXPECT_TRUE(manager_->GetServiceDescriptions(true).isEmpty());
    EXPECT_TRUE(manager_->GetServiceDescriptions(false).isEmpty());
}

TEST_F(BackgroundServiceManagerTest, ListsAllServicesInRegistryOrderOrOnlyTheActiveOnes)
{
    FakeService* idle = AddService(false, "a");
    AddService(true, "b");
    EXPECT_EQ(manager_->GetServiceDescriptions(false), (QStringList{"a", "b"}));
    EXPECT_EQ(idle->activeAsked, 0);
    EXPECT_EQ(manager_->GetServiceDescriptions(true), QStringList{"b"});
    EXPECT_EQ(idle->activeAsked, 1);
}

TEST_F(BackgroundServiceManagerTest, AnActiveServiceWithoutDescriptionStillHasItsLine)
{
    AddService(true, QString());
    AddService(true, "c");
    EXPECT_EQ(manager_->GetServiceDescriptions(true), (QStringList{QString(), "c"}));
}

TEST_F(BackgroundServiceManagerTest, SeesServicesRegisteredOrReleasedSinceTheLastCall)
{
    AddService(true, "first");
    EXPECT_EQ(manager_->GetServiceDescriptions(true), QStringList{"first"});
    AddService(true, "second");
    EXPECT_EQ(manager_->GetServiceDescriptions(true), (QStringList{"first", "second"}));
    services_.front().reset();
    EXPECT_EQ(manager_->GetServiceDescriptions(true), QStringList{"second"});
}

} // namespace
