#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/Organization.h"
#include "system/objects/Lazy.h"

#include <stdexcept>

namespace {

using TestSupport::DirectoryTest;

class DataBackedObjects : public DirectoryTest
{
};

TEST_F(DataBackedObjects, UniqueIdsAndStableStrings)
{
    struct Case
    {
        int filial;
        std::uint64_t uid;
    };
    const Case cases[] = {
        {1, (std::uint64_t(5) << 32) + 7},      // hand-set words
        {2, 0},                                 // second word 0
        {3, 0},                                 // first word without its low 15 bits
        {10, (std::uint64_t(0xF1000) << 32) + 10},
        {100000, 0},                            // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filial);
        Directory::OrganizationFilial filial(c.filial);
        EXPECT_EQ(filial.GetUID(), c.uid);
        EXPECT_EQ(filial.GetShortUID(), std::int32_t(std::uint32_t(c.uid)));
        const Core::IUniqueObject& unique = filial;
        EXPECT_EQ(unique.GetUID(), c.uid);
        EXPECT_EQ(filial.GetStableString(), c.uid == 0 ? QString() : QStringLiteral("inf:fil|%1").arg(c.uid));
    }
    EXPECT_EQ(Directory::OrganizationFilial(1).GetStableString(), QStringLiteral("inf:fil|21474836487"));
}

TEST_F(DataBackedObjects, UidIsReadOnceACityGivesAValidOne)
{
    Directory::Organization organization(5);
    Directory::OrganizationFilial filial(2);
    city_->SetFile(nullptr);
    EXPECT_EQ(organization.GetUID(), 0u);
    EXPECT_TRUE(organization.GetStableString().isEmpty());

    city_->SetFile(TestSupport::DirectoryTestCity());
    EXPECT_EQ(filial.GetUID(), 0u);  // invalid here: asked again next time
    const std::uint64_t orgUid = organization.GetUID();
    EXPECT_NE(orgUid, 0u);

    // The plain demo city gives filial 2 a valid uid; the organization keeps the one it found.
    city_->SetFile(TestSupport::OpenCityBytes(TestSupport::DirectoryCity().Build().build()));
    EXPECT_EQ(filial.GetUID(), (std::uint64_t(0xF1000) << 32) + 2);
    city_->SetFile(nullptr);
    EXPECT_EQ(organization.GetUID(), orgUid);
    EXPECT_EQ(filial.GetUID(), (std::uint64_t(0xF1000) << 32) + 2);
}

TEST_F(DataBackedObjects, KindsAndDefaults)
{
    Directory::OrganizationFilial filial(4);
    Directory::Organization organization(2);
    EXPECT_EQ(System::GetActiveObjectClassName(filial.GetType()), "inf:fil");
    EXPECT_EQ(System::GetActiveObjectClassName(organization.GetType()), "inf:org");
    EXPECT_EQ(filial.GetTargetType(), filial.GetType());
    EXPECT_EQ(filial.GetTargetId(), 4);
    EXPECT_EQ(organization.GetTargetId(), 2);
    EXPECT_EQ(filial.GetTypeCaption().toString(), QStringLiteral("filial"));
    EXPECT_EQ(organization.GetTypeCaption().toString(), QStringLiteral("organization"));
}

// A record whose loader counts its runs, can be told to throw and may load another record.
struct CountingRecord
{
    explicit CountingRecord(int id) : id(id) {}
    void Load()
    {
        ++runs;
        if (failures > 0) {
            --failures;
            throw std::runtime_error("can't read");
        }
        if (other != nullptr)
            other->EnsureLoaded();
        values = {id};
    }
    int id;
    int runs = 0;
    int failures = 0;
    System::Lazy<CountingRecord>* other = nullptr;
    std::vector<int> values;
};

TEST(LazyRecord, LoadsOnceRetriesAfterAThrowAndNestsOnOneThread)
{
    System::Lazy<CountingRecord> first(1), second(2);
    first.failures = 1;
    first.other = &second;
    EXPECT_THROW(first.EnsureLoaded(), std::runtime_error);
    EXPECT_FALSE(first.IsLoaded());
    first.EnsureLoaded();
    first.EnsureLoaded();
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_TRUE(second.IsLoaded());  // loaded from inside the first loader, same class mutex
    EXPECT_EQ(second.runs, 1);
}

} // namespace
