#include "MapDataFixture.h"
#include "support/LoadingFakes.h"

#include "engine/data/GeometryLoader.h"
#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/PlanBindingSceneConstruction.h"
#include "engine/data/SublayerRTreeWithPlans.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/io/Printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

// Blocks until the predicate holds; fails the test after a generous real-time bound.
template <typename Predicate>
bool eventually(Predicate predicate)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Counts loading-finished calls; a test waits for the n-th.
struct FinishedSignal
{
    GeometryLoader::Handler handler()
    {
        return [this] {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            changed.notify_all();
        };
    }
    bool wait_for(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls >= n; });
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
};

struct RecordingLog : tme::tmos::ILogSink
{
    RecordingLog() { tme::tmos::Printer::Logger.store(this); }
    ~RecordingLog() override { tme::tmos::Printer::Logger.store(nullptr); }
    void log(const char* text, int) override { add(text); }
    void log(const char* text, const char* hint, int) override { add(std::string(text) + ": " + hint); }
    void log(const wchar_t*, int) override { add("wide"); }
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

boost::shared_ptr<LoadingParams> params_for(const std::vector<SublayerId>& sublayers, rect2i view, std::uint32_t scene = 1)
{
    auto params = boost::make_shared<LoadingParams>();
    for (const SublayerId& id : sublayers) {
        LoadingParamItem& item = (*params)[id][scene];
        item.view_rect = view;
        item.keep_rect = view;
        item.load = item.keep = true;
    }
    return params;
}

// A city of one sublayer over a fixture tree, read by a fake reader.
struct FakeCity
{
    explicit FakeCity(std::uint32_t cityId, std::vector<rect2i> rects = {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}})
        : id(cityId), tree(rects), sublayer(boost::make_shared<SublayerSharedRTreeWithOrdinals>(SublayerId(id, 0), tree.root)),
          file(datafile_builder::bytes(16, 0))
    {
    }
    void add_to(GeometryLoader& loader, const LoadingParamsPtr& params = LoadingParamsPtr())
    {
        loader.add_data_source(id, 0, file.file, boost::shared_ptr<GeometrySection>(),
                               boost::shared_ptr<IndoorMappingSection>(), {0},
                               {LoadingSublayerRecord(SublayerId(id, 0), sublayer, 0)}, params);
    }
    std::uint32_t id;
    TreeFixture tree;
    boost::shared_ptr<SublayerSharedRTreeWithOrdinals> sublayer;
    map_data_test::MemoryFile file;
};

// Reads a leaf as a geometry tagged with its data start; throws for the starts listed.
GeometryLoader::NodeReader fake_reader(std::vector<std::uint32_t> failing = {}, std::atomic<int>* reads = nullptr)
{
    return [failing, reads](const GeometryLoader::DataSourceEntry&, const NodeLoadingTask& task, std::uint32_t) {
        if (reads)
            ++*reads;
        const std::uint32_t start = task.node->leafData()->geometry_start;
        for (std::uint32_t f : failing)
            if (f == start)
                throw std::runtime_error("damaged leaf");
        return geometry(static_cast<int>(start));
    };
}

} // namespace

