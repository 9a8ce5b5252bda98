#include "search/filters/FiltersWrapper.h"

#include <QThread>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using Core::FiltersInitData;
using Core::FiltersWrapper;

FiltersInitData MakeData(int class_id, QList<int> ids)
{
    FiltersInitData data;
    data.class_id = class_id;
    data.ids = std::move(ids);
    return data;
}

TEST(FiltersWrapperTest, PristineWrapperHasNullCaptionAndNoResult)
{
    const auto wrapper = boost::make_shared<FiltersWrapper>();
    EXPECT_FALSE(wrapper->HasCachedCaption());
    EXPECT_FALSE(wrapper->HasLoadedResult());
    EXPECT_FALSE(wrapper->stopper->IsStopped());

    const QString caption = wrapper->Caption();
    EXPECT_TRUE(caption.isNull());
    EXPECT_FALSE(wrapper->HasCachedCaption());
    // Asking again still finds nothing that restricts the list.
    EXPECT_TRUE(wrapper->Caption().isNull());
}

// A filter pass polls the stopper on a loader thread while the screen stops it.
TEST(FiltersWrapperTest, StopIsSeenByThePollingThread)
{
    FiltersWrapper wrapper;
    const boost::shared_ptr<UniFilter::IStopper> stopper = wrapper.stopper;
    std::atomic<bool> polling{false};
    std::atomic<bool> saw_stop{false};
    std::unique_ptr<QThread> filter_pass(QThread::create([&] {
        polling = true;
        while (!stopper->IsStopped())
            QThread::yieldCurrentThread();
        saw_stop = true;
    }));
    filter_pass->start();
    while (!polling)
        QThread::yieldCurrentThread();
    EXPECT_FALSE(saw_stop);

    wrapper.Stop();

    ASSERT_TRUE(filter_pass->wait(10000));
    EXPECT_TRUE(saw_stop);
    EXPECT_TRUE(stopper->IsStopped());
}

TEST(FiltersWrapperTest, SetLoadedResultStoresAndClearsCachedKey)
{
    FiltersWrapper wrapper;
    wrapper.selection_key = QStringLiteral("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(wrapper.HasCachedCaption());

    wrapper.SetLoadedResult(MakeData(4, {10, 20}));

    EXPECT_TRUE(wrapper.HasLoadedResult());
    EXPECT_FALSE(wrapper.HasCachedCaption());
    EXPECT_TRUE(wrapper.selection_key.isNull());
    ASSERT_TRUE(wrapper.loaded_result.has_value());
    EXPECT_EQ(wrapper.loaded_result->class_id, 4);
    EXPECT_EQ(wrapper.loaded_result->ids, (QList<int>{10, 20}));

    // A later store replaces the earlier one.
    wrapper.SetLoadedResult(MakeData(6, {}));
    ASSERT_TRUE(wrapper.loaded_result.has_value());
    EXPECT_EQ(wrapper.loaded_result->class_id, 6);
    EXPECT_TRUE(wrapper.loaded_result->ids.isEmpty());
}

// A loader thread asks whether the first page load has been stored by another loader.
TEST(FiltersWrapperTest, LoaderThreadSeesResultStoredOnAnotherThread)
{
    const auto wrapper = boost::make_shared<FiltersWrapper>();
    bool before = true;
    std::unique_ptr<QThread> first(QThread::create([&] {
        before = wrapper->HasLoadedResult();
        wrapper->SetLoadedResult(MakeData(2, {1, 2, 3}));
    }));
    first->start();
    ASSERT_TRUE(first->wait(10000));

    bool after = false;
    std::unique_ptr<QThread> second(QThread::create([&] { after = wrapper->HasLoadedResult(); }));
    second->start();
    ASSERT_TRUE(second->wait(10000));

    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST(FiltersWrapperTest, ClearCaptionDropsCachedKeyAndCaptionRebuildsIt)
{
    FiltersWrapper wrapper;
    wrapper.selection_key = QStringLiteral("fedcba9876543210fedcba9876543210");
    EXPECT_EQ(wrapper.Caption(), QStringLiteral("fedcba9876543210fedcba9876543210"));

    wrapper.ClearCaption();
    EXPECT_FALSE(wrapper.HasCachedCaption());
    EXPECT_TRUE(wrapper.selection_key.isNull());
    // Nothing restricts the list, so the rebuilt key is null again.
    EXPECT_TRUE(wrapper.Caption().isNull());
}

// The mutex is recursive: a caller holding it may use the locked operations.
TEST(FiltersWrapperTest, LockedOperationsNestUnderHeldMutex)
{
    FiltersWrapper wrapper;
    QMutexLocker lock(&wrapper.mutex);
    wrapper.SetLoadedResult(MakeData(1, {8}));
    EXPECT_TRUE(wrapper.HasLoadedResult());
    EXPECT_TRUE(wrapper.Caption().isNull());
}

} // namespace
