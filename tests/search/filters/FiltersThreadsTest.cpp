#include "search/filters/FilterEnumerators.h"
#include "search/filters/FiltersWrapper.h"
#include "tests/search/filters/FilterCityFixture.h"
#include "tests/search/filters/HandFilters.h"

#include "search/unifilter/IDataProvider.h"

#include <atomic>
#include <set>
#include <thread>

namespace {

using Core::FiltersWrapper;

class FiltersThreadsTest : public TestSupport::FilterCityTest
{
};

TEST_F(FiltersThreadsTest, TheProviderFactoryIsMadeOnceForAllThreads)
{
    std::vector<boost::shared_ptr<UniFilter::IDataProviderFactory>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([this, &seen, i] { seen[i] = engine_->GetProviderFactory(); });
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(seen[0]);
    for (const auto& factory : seen)
        EXPECT_EQ(factory, seen[0]);
}

// Loader threads filter pages while the screen moves the circle and reads the key.
TEST_F(FiltersThreadsTest, PagesFilterWhileTheCircleMoves)
{
    auto wrapper = boost::make_shared<FiltersWrapper>();
    Core::FiltersInitData data;
    data.class_id = fil_;
    data.ids = {3, 1, 2};
    wrapper->SetLoadedResult(data);
    wrapper->SetCircle(0, 0, 300);
    wrapper->Refresh();

    std::atomic<bool> unexpected{false};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 3; ++t)
        loaders.emplace_back([&] {
            for (int page = 0; page < 40; ++page) {
                QList<int> ids{3, 1, 2};
                wrapper->Apply(fil_, ids);
                if (ids != QList<int>{1} && ids != QList<int>{1, 2})
                    unexpected = true;
            }
        });
    for (int step = 0; step < 40; ++step) {
        wrapper->SetCircle(0, 0, step % 2 == 0 ? 5000 : 300);
        wrapper->ClearCaption();
        EXPECT_EQ(wrapper->Caption().size(), 32);
        wrapper->HasActiveFilter();
    }
    for (auto& loader : loaders)
        loader.join();
    EXPECT_FALSE(unexpected);
}

// Toggles through the panel's enumerator wait for the pass that reads the same switches.
TEST_F(FiltersThreadsTest, TogglesAndPassesTakeTurns)
{
    TestSupport::HandList hand;
    auto wrapper = boost::make_shared<FiltersWrapper>();
    wrapper->filter_list = hand.list;
    Core::FiltersInitData data;
    data.class_id = fil_;
    data.ids = {1, 2};
    wrapper->SetLoadedResult(data);

    std::thread loader([&] {
        for (int page = 0; page < 100; ++page) {
            QList<int> ids{1, 2};
            wrapper->Apply(fil_, ids);
            wrapper->Caption();
        }
    });
    const auto enumerator = wrapper->CreateEnumerator();
    Core::SwitchInfo web;
    enumerator->GetSwitchInfo(web);
    for (int step = 0; step < 100; ++step) {
        web.SetOn(step % 2 == 0);
        wrapper->ClearCaption();
    }
    loader.join();
    EXPECT_FALSE(web.IsOn());
}

// A work-time cursor keeps the city's schedule cache to itself: a second one, made on another
// thread, is handed out only after the first is gone, and both read the same parsed schedules.
TEST_F(FiltersThreadsTest, WorkTimeCursorsOfOneCityTakeTurns)
{
    const auto provider = engine_->GetProviderFactory()->CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::IWorkTimeLoader*>(provider->GetLoader("WorkTimeLoader"));
    ASSERT_NE(loader, nullptr);
    const int fil = engine_->GetProviderFactory()->GetTableIndex("fil");
    UniFilter::Entity first{1, fil}, second{2, fil};
    std::vector<UniFilter::Entity*> entities{&first, &second};

    auto held = loader->CreateCursor(entities, TestSupport::MondayAt(10, 0));
    ASSERT_TRUE(held);
    std::atomic<bool> released{false}, early{false};
    std::atomic<unsigned int> bits{0};
    std::thread other([&] {
        const auto cursor = loader->CreateCursor(entities, TestSupport::MondayAt(10, 0));
        early = !released;
        while (cursor->Next())
            bits = bits | cursor->Value() << (8 * cursor->Index());
    });
    while (held->Next())
        ;
    released = true;
    held.reset();
    other.join();
    EXPECT_FALSE(early) << "the second cursor came while the first was alive";
    EXPECT_EQ(bits, 0x8283u) << "filial 1 round the clock, filial 2 open on Monday at 10:00";
}

} // namespace
