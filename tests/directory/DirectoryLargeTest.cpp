// Walks the directory of the large demo city: every third-level rubric's organizations with their
// filials, a spread of organizations with their filials and cards, the first-level rubrics' name
// order, and the filials around the city centre.
#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric3.h"

#include <set>

namespace {

using namespace TestSupport;

class LargeDirectory : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        plan_ = new demo_city::city_plan(demo_city::make_plan(1, demo_city::city_size::large));
        datafile_builder::data_file data;
        data.main.add("data", demo_city::generate_tables(*plan_).build());
        city_ = new boost::shared_ptr<VortData::vort_data_file>(OpenCityBytes(data.build()));
    }
    static void TearDownTestSuite()
    {
        delete city_;
        delete plan_;
    }
    void SetUp() override
    {
        cityHolder_ = System::MakeComponentHolder(new DirectoryDataFile(*city_));
        manager_ = new Directory::DirectoryManager;
        managerHolder_ = System::MakeComponentHolder(manager_);
        ASSERT_TRUE(Resolve<Directory::DirectoryManager>());
    }

    static demo_city::city_plan* plan_;
    static boost::shared_ptr<VortData::vort_data_file>* city_;
    Directory::DirectoryManager* manager_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> cityHolder_, managerHolder_;
};
demo_city::city_plan* LargeDirectory::plan_ = nullptr;
boost::shared_ptr<VortData::vort_data_file>* LargeDirectory::city_ = nullptr;

TEST_F(LargeDirectory, RubricsListTheirOrganizationsFilials)
{
    std::size_t listed = 0;
    for (int id = 1; id <= int(plan_->rubrics3); ++id) {
        const auto rubric = boost::dynamic_pointer_cast<Directory::Rubric3>(
            manager_->CreateObject(Directory::Rubric3::ObjectType(), id));
        ASSERT_TRUE(rubric) << id;
        for (const Core::SortKeyList& organization : *rubric->GetRubOrgInfo())
            for (int filial : organization.values) {
                ASSERT_EQ(Core::GetOrgIdOfFil(filial), organization.key) << "rubric " << id;
                ++listed;
            }
    }
    EXPECT_GT(listed, 0u);
}

TEST_F(LargeDirectory, OrganizationsAndTheirCards)
{
    for (int id = 1; id <= int(plan_->organizations); id += 97) {
        const auto organization = boost::dynamic_pointer_cast<Directory::Organization>(
            manager_->CreateObject(Directory::Organization::ObjectType(), id));
        ASSERT_TRUE(organization);
        EXPECT_FALSE(organization->GetCaption().toString().isEmpty()) << id;
        const QList<int> filials = organization->GetFilialIds();
        for (int i = 0; i < filials.size(); ++i) {
            EXPECT_EQ(filials[i], filials.first() + i);
            EXPECT_EQ(Core::GetOrgIdOfFil(filials[i]), id);
        }
        for (const System::IActiveObjectPtr& object : organization->GetObjects()) {
            const auto& filial = static_cast<const Directory::OrganizationFilial&>(*object);
            EXPECT_EQ(filial.GetCaption().toString(), organization->GetCaption().toString());
            EXPECT_EQ(filial.GetOrganizationId(), id);
            EXPECT_EQ(filial.HasPosition(), bool(filial.GetSpatialObject()));
            filial.GetContactGroups();
            filial.GetExtraAttributes();
            filial.GetWorkSchedule();
        }
    }
}

TEST_F(LargeDirectory, FirstLevelRubricsCoverTheirThirdLevel)
{
    for (int id = 1; id <= int(plan_->rubrics1); ++id) {
        const auto rubric = boost::dynamic_pointer_cast<Directory::Rubric1>(
            manager_->CreateObject(Directory::Rubric1::ObjectType(), id));
        ASSERT_TRUE(rubric);
        const QList<int> ids = rubric->GetRubric3Ids();
        EXPECT_FALSE(ids.isEmpty()) << id;
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), std::size_t(ids.size()));
        for (int rubric3 : ids) {
            const auto child = boost::dynamic_pointer_cast<Directory::Rubric3>(
                manager_->CreateObject(Directory::Rubric3::ObjectType(), rubric3));
            ASSERT_TRUE(child);
            const auto parent = manager_->CreateObject(System::GetActiveObjectClassId("inf:rub2"), child->GetParentRubricId());
            ASSERT_TRUE(parent);
        }
    }
}

TEST_F(LargeDirectory, FilialsAroundTheCentre)
{
    System::MapPoint centre;
    centre.x = plan_->width / 2;
    centre.y = plan_->height / 2;
    const int radius = demo_city::to_map_units(2000);
    QList<int> ids;
    for (int fil = 1; fil <= int(plan_->filials); ++fil)
        ids.append(fil);
    ASSERT_TRUE(manager_->FilterByDistance(Directory::OrganizationFilial::ObjectType(), ids, centre, radius));
    EXPECT_FALSE(ids.isEmpty());
    QList<System::ObjectDistance> records;
    for (int id : ids)
        records.append({id, System::g_big_sqr_distance});
    manager_->ComputeSquaredDistances(Directory::OrganizationFilial::ObjectType(), records, centre);
    for (const System::ObjectDistance& record : records)
        EXPECT_LE(record.distance, std::int64_t(radius) * radius) << record.id;
}

} // namespace
