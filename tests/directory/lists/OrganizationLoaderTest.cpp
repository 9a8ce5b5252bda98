// The organization list's loader on the global thread pool: paging, the reports of a load, and
// what a reset drops.

#include "tests/directory/lists/ListsFixture.h"
#include "tests/support/WaitForEvents.h"

#include "directory/lists/ASyncOrganizationLoaderImpl.h"
#include "search/filters/FiltersWrapper.h"
#include "system/objects/ASyncHolder.h"

#include <gtest/gtest.h>

#include <thread>

using TestSupport::ListsTest;
using TestSupport::WaitForEvents;

namespace {

class FakeOrgList : public GraphicsListPagedWidget, public Directory::IOrgList
{
public:
    boost::shared_ptr<Core::FiltersWrapper> GetFilters() const override { return filters; }

    boost::shared_ptr<Core::FiltersWrapper> filters = boost::make_shared<Core::FiltersWrapper>();
};

// What the loader reported to the GUI thread.
struct Reports
{
    QList<System::IActiveObjectPtr> objects;
    QList<QList<System::ActiveObjectId>> shown;
    QList<int> itemCounts;
    int ends = 0;
    int pauses = 0;
    // The number of objects at the last pause: a pause after no new object is the framework's
    // second notice of the one before.
    int pausedAt = -1;
};

class OrganizationLoader : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        holder_.reset(new System::ASyncHolder<Directory::ASyncOrganizationLoaderImpl>(&list_));
        Directory::ASyncOrganizationLoaderImpl* loader = holder_->get();
        QObject::connect(loader, &System::ASyncActiveObjectLoader::SignalNewObject,
                         [this](System::IActiveObjectPtr object) { reports_.objects << object; });
        QObject::connect(loader, &System::ASyncActiveObjectLoader::SignalEOL, [this] { ++reports_.ends; });
        QObject::connect(loader, &System::ASyncActiveObjectLoader::SignalPaused, [this] {
            ++reports_.pauses;
            reports_.pausedAt = reports_.objects.size();
        });
        QObject::connect(loader, &Directory::ASyncOrganizationLoaderImpl::SignalListToShowReady,
                         [this](QList<System::ActiveObjectId> ids) { reports_.shown << ids; });
        QObject::connect(loader, &Directory::ASyncOrganizationLoaderImpl::SignalItemCount,
                         [this](int count) { reports_.itemCounts << count; });
    }
    void TearDown() override
    {
        holder_.reset();
        ListsTest::TearDown();
    }

    Directory::ASyncOrganizationLoaderImpl& Loader() { return *holder_->get(); }

    // Loads `content`, takes the events the load posted at once, and forgets what was reported.
    void Load(Directory::IOrganizationListFrame::ContentData content)
    {
        Loader().Load(content);
        QCoreApplication::processEvents();
        reports_ = Reports();
    }
    // Resumes and waits until the worker paused or ended the list; the number of objects then.
    int RunPage()
    {
        const int before = reports_.objects.size();
        Loader().Resume();
        EXPECT_TRUE(WaitForEvents([&] { return reports_.pausedAt > before || reports_.ends > 0; }));
        return reports_.objects.size();
    }
    static Directory::IOrganizationListFrame::ContentData Filials(int first, int count)
    {
        Directory::IOrganizationListFrame::ContentData content;
        for (int id = first; id < first + count; ++id)
            content.objects << System::ASyncId(FilType(), id);
        return content;
    }
    static QList<int> Ids(const QList<System::ActiveObjectId>& ids)
    {
        QList<int> plain;
        for (const System::ActiveObjectId& id : ids)
            plain << id.id;
        return plain;
    }

    FakeOrgList list_;
    std::unique_ptr<System::ASyncHolder<Directory::ASyncOrganizationLoaderImpl>> holder_;
    Reports reports_;
};

TEST_F(OrganizationLoader, DeliversWholePagesAndTheLastHalfPageWithTheOneBefore)
{
    struct Case
    {
        int entries;
        std::vector<int> deliveredAfterEachRun;
    } cases[] = {{30, {30}}, {31, {20, 31}}, {45, {20, 45}}, {19, {19}}};
    for (const Case& c : cases) {
        Load(Filials(5, c.entries));
        std::vector<int> delivered;
        while (reports_.ends == 0 && delivered.size() < 5)
            delivered.push_back(RunPage());
        EXPECT_EQ(delivered, c.deliveredAfterEachRun) << c.entries;
        EXPECT_EQ(reports_.ends, 1);
        EXPECT_EQ(reports_.shown.size(), 1);
        EXPECT_EQ(reports_.itemCounts, QList<int>{c.entries});
        EXPECT_EQ(Loader().TotalCount(), c.entries);
    }
}

