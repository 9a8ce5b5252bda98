#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"
#include "directory/objects/ServiceOrganizations.h"
#include "system/objects/ComplexActiveObject.h"

namespace {

using TestSupport::DirectoryTest;
using Directory::DirectoryObjectHouseServiceOrgs;

// A complex object of its own kind standing for any target.
class StandIn : public System::ComplexActiveObject<>
{
public:
    using ComplexActiveObject::ComplexActiveObject;
    System::ActiveObjectType GetType() const override { return System::GetActiveObjectClassId("StandIn"); }
    std::int32_t GetId() const override { return 3; }
};

class ServiceOrganizations : public DirectoryTest
{
};

TEST_F(ServiceOrganizations, AComplexObjectAnswersFromItsTarget)
{
    StandIn organization(OrgType(), 2);
    EXPECT_EQ(organization.GetCaption().toString(), manager_->CreateObject(OrgType(), 2)->GetCaption().toString());
    EXPECT_TRUE(organization.CanOpen());
    EXPECT_EQ(organization.GetTarget(), organization.GetTargetObject().get());
    EXPECT_EQ(organization.GetTargetObject(), organization.GetTargetObject());  // made once
    EXPECT_EQ(organization.GetStableString(), QStringLiteral("StandIn|3"));
    organization.Open();
    EXPECT_EQ(manager_->openedFilials, std::vector<int>{4});

    StandIn nothing(System::GetActiveObjectClassId("inf:street"), 1);  // no factory makes it
    EXPECT_TRUE(nothing.GetCaption().isNull());
    EXPECT_TRUE(nothing.GetTypeCaption().isNull());
    EXPECT_FALSE(nothing.CanOpen());
    EXPECT_FALSE(nothing.GetSpatialObject());
    EXPECT_EQ(nothing.GetTarget(), &nothing);
    EXPECT_EQ(nothing.GetTargetType(), System::GetActiveObjectClassId("inf:street"));
    EXPECT_EQ(nothing.GetTargetId(), 1);
    nothing.Open();
    nothing.ShowOnMap();
}

TEST_F(ServiceOrganizations, EachFilialAndEachWholeOrganizationOnce)
{
    const auto house = boost::dynamic_pointer_cast<DirectoryObjectHouseServiceOrgs>(
        manager_->CreateObject(DirectoryObjectHouseServiceOrgs::ObjectType(), 5));
    ASSERT_TRUE(house);
    const QList<System::IActiveObjectPtr> list = house->GetServiceOrgs();
    ASSERT_EQ(list.size(), 3);
    const auto typeName = [](unsigned int type) {
        return QString::fromWCharArray(Core::GetQueryCache()->GetServiceOrgTypeQuery()->set_row(type)
                                           ? Core::GetQueryCache()->GetServiceOrgTypeQuery()->name()
                                           : L"");
    };
    EXPECT_EQ(list[0]->GetTargetType(), OrgType());
    EXPECT_EQ(list[0]->GetTargetId(), 7);
    EXPECT_EQ(list[0]->GetTypeCaption().toString(), typeName(1));
    EXPECT_EQ(list[1]->GetTargetType(), FilType());
    EXPECT_EQ(list[1]->GetTargetId(), 15);
    EXPECT_EQ(list[1]->GetTypeCaption().toString(), typeName(3));
    EXPECT_EQ(list[2]->GetTypeCaption().toString(), QStringLiteral("99"));  // unknown type
    for (const auto& entry : list) {
        EXPECT_EQ(entry->GetId(), 0);
        EXPECT_EQ(entry->GetStableString(), QStringLiteral("DirectoryObjectServiceOrg|0"));
    }
    EXPECT_EQ(house->GetServiceOrgs().first(), list.first());  // built once

    EXPECT_TRUE(DirectoryObjectHouseServiceOrgs::HasServiceOrgs(5));
    EXPECT_FALSE(DirectoryObjectHouseServiceOrgs::HasServiceOrgs(0));
    EXPECT_FALSE(DirectoryObjectHouseServiceOrgs::HasServiceOrgs(6));
    EXPECT_TRUE(DirectoryObjectHouseServiceOrgs::LoadServiceOrgs(0).isEmpty());
    EXPECT_TRUE(Directory::HasServiceOrgTables());
    city_->SetFile(nullptr);
    EXPECT_FALSE(Directory::HasServiceOrgTables());
}

} // namespace
