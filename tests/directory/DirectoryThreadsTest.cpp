#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/ServiceOrganizations.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/panels/GraphicsActiveObjectFactory.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "directory/panels/OrganizationPanel.h"
#include "directory/panels/WorkTimeArray.h"
#include "system/objects/Lazy.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using TestSupport::DirectoryTest;

// Runs `work(thread index)` on `count` threads started together.
template <class Work>
void OnThreads(int count, Work work)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&go, &work, i] {
            while (!go.load())
                std::this_thread::yield();
            work(i);
        });
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
}

struct SlowRecord
{
    void Load()
    {
        ++runs;
        value = 42;
    }
    std::atomic<int> runs{0};
    int value = 0;
};

TEST(LazyThreads, OneLoadEveryReaderSeesIt)
{
    System::Lazy<SlowRecord> record;
    std::atomic<int> seen{0};
    OnThreads(8, [&](int) {
        record.EnsureLoaded();
        if (record.value == 42)
            ++seen;
    });
    EXPECT_EQ(record.runs.load(), 1);
    EXPECT_EQ(seen.load(), 8);
}

class DirectoryThreads : public DirectoryTest
{
};

TEST_F(DirectoryThreads, KindsAndSharedOrganizations)
{
    const std::uint64_t uid = Directory::OrganizationFilial(1).GetUID();
    std::vector<int> kinds(8);
    std::atomic<int> mismatches{0};
    const auto org = boost::dynamic_pointer_cast<Directory::Organization>(System::CreateActiveObject(OrgType(), 1));
    const std::wstring name = Core::GetQueryCache()->GetOrgInfoQuery()->get_name(1);
    OnThreads(8, [&](int i) {
        kinds[i] = Core::VortDataObjectType<VortData::tbl_fil, true>::ObjectType();
        const auto shared = System::CreateActiveObject(OrgType(), 1);
        if (shared != org || org->GetCaption().toString() != QString::fromStdWString(name))
            ++mismatches;
        // Rubric micro-comments re-keyed from several threads answer for the rubric asked.
        for (int round = 0; round < 20; ++round) {
            const int rubric = (i + round) % 2 == 0 ? 3 : 5;
            if (org->GetMicrocomment(rubric) != (rubric == 3 ? QStringLiteral("M3") : QStringLiteral("M5")))
                ++mismatches;
        }
        for (const auto& filial : org->GetObjects())
            if (filial->GetCaption().toString() != QString::fromStdWString(name))
                ++mismatches;
        Directory::OrganizationFilial alone(1 + i % 3);
        if (alone.GetOrganization() != org || (i % 3 == 0 && alone.GetUID() != uid))
            ++mismatches;
    });
    EXPECT_EQ(mismatches.load(), 0);
    for (int kind : kinds)
        EXPECT_EQ(kind, FilType());
}

TEST_F(DirectoryThreads, CacheUnderConcurrentMakingAndClearing)
{
    std::atomic<int> missing{0};
    OnThreads(6, [&](int i) {
        for (int round = 0; round < 30; ++round) {
            const int id = 1 + (round * 7 + i) % 40;
            const auto object = manager_->CreateObject(OrgType(), id);
            if (!object || object->GetId() != id)
                ++missing;
            if (i == 0 && round % 10 == 0)
                manager_->ClearCache();
            if (i == 1 && round % 10 == 5)
                manager_->OnLowMemory(1);
            manager_->GetAdWarning(1 + round % 20);
        }
    });
    EXPECT_EQ(missing.load(), 0);
}

TEST_F(DirectoryThreads, RubricListsAreBuiltOnceForEveryThread)
{
    const auto rubric = boost::dynamic_pointer_cast<Directory::Rubric3>(
        manager_->CreateObject(Directory::Rubric3::ObjectType(), 5));
    ASSERT_TRUE(rubric);
    std::vector<boost::shared_ptr<const std::vector<Core::SortKeyList>>> lists(6);
    std::vector<int> parents(6);
    OnThreads(6, [&](int i) {
        lists[i] = rubric->GetRubOrgInfo();
        parents[i] = rubric->GetParentRubricId();
        rubric->GetAdsDistanceLimit();
    });
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lists[i], lists[0]);
        EXPECT_EQ(parents[i], 3);
    }
}

