#include "tests/directory/DirectoryFixture.h"

#include "core/datafiles/QueryCache.h"
#include "data/tables/directory/tbl_fil_address.h"
#include "system/objects/StableString.h"
#include "directory/objects/Organization.h"
#include "data/unicore/exception.h"

#include <climits>

namespace {

using TestSupport::DirectoryTest;

class DirectoryManagerTest : public DirectoryTest
{
};

// A data-file component that announces its closing, as the application's does.
class ClosingCity : public TestSupport::DirectoryDataFile
{
    Q_OBJECT

public:
    using DirectoryDataFile::DirectoryDataFile;

signals:
    void SignalDataFileAboutToClose() override;
};

TEST_F(DirectoryManagerTest, FilialsAreNewOrganizationsAreShared)
{
    const auto first = manager_->CreateObject(FilType(), 4);
    const auto second = manager_->CreateObject(FilType(), 4);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    auto org = manager_->CreateObject(OrgType(), 2);
    EXPECT_EQ(manager_->CreateObject(OrgType(), 2), org);
    const System::IActiveObject* kept = org.get();
    org.reset();
    // Released organizations are kept and handed out again.
    EXPECT_EQ(manager_->CreateObject(OrgType(), 2).get(), kept);
    EXPECT_FALSE(manager_->CreateObject(System::GetActiveObjectClassId("inf:street"), 2));
}

TEST_F(DirectoryManagerTest, StableStringsRoundTripWithinTheirKind)
{
    const auto org = manager_->CreateObject(OrgType(), 5);
    const auto restored = System::ActiveObjectFromStableString(org->GetStableString());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored, org);
    const auto filial = manager_->CreateFromStableString(QStringLiteral("inf:fil|21474836487"));
    ASSERT_TRUE(filial);
    EXPECT_EQ(filial->GetId(), 1);

    const char* const empty[] = {
        "inf:fil|999999999",      // unknown uid
        "inf:org|21474836487",    // a filial's uid under the organization kind
        "inf:street|21474836487", // a kind the manager does not serve
        "inf:fil",                // no uid field
        "inf:fil|abc",
        "inf:fil|-21474836487",
        "",
    };
    for (const char* text : empty)
        EXPECT_FALSE(manager_->CreateFromStableString(QString::fromLatin1(text))) << text;
}

TEST_F(DirectoryManagerTest, RowsAreDispatchedByTheirTable)
{
    VortData::table_base* filTable = manager_->GetTableOfClass(FilType());
    ASSERT_NE(filTable, nullptr);
    EXPECT_TRUE(manager_->IsObjectTable(filTable));
    EXPECT_TRUE(manager_->IsTableOwner(filTable));
    EXPECT_FALSE(manager_->IsObjectTable(nullptr));
    const auto filial = manager_->CreateFromRecord({3, filTable});
    ASSERT_TRUE(filial);
    EXPECT_EQ(filial->GetType(), FilType());
    EXPECT_EQ(filial->GetId(), 3);
    EXPECT_FALSE(manager_->CreateFromRecord({0, filTable}));
    VortData::table_base* other = TestSupport::DirectoryTestCity()->database()->get_table<VortData::tbl_fil_address>();
    EXPECT_FALSE(manager_->CreateFromRecord({3, other}));
    EXPECT_TRUE(manager_->ListObjects(OrgType()).isEmpty());
    EXPECT_TRUE(manager_->GetObjectsAt(System::SpatialRect{0, 0, 10, 10}, 2, FilType()).isEmpty());
}

TEST_F(DirectoryManagerTest, WarningTextsAreKeptForTheFifteenLastUsed)
{
    for (int id = 1; id <= 15; ++id)
        EXPECT_EQ(manager_->GetAdWarning(id), QStringLiteral("W%1").arg(id));
    // Another city without the close signal: remembered texts still come from the first city.
    TestSupport::DirectoryCity other;
    city_->SetFile(TestSupport::WithDirectoryRows(other, L"X").Open());
    EXPECT_EQ(manager_->GetAdWarning(1), QStringLiteral("W1"));  // moves to the front
    EXPECT_EQ(manager_->GetAdWarning(16), QStringLiteral("X16")); // drops 2
    EXPECT_EQ(manager_->GetAdWarning(2), QStringLiteral("X2"));   // drops 3
    EXPECT_EQ(manager_->GetAdWarning(4), QStringLiteral("W4"));
    EXPECT_EQ(manager_->GetAdWarning(3), QStringLiteral("X3"));
    EXPECT_TRUE(manager_->GetAdWarning(0).isEmpty());
    EXPECT_TRUE(manager_->GetAdWarning(999).isEmpty());
    manager_->ClearCache();
    EXPECT_EQ(manager_->GetAdWarning(1), QStringLiteral("X1"));
    EXPECT_EQ(Directory::GetAdWarning(5), QStringLiteral("X5"));
}

TEST_F(DirectoryManagerTest, PaymentNamesOfAClosedCityAreNotKept)
{
    EXPECT_EQ(manager_->GetPaymentTypeName(3), QStringLiteral("Bank transfer"));
    EXPECT_TRUE(manager_->GetPaymentTypeName(99).isEmpty());
    city_->SetFile(nullptr);
    EXPECT_EQ(manager_->GetPaymentTypeName(3), QStringLiteral("Bank transfer"));  // kept
    EXPECT_TRUE(manager_->GetPaymentTypeName(1).isEmpty());
    city_->SetFile(TestSupport::DirectoryTestCity());
    EXPECT_FALSE(manager_->GetPaymentTypeName(1).isEmpty());
}