TEST(GeometryLoader, LoadsACityFromABuiltBlockAndDropsWhatNoSceneKeeps)
{
    map_data_test::MemoryFile file(map_data_test::md::sample_block(2));
    map_data_test::Version version(2);
    SectionProvider provider(file.file, &version);
    const auto references = provider.getReferencesSection();
    const auto trees = provider.getTreeSection();

    std::vector<std::uint32_t> types;
    std::list<LoadingSublayerRecord> records;
    std::vector<SublayerId> ids;
    std::vector<boost::shared_ptr<SublayerSharedRTreeWithOrdinals>> sublayers;
    for (std::uint32_t i = 0; i < references->sublayerCount(); ++i) {
        types.push_back(references->sublayerType(i));
        ids.emplace_back(7, i);
        sublayers.push_back(boost::make_shared<SublayerSharedRTreeWithOrdinals>(ids.back(), trees->get_root(i)));
        records.emplace_back(ids.back(), sublayers.back(), i);
    }
    RecordingLog log;
    FinishedSignal finished;
    GeometryLoader loader;
    loader.add_loading_finished_handler(1, finished.handler());
    const rect2i everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    loader.add_data_source(7, 0, file.file, provider.getGeometrySection(), provider.getIndoorSection(), types, records,
                           params_for(ids, everything));
    ASSERT_TRUE(finished.wait_for(1));

    const ViewTrapezium all = tmmath::make_trapezium({-1e9f, -1e9f}, {1e9f, -1e9f}, {-1e9f, 1e9f}, {1e9f, 1e9f});
    std::size_t withGeometry = 0;
    for (const auto& sublayer : sublayers) {
        std::vector<const RTreeNode*> inView, loaded;
        sublayer->get_nodes(&all, inView);
        sublayer->get_loaded_nodes(&all, loaded);
        EXPECT_EQ(loaded.size(), inView.size());
        for (const RTreeNode* leaf : loaded)
            withGeometry += leaf_geometry(leaf) ? 1 : 0;
    }
    EXPECT_GT(withGeometry, 10u);
    EXPECT_TRUE(log.all().empty()) << log.all().front();

    // A scene that keeps nothing: everything is dropped; then the city goes.
    auto none = params_for(ids, everything);
    for (auto& sublayer : *none)
        sublayer.second[1].keep = sublayer.second[1].load = false;
    loader.set_loading_params(none);
    ASSERT_TRUE(eventually([&] {
        std::vector<const RTreeNode*> loaded;
        sublayers[0]->get_loaded_nodes(&all, loaded);
        return loaded.empty();
    }));
    loader.remove_data_source(7, boost::make_shared<LoadingParams>());
}

TEST(GeometryLoader, ADamagedLeafIsLoggedLoadedEmptyAndLoadingGoesOn)
{
    RecordingLog log;
    FakeCity city(1);
    FinishedSignal finished;
    GeometryLoader loader(monotonic_now, fake_reader({10}));
    loader.add_loading_finished_handler(1, finished.handler());
    city.add_to(loader, params_for({SublayerId(1, 0)}, {0, 0, 50, 10}));
    ASSERT_TRUE(finished.wait_for(1));
    EXPECT_TRUE(leaf_geometry(city.tree.leaves[0]));
    EXPECT_TRUE(is_leaf_loaded(city.tree.leaves[1]));
    EXPECT_FALSE(leaf_geometry(city.tree.leaves[1]));
    EXPECT_TRUE(leaf_geometry(city.tree.leaves[2]));
    const auto lines = log.all();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged leaf"), std::string::npos);
    // The loader still serves blocking callers.
    loader.perform_synchronized_loading(1);
    loader.remove_data_source(1, LoadingParamsPtr());
}

TEST(GeometryLoader, HandlersRunOnlyAfterAQueueThatHadTasksDrains)
{
    FakeCity city(1);
    FinishedSignal first, second, ignored;
    std::atomic<int> reads{0};
    GeometryLoader loader(monotonic_now, fake_reader({}, &reads));
    loader.add_loading_finished_handler(2, first.handler());
    loader.add_loading_finished_handler(2, ignored.handler()); // the first handler of a scene stays
    loader.add_loading_finished_handler(5, second.handler());
    EXPECT_THROW(loader.add_loading_finished_handler(6, GeometryLoader::Handler()), std::invalid_argument);

    city.add_to(loader, params_for({SublayerId(1, 0)}, {100, 100, 200, 200})); // nothing in view
    loader.perform_synchronized_loading(1);
    EXPECT_EQ(first.count(), 0);

    loader.set_loading_params(params_for({SublayerId(1, 0)}, {0, 0, 25, 10}));
    ASSERT_TRUE(first.wait_for(1));
    ASSERT_TRUE(second.wait_for(1));
    EXPECT_EQ(ignored.count(), 0);
    EXPECT_EQ(reads.load(), 2);

    // Loaded leaves are not read again; a removed handler is not called.
    loader.remove_loading_finished_handler(5);
    loader.set_loading_params(params_for({SublayerId(1, 0)}, {0, 0, 50, 10}));
    ASSERT_TRUE(first.wait_for(2));
    EXPECT_EQ(reads.load(), 3);
    EXPECT_EQ(second.count(), 1);
}

