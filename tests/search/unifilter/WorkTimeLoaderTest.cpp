#include "data/container/vort_data_file.h"
#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"
#include "search/unifilter/qzdat/QzdatWorkTimeLoader.h"
#include "tests/search/unifilter/FilterCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UniFilter::Entity;

class WorkTimeLoaderTest : public ::testing::Test
{
protected:
    // "index:bits" of each visit of a work-time cursor, bits in hexadecimal.
    std::vector<std::string> Visits(const std::vector<Entity*>& entities, std::int64_t moment)
    {
        auto* loader = dynamic_cast<UniFilter::IWorkTimeLoader*>(provider->GetLoader("WorkTimeLoader"));
        if (loader == nullptr)
            return {"no loader"};
        const auto cursor = loader->CreateCursor(entities, moment);
        if (!cursor)
            return {"no cursor"};
        EXPECT_EQ(cursor->Index(), -1);
        std::vector<std::string> visits;
        while (cursor->Next()) {
            char bits[8];
            std::snprintf(bits, sizeof bits, "%x", cursor->Value());
            visits.push_back(std::to_string(cursor->Index()) + ":" + bits);
        }
        EXPECT_EQ(cursor->Value(), 0u) << "nothing after the end";
        return visits;
    }

    std::vector<Entity*> Pointers(std::vector<Entity>& entities)
    {
        std::vector<Entity*> pointers;
        for (auto& entity : entities)
            pointers.push_back(&entity);
        return pointers;
    }

    boost::shared_ptr<UniFilter::Qzdat::QzdatDataProviderFactory> factory =
        boost::make_shared<UniFilter::Qzdat::QzdatDataProviderFactory>(TestSupport::FilterTestCity()->database(), nullptr);
    boost::shared_ptr<UniFilter::IDataProvider> provider = factory->CreateDataProvider();
    const int fil = factory->GetTableIndex("fil");
    const int org = factory->GetTableIndex("org");
};

TEST_F(WorkTimeLoaderTest, FilialsByScheduleRowThenOtherKindsInEntityOrder)
{
    std::vector<Entity> entities{{1, org},  {3, fil}, {6, fil}, {2, fil}, {4, fil},
                                 {1, fil}, {5, fil}, {2, org}, {0, fil}, {3, fil}};
    std::vector<Entity*> pointers = Pointers(entities);
    pointers[8] = nullptr;
    // Rows: 0 (filial 4), 1 (filial 1, round the clock), 2 (filials 2 and 3, open Monday 10:00),
    // 3 (no XML: the closed schedule), 99 (past the table: the closed schedule); then the
    // organizations.
    EXPECT_EQ(Visits(pointers, TestSupport::MondayAt(10, 0)),
              (std::vector<std::string>{"4:0", "5:83", "1:82", "3:82", "9:82", "6:80", "2:80", "0:0", "7:0"}));
    EXPECT_EQ(Visits(pointers, TestSupport::MondayAt(18, 0)),
              (std::vector<std::string>{"4:0", "5:83", "1:80", "3:80", "9:80", "6:80", "2:80", "0:0", "7:0"}))
        << "closed at the end minute; the bad row stays closed on a second reading";
    EXPECT_EQ(Visits(pointers, 0), (std::vector<std::string>{"4:0", "5:83", "1:80", "3:80", "9:80", "6:80", "2:80", "0:0", "7:0"}))
        << "moment 0 is a Thursday";
}

TEST_F(WorkTimeLoaderTest, NoEntitiesNoVisitsAndNoCursorOnceTheCityHasClosed)
{
    std::vector<Entity*> nulls{nullptr, nullptr};
    EXPECT_TRUE(Visits(nulls, 0).empty());
    EXPECT_TRUE(Visits({}, 0).empty());

    auto* loader = dynamic_cast<UniFilter::IWorkTimeLoader*>(provider->GetLoader("WorkTimeLoader"));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetName(), "WorkTimeLoader");
    factory.reset();
    std::vector<Entity> one{{1, fil}};
    EXPECT_FALSE(loader->CreateCursor(Pointers(one), 0)) << "the wrapper is gone";
}

TEST_F(WorkTimeLoaderTest, WithoutADatabaseEveryEntityVisitsWithNothingKnown)
{
    UniFilter::Qzdat::QzdatDataProviderFactory none(nullptr, nullptr);
    const auto bare = none.CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::IWorkTimeLoader*>(bare->GetLoader("WorkTimeLoader"));
    ASSERT_NE(loader, nullptr);
    std::vector<Entity> one{{1, 0}};
    const auto cursor = loader->CreateCursor(Pointers(one), 0);
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->Next()) << "no filial table";
}

} // namespace
