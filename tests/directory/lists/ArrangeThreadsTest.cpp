// Organization lists arranged on several threads at once agree with the same lists arranged on
// one thread: the shared objects (rubrics, metarubrics) and each thread's query cache hold up.

#include "tests/directory/lists/ListsFixture.h"

#include "directory/lists/OrganizationQueue.h"
#include "search/filters/FiltersWrapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace {

using ArrangeThreads = TestSupport::ListsTest;

struct Job
{
    QList<System::ASyncId> entries;
    Directory::SortOrder order;
    std::set<int> dropped;
};

QStringList Arranged(const Job& job, QList<int>& shown)
{
    Directory::ASyncContext context;
    context.sortOrder = job.order;
    context.filters = boost::make_shared<Core::FiltersWrapper>();
    if (!job.dropped.empty())
        context.externalFilter = boost::make_shared<TestSupport::DroppingIdsFilter>(job.dropped);
    QList<System::ASyncId> queue = job.entries;
    const Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, context);
    shown = arranged.filialIds;
    QStringList texts;
    for (const System::ASyncId& entry : queue)
        texts << QString::number(entry.type) + ":" + QString::number(entry.id);
    return texts;
}

TEST_F(ArrangeThreads, SameListsOnEveryThread)
{
    std::mt19937 random(1812);
    std::vector<Job> jobs;
    jobs.push_back({{{Directory::Rubric3::ObjectType(), 12}}, {0, 0, 1}, {}});
    jobs.push_back({{{Directory::Metarubric::ObjectType(), 4}}, {0, 0, 1}, {2}});
    for (int i = 0; i < 20; ++i) {
        Job job;
        for (int k = 0; k < 6; ++k)
            job.entries.append(System::ASyncId(random() % 2 == 0 ? OrgType() : FilType(), 1 + int(random() % 12)));
        job.order = random() % 2 == 0 ? Directory::SortOrder{1, 1, 0} : Directory::SortOrder{0, 0, 1};
        job.dropped = {1 + int(random() % 20), 1 + int(random() % 20)};
        jobs.push_back(job);
    }
    std::vector<QStringList> expected(jobs.size());
    std::vector<QList<int>> expectedShown(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
        expected[i] = Arranged(jobs[i], expectedShown[i]);

    // Fresh shared objects, so that the threads also race to read them first.
    city_->SetFile(TestSupport::ListsTestCity());
    std::atomic<int> mismatches{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                const std::size_t k = (i + std::size_t(t) * 5) % jobs.size();
                QList<int> shown;
                if (Arranged(jobs[k], shown) != expected[k] || shown != expectedShown[k])
                    ++mismatches;
            }
        });
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