TEST(GeometryLoader, SynchronousLoadingReturnsWithTheScenesLeavesLoaded)
{
    FakeCity city(1);
    GeometryLoader loader(monotonic_now, fake_reader());
    auto params = params_for({SublayerId(1, 0)}, {0, 0, 10, 10}, 3);
    (*params)[SublayerId(1, 0)][4] = (*params)[SublayerId(1, 0)][3];
    (*params)[SublayerId(1, 0)][4].view_rect = {40, 0, 50, 10};
    (*params)[SublayerId(1, 0)][4].load = false; // scene 4 does not load: leaf 2 stays unloaded
    city.add_to(loader, params);
    loader.perform_synchronized_loading(3);
    EXPECT_TRUE(is_leaf_loaded(city.tree.leaves[0]));
    EXPECT_FALSE(is_leaf_loaded(city.tree.leaves[1]));
    EXPECT_FALSE(is_leaf_loaded(city.tree.leaves[2]));
    loader.perform_synchronized_loading(3); // a second pass is accepted once the first is done
}

TEST(GeometryLoader, FailedAddReachesTheCallerAndTheLoaderGoesOn)
{
    FakeCity city(1);
    GeometryLoader loader(monotonic_now, fake_reader());
    EXPECT_THROW(loader.add_data_source(1, 0, nullptr, boost::shared_ptr<GeometrySection>(),
                                        boost::shared_ptr<IndoorMappingSection>(), {0},
                                        {LoadingSublayerRecord(SublayerId(1, 0), city.sublayer, 0)},
                                        params_for({SublayerId(1, 0)}, {0, 0, 50, 10})),
                 std::runtime_error);
    loader.perform_synchronized_loading(1);
    EXPECT_FALSE(is_leaf_loaded(city.tree.leaves[0]));
    city.add_to(loader, params_for({SublayerId(1, 0)}, {0, 0, 50, 10}));
    loader.perform_synchronized_loading(1);
    EXPECT_TRUE(is_leaf_loaded(city.tree.leaves[0]));
}

TEST(GeometryLoader, TwoCitiesLoadAndPurgeApart)
{
    FakeCity a(1), b(2);
    GeometryLoader loader(monotonic_now, fake_reader());
    a.add_to(loader);
    b.add_to(loader);
    auto params = params_for({SublayerId(1, 0), SublayerId(2, 0)}, {0, 0, 50, 10});
    loader.set_loading_params(params);
    loader.perform_synchronized_loading(1);
    EXPECT_TRUE(is_leaf_loaded(a.tree.leaves[2]));
    EXPECT_TRUE(is_leaf_loaded(b.tree.leaves[2]));
    // City 2 keeps only its first leaf; city 1 keeps everything.
    auto narrower = boost::make_shared<LoadingParams>(*params);
    (*narrower)[SublayerId(2, 0)][1].view_rect = (*narrower)[SublayerId(2, 0)][1].keep_rect = {0, 0, 5, 5};
    loader.set_loading_params(narrower);
    loader.perform_synchronized_loading(1);
    EXPECT_TRUE(is_leaf_loaded(a.tree.leaves[2]));
    EXPECT_TRUE(is_leaf_loaded(b.tree.leaves[0]));
    EXPECT_FALSE(is_leaf_loaded(b.tree.leaves[2]));
    loader.remove_data_source(2, narrower); // parameters still naming the removed city are harmless
    loader.perform_synchronized_loading(1);
}