TEST_F(DirectoryThreads, KeptValuesOfSharedObjectsAreMadeOnce)
{
    const auto metarubric = boost::dynamic_pointer_cast<Directory::Metarubric>(
        manager_->CreateObject(Directory::Metarubric::ObjectType(), 1));
    const auto rubric = boost::dynamic_pointer_cast<Directory::Rubric1>(
        manager_->CreateObject(Directory::Rubric1::ObjectType(), 1));
    const auto house = boost::dynamic_pointer_cast<Directory::DirectoryObjectHouseServiceOrgs>(
        manager_->CreateObject(Directory::DirectoryObjectHouseServiceOrgs::ObjectType(), 5));
    ASSERT_TRUE(metarubric && rubric && house);
    std::atomic<int> mismatches{0};
    OnThreads(6, [&](int) {
        if (metarubric->GetOrganizationIds() != (QList<int>{9, 3, 7}) || metarubric->GetAdsDistanceLimit() != 1000)
            ++mismatches;
        if (rubric->GetRubric3Ids() != (QList<int>{4, 2, 1, 3}) || rubric->GetRubrics2().size() != 2)
            ++mismatches;
        const QList<System::IActiveObjectPtr> services = house->GetServiceOrgs();
        if (services.size() != 3 || services.first()->GetCaption().toString().isEmpty())
            ++mismatches;
    });
    EXPECT_EQ(mismatches.load(), 0);
}

// The packed working-hours cache is sized and filled lazily by whichever list thread comes first.
TEST_F(DirectoryThreads, WorkingHoursFiltersShareOneCache)
{
    QList<int> all;
    for (int fil = 1; fil <= 60; ++fil)
        all.append(fil);
    const QDateTime monday(QDate(2026, 12, 14), QTime(12, 0));
    Directory::WorkTimeArray::instance_.Clear();
    QList<int> expectedRound = all;
    ASSERT_TRUE(Directory::FilterFilialIdsWorkingAllDayRound(expectedRound, monday));
    QList<int> rows{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(Directory::KeepWorkingIds(rows, monday));
    Directory::WorkTimeArray::instance_.Clear();

    std::atomic<int> mismatches{0};
    OnThreads(6, [&](int i) {
        QList<int> filials = all, ids{1, 2, 3, 4, 5, 6, 7, 8};
        if (!Directory::FilterFilialIdsWorkingAllDayRound(filials, monday) || filials != expectedRound)
            ++mismatches;
        if (!Directory::KeepWorkingIds(ids, monday) || ids != rows)
            ++mismatches;
        if (i == 0)
            Directory::WorkTimeArray::instance_.Clear();
    });
    EXPECT_EQ(mismatches.load(), 0);
    Directory::WorkTimeArray::instance_.Clear();
}

// List loaders load the rows' data ahead on their own threads, all on the same objects; the
// rows made afterwards on this thread show what a single thread would have loaded.
TEST_F(DirectoryThreads, RowsLoadAheadOnLoaderThreads)
{
    Directory::GraphicsActiveObjectFactory factory;
    QList<System::IActiveObjectPtr> filials, organizations;
    auto group = boost::make_shared<Directory::FilialObjectsGroup>();
    for (int id = 1; id <= 12; ++id) {
        filials.append(boost::make_shared<Directory::OrganizationFilial>(id));
        organizations.append(boost::make_shared<Directory::Organization>(id));
        group->AddItem(Directory::FilialObjectsGroup::FilialItem(id));
    }
    const IGraphicsActiveObject::ClassId ids[] = {&ClassIdOf<IGraphicsListPanel>(), &ClassIdOf<IOrganizationFilialListPanel>(),
                                                  &ClassIdOf<Search::IGraphicsSearchPanel>(),
                                                  &ClassIdOf<Directory::IOrganizationListPanel>()};
    OnThreads(4, [&](int i) {
        for (int round = 0; round < 12; ++round) {
            const IGraphicsActiveObject::ClassId id = ids[(i + round) % 4];
            factory.Prepare(id, filials[(i * 5 + round) % 12]);
            factory.Prepare(id, organizations[(i * 7 + round) % 12]);
            factory.Prepare(id, group);
        }
    });
    for (int index = 0; index < 12; ++index) {
        OrganizationFilialListPanel row;
        row.SetActiveObject(filials[index]);
        const Directory::OrganizationFilial fresh(index + 1);
        EXPECT_EQ(row.CaptionText()->text().toString(), fresh.GetCaption().toString());
        Directory::OrganizationPanel panel;
        panel.SetActiveObject(organizations[index]);
        const Directory::Organization organization(index + 1);
        EXPECT_EQ(panel.CountText()->text().toString(),
                  QStringLiteral("Filials count: %1").arg(organization.GetFilialCount()));
    }
}

} // namespace