TEST_F(OrganizationLoader, ReportsTheShownFilialsOnceEvenForAnEmptyList)
{
    Directory::IOrganizationListFrame::ContentData content;
    content.objects = {{OrgType(), 1}, {FilType(), 4}};
    Load(content);
    RunPage();
    ASSERT_EQ(reports_.shown.size(), 1);
    EXPECT_EQ(Ids(reports_.shown[0]), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(reports_.shown[0][0].type, FilType());
    EXPECT_EQ(reports_.itemCounts, QList<int>{2});
    ASSERT_EQ(reports_.objects.size(), 2);
    EXPECT_EQ(reports_.objects[0]->GetType(), GroupType());
    EXPECT_EQ(reports_.objects[0]->GetTargetId(), 1);
    EXPECT_EQ(reports_.objects[1]->GetId(), 4);

    for (const auto& objects : {QList<System::ASyncId>{{OrgType(), 3}}, QList<System::ASyncId>()}) {
        content.objects = objects;
        Load(content);
        RunPage();
        EXPECT_EQ(reports_.shown, QList<QList<System::ActiveObjectId>>{{}});
        EXPECT_EQ(reports_.itemCounts, QList<int>{0});
        EXPECT_EQ(reports_.ends, 1);
        EXPECT_TRUE(reports_.objects.isEmpty());
    }
}

TEST_F(OrganizationLoader, SortByDistanceWithoutAReferencePointKeepsTheListOrder)
{
    Directory::IOrganizationListFrame::ContentData content;
    content.objects = {{FilType(), 4}, {OrgType(), 1}};
    content.sortOrder = {2, 1, 0};
    Load(content);
    RunPage();
    ASSERT_EQ(reports_.shown.size(), 1);
    EXPECT_EQ(Ids(reports_.shown[0]), (QList<int>{4, 1, 2, 3}));
}

TEST_F(OrganizationLoader, AnswersAdvertisersOfTheCurrentListOnly)
{
    Directory::IOrganizationListFrame::ContentData content;
    content.objects = {{Directory::Metarubric::ObjectType(), 4}};
    Load(content);
    RunPage();
    ASSERT_EQ(reports_.ends, 1);
    QList<bool> advertising;
    for (const System::IActiveObjectPtr& object : reports_.objects)
        advertising << Loader().IsAdvertiser(object);
    // Organization 4, then filial 4 of organization 2, then organization 1.
    EXPECT_EQ(advertising, (QList<bool>{false, true, true}));
    EXPECT_FALSE(Loader().IsAdvertiser(System::IActiveObjectPtr()));

    content.sortOrder = {1, 1, 0};
    Load(content);
    RunPage();
    for (const System::IActiveObjectPtr& object : reports_.objects)
        EXPECT_FALSE(Loader().IsAdvertiser(object));
}

TEST_F(OrganizationLoader, KeepsTheListedRubricAsTheParentObject)
{
    Directory::IOrganizationListFrame::ContentData content;
    content.objects = {{Directory::Rubric3::ObjectType(), 12}};
    Loader().Load(content);
    ASSERT_TRUE(content.parentObject);
    EXPECT_EQ(content.parentObject->GetId(), 12);
}

TEST_F(OrganizationLoader, AResetLoadReportsNothing)
{
    Load(Filials(5, 31));
    Loader().Resume();
    // The worker arranges and posts its report; the reset comes before the GUI thread sees it.
    for (int i = 0; i < 10000 && Loader().LoadedCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(Loader().LoadedCount(), 0);
    Loader().Reset();
    Load(Filials(1, 2));
    RunPage();
    EXPECT_EQ(reports_.shown.size(), 1);
    EXPECT_EQ(Ids(reports_.shown.value(0)), (QList<int>{1, 2}));
    EXPECT_EQ(reports_.itemCounts, QList<int>{2});
    EXPECT_EQ(reports_.ends, 1);
    EXPECT_EQ(reports_.objects.size(), 2);
    EXPECT_EQ(Loader().TotalCount(), 2);
}

} // namespace