TEST(GeometryLoader, PollsForAWindowThenBlocksUntilWoken)
{
    std::atomic<std::int64_t> now{0};
    GeometryLoader loader([&] { return now.load(); }, fake_reader());
    loader.perform_synchronized_loading(1); // the thread has run its first passes
    EXPECT_EQ(loader.blocked_wait_count(), 0u);
    // Time moves on in steps of 1 ms until the window has run out and the thread blocks.
    ASSERT_TRUE(eventually([&] {
        now += 1000000;
        return loader.blocked_wait_count() == 1;
    }));
    EXPECT_GE(now.load(), 100000000);
    const std::int64_t blockedAt = now.load();
    // A wake-up starts a new window: with the clock standing still the thread polls again.
    loader.perform_synchronized_loading(1);
    loader.perform_synchronized_loading(1);
    EXPECT_EQ(loader.blocked_wait_count(), 1u);
    // The thread blocks again only once 100 ms have passed since the wake-up.
    ASSERT_TRUE(eventually([&] {
        now += 1000000;
        return loader.blocked_wait_count() == 2;
    }));
    EXPECT_GE(now.load(), blockedAt + 100000000);
}

TEST(GeometryLoader, StopsWithTasksQueuedAndLeavesUnread)
{
    std::vector<rect2i> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({i * 10, 0, i * 10 + 5, 5});
    FakeCity city(1, many);
    std::atomic<int> reads{0};
    {
        GeometryLoader loader(monotonic_now, fake_reader({}, &reads));
        city.add_to(loader, params_for({SublayerId(1, 0)}, {0, 0, 2000, 5}));
    }
    EXPECT_LE(reads.load(), 200);
}

TEST(GeometryLoader, LeavesOfAPlanLoadBoundToItAndCompleteIt)
{
    TreeFixture tree({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}});
    const PlanID floor(4, 2, 0);
    auto progress = boost::make_shared<SharedPlanLoadProgress>();
    progress->add_expected_part(0, floor);
    progress->add_expected_part(0, floor);
    RTreeNode* other = tree.leaves[2];
    const std::vector<IndoorMappingSection::PlanExtent> records{{BasePlanID(4, 2), 0, 0, 30, 10},
                                                                {BasePlanID(4, 9), 40, 0, 50, 10}};
    auto plans = boost::make_shared<SublayerSharedRTreeWithPlans>(
        SublayerId(1, 0), 2, tree.root,
        [&floor, other](RTreeNode* leaf) {
            return leaf == other ? boost::optional<PlanID>(PlanID(4, 9, 0)) : boost::optional<PlanID>(floor);
        },
        progress, &records);
    map_data_test::MemoryFile file(datafile_builder::bytes(16, 0));
    GeometryLoader loader(monotonic_now, fake_reader());
    auto params = params_for({SublayerId(1, 0)}, {0, 0, 50, 10});
    (*params)[SublayerId(1, 0)][1].has_plan = true;
    (*params)[SublayerId(1, 0)][1].plan = floor;
    (*params)[SublayerId(1, 0)][2] = (*params)[SublayerId(1, 0)][1]; // a second scene on the same floor
    loader.add_data_source(1, 0, file.file, boost::shared_ptr<GeometrySection>(),
                           boost::shared_ptr<IndoorMappingSection>(), {0},
                           {LoadingSublayerRecord(SublayerId(1, 0), plans, 0)}, params);
    loader.perform_synchronized_loading(1);
    loader.perform_synchronized_loading(2);
    EXPECT_TRUE(progress->is_complete(0, floor));
    EXPECT_EQ(progress->counts(0, floor).loaded, 2);
    EXPECT_FALSE(is_leaf_loaded(other));
    const auto bound = boost::dynamic_pointer_cast<PlanBindingSceneConstruction>(leaf_geometry(tree.leaves[0]));
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->planId(), floor);
    EXPECT_EQ(static_cast<FakeGeometry&>(*bound->getConstruction()).tag, 0);
}

TEST(GeometryLoader, ALeafWhoseEndIsBeforeItsStartIsNotRead)
{
    unicore::mutex guard;
    const struct
    {
        std::uint32_t start, end;
    } cases[] = {{10, 10}, {10, 5}};
    for (const auto& c : cases) {
        RTreeNode leaf(0, 0, 1, 1, 0, 1, c.start, c.end, 0, 0, &guard);
        GeometryLoader::DataSourceEntry entry; // no section: a read would throw
        EXPECT_FALSE(GeometryLoader::read_node_geometry(entry, NodeLoadingTask(1, 0, &leaf), 0));
    }
}