TEST_F(DirectoryManagerTest, DistancesOfFilialsAndOrganizations)
{
    const QMap<int, System::MapPoint> points = Core::QueryCache::GetMapPointsOfFils({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(points.contains(5));
    const System::MapPoint at5 = points[5];
    System::MapPoint near5;
    near5.x = at5.x + 3;
    near5.y = at5.y + 4;

    QList<System::ObjectDistance> records{{100000, System::g_big_sqr_distance}, {5, System::g_big_sqr_distance}};
    manager_->ComputeSquaredDistances(FilType(), records, near5);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].id, 5);  // sorted by id
    EXPECT_EQ(records[0].distance, 25);
    EXPECT_EQ(records[1].distance, System::g_big_sqr_distance);  // no position

    // An organization is as far as its nearest filial with a position.
    std::int64_t nearest = System::g_big_sqr_distance;
    for (int fil : {1, 2, 3})
        if (points.contains(fil)) {
            const std::int64_t dx = std::int64_t(points[fil].x) - near5.x, dy = std::int64_t(points[fil].y) - near5.y;
            nearest = std::min(nearest, dx * dx + dy * dy);
        }
    QList<System::ObjectDistance> orgs{{1, System::g_big_sqr_distance}, {1, System::g_big_sqr_distance}};
    manager_->ComputeSquaredDistances(OrgType(), orgs, near5);
    EXPECT_EQ(orgs[0].distance, System::g_big_sqr_distance);  // the filials belong to the later record
    EXPECT_EQ(orgs[1].distance, nearest);

    // A point at the far corner: the squares are held at the largest value, never wrap.
    System::MapPoint corner;
    corner.x = INT_MIN;
    corner.y = INT_MIN;
    QList<System::ObjectDistance> far{{5, System::g_big_sqr_distance}};
    manager_->ComputeSquaredDistances(FilType(), far, corner);
    EXPECT_GT(far[0].distance, 0);
}

TEST_F(DirectoryManagerTest, FilterByDistanceKeepsTheCircleWithItsEdge)
{
    const System::MapPoint at5 = Core::QueryCache::GetMapPointsOfFils({5})[5];
    System::MapPoint near5;
    near5.x = at5.x + 3;
    near5.y = at5.y + 4;
    QList<int> ids{100000, 5};
    EXPECT_TRUE(manager_->FilterByDistance(FilType(), ids, near5, 5));
    EXPECT_EQ(ids, QList<int>{5});
    ids = {5};
    EXPECT_TRUE(manager_->FilterByDistance(FilType(), ids, near5, 4));
    EXPECT_TRUE(ids.isEmpty());

    QList<int> untouched{3, 1};
    EXPECT_FALSE(manager_->FilterByDistance(System::GetActiveObjectClassId("inf:street"), untouched, near5, 5));
    EXPECT_EQ(untouched, (QList<int>{3, 1}));
    QList<int> none;
    EXPECT_FALSE(manager_->FilterByDistance(OrgType(), none, near5, 5));
}

TEST_F(DirectoryManagerTest, OrganizationFilialsNeedADataFile)
{
    QList<int> ids;
    for (const auto& filial : manager_->GetOrganizationFilials(1))
        ids.append(filial->GetId());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(manager_->GetOrganizationFilials(3).isEmpty());
    cityHolder_.reset();
    try {
        manager_->GetOrganizationFilials(1);
        ADD_FAILURE() << "no exception";
    } catch (const unicore::exception& error) {
        EXPECT_STREQ(error.what(), "data file is absent");
    }
}

TEST_F(DirectoryManagerTest, LowMemoryAndCityCloseFreeTheCache)
{
    EXPECT_FALSE(manager_->OnLowMemory(1));  // nothing kept
    manager_->CreateObject(OrgType(), 7);     // released at once: kept
    EXPECT_FALSE(manager_->OnLowMemory(2));
    EXPECT_TRUE(manager_->OnLowMemory(1));
    EXPECT_FALSE(manager_->OnLowMemory(1));

    const auto held = manager_->CreateObject(OrgType(), 8);
    manager_->ClearCache();
    const auto fresh = manager_->CreateObject(OrgType(), 8);
    EXPECT_NE(fresh, held);
    EXPECT_EQ(held->GetId(), 8);  // still usable by its holder
}

TEST(DirectoryManagerClose, TheClosingCityEmptiesTheCache)
{
    auto* city = new ClosingCity(TestSupport::DirectoryTestCity());
    const auto cityHolder = System::MakeComponentHolder(city);
    auto* manager = new Directory::DirectoryManager;
    const auto managerHolder = System::MakeComponentHolder(manager);
    ASSERT_TRUE(Resolve<Directory::DirectoryManager>());
    const int orgType = Directory::Organization::ObjectType();
    const auto held = manager->CreateObject(orgType, 2);
    EXPECT_EQ(manager->CreateObject(orgType, 2), held);
    emit city->SignalDataFileAboutToClose();
    EXPECT_NE(manager->CreateObject(orgType, 2), held);
}

} // namespace

#include "DirectoryManagerTest.moc"
