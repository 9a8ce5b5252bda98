// Asynchronous list loaders on the global thread pool: paging, pause, resume, reset, end of list
// and total counts, as a list widget sees them through the loader's signals.

#include "tests/support/WaitForEvents.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "system/objects/ASyncComplexGroupList.h"
#include "system/objects/ASyncHolder.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace System;
using TestSupport::FakeFactory;
using TestSupport::TestObject;

namespace {

// Stands in for the list widget: only the page size is read.
class FakeListWidget : public QObject
{
public:
    int pageItemCount() const { return page; }
    int page = 20;
};

using TestSupport::WaitForEvents;

// Delivers the events already posted to the loader.
void Settle(ASyncLoader&)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Records every signal of a loader as text: "T<n>", "P", "E", or the object's id.
class Recorder
{
public:
    explicit Recorder(ASyncActiveObjectLoader* loader)
    {
        QObject::connect(loader, &ASyncActiveObjectLoader::SignalTotalCount,
                         [this](int n) { log << QStringLiteral("T%1").arg(n); });
        QObject::connect(loader, &ASyncActiveObjectLoader::SignalPaused, [this] { log << "P"; });
        QObject::connect(loader, &ASyncActiveObjectLoader::SignalEOL, [this] { log << "E"; });
        QObject::connect(loader, &ASyncActiveObjectLoader::SignalNewObject, [this](const IActiveObjectPtr& o) {
            log << QString::number(o->GetId());
            objects << o;
        });
    }
    bool Has(const QString& entry) const { return log.contains(entry); }
    int Count(const QString& entry) const { return log.count(entry); }
    QStringList Objects() const
    {
        QStringList ids;
        for (const QString& e : log)
            if (e[0].isDigit())
                ids << e;
        return ids;
    }

    QStringList log;
    QList<IActiveObjectPtr> objects;
};

QStringList Range(int from, int to)
{
    QStringList ids;
    for (int i = from; i <= to; ++i)
        ids << QString::number(i);
    return ids;
}

// Items whose payloads carry existing objects, then the end-of-list marker.
QList<ASyncId> ObjectItems(int count)
{
    QList<ASyncId> items;
    for (int i = 1; i <= count; ++i)
        items << ASyncId(1, 0, IActiveObjectPtr(new TestObject(1, i)));
    items << ASyncId::EOL;
    return items;
}

typedef ASyncComplexGroupList<FakeListWidget> PagedLoader;

TEST(ASyncLoader, OnlyTheEndMarker)
{
    FakeListWidget widget;
    ASyncHolder<PagedLoader> holder(&widget);
    Recorder rec(holder.get());

    holder->Enqueue(QList<ASyncId>() << ASyncId::EOL, true);
    Settle(*holder.get());
    EXPECT_EQ((QStringList{"T0", "P"}), rec.log);

    holder->OnResume();
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    Settle(*holder.get());
    EXPECT_EQ((QStringList{"T0", "P", "E"}), rec.log);
}

TEST(ASyncLoader, PageRule)
{
    const struct { int n, p, t; bool pause; } cases[] = {
        {20, 20, 20, false}, {20, 20, 29, false}, {20, 20, 31, true}, {20, 20, 41, true},
        {40, 20, 41, false}, {19, 20, 41, false}, {1, 1, 5, true},    {3, 0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pause, PagedLoader::PageRule(c.n, c.p, c.t)) << c.n << " " << c.p << " " << c.t;
}

TEST(ASyncLoader, AWholePageAndItsHalfLoadInOneGo)
{
    FakeListWidget widget;
    ASyncHolder<PagedLoader> holder(&widget);
    Recorder rec(holder.get());

    holder->Enqueue(ObjectItems(25), true);
    holder->OnResume();
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ(Range(1, 25), rec.Objects());
    EXPECT_EQ(1, rec.Count("P"));   // only the one of the paused enqueue
    EXPECT_EQ(25, holder->LoadedCount());
    EXPECT_EQ(25, holder->TotalCount());
}

TEST(ASyncLoader, PagesOf20)
{
    FakeListWidget widget;
    ASyncHolder<PagedLoader> holder(&widget);
    Recorder rec(holder.get());

    holder->Enqueue(ObjectItems(41), true);
    Settle(*holder.get());
    EXPECT_EQ((QStringList{"T41", "P"}), rec.log);

    holder->OnResume();
    // The worker pauses after the 20th object, and the loader reports the pause again when the
    // paused worker has ended; wait for both, or the second could land in the next page's log.
    ASSERT_TRUE(WaitForEvents([&] { return rec.Count("P") >= 3; }));
    Settle(*holder.get());
    EXPECT_EQ(Range(1, 20), rec.Objects());
    EXPECT_FALSE(rec.Has("E"));

    rec.log.clear();
    holder->OnResume();
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    Settle(*holder.get());
    EXPECT_EQ(Range(21, 41), rec.Objects());
    EXPECT_EQ(0, rec.Count("P"));   // no stop after the 40th: 40 + 10 >= 41
    EXPECT_EQ("E", rec.log.last());
}

TEST(ASyncLoader, PayloadObjectsAreDeliveredAsThemselves)
{
    FakeListWidget widget;
    ASyncHolder<PagedLoader> holder(&widget);
    Recorder rec(holder.get());
    const QList<ASyncId> items = ObjectItems(2);

    holder->Enqueue(items, false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    ASSERT_EQ(2, rec.objects.size());
    EXPECT_EQ(boost::any_cast<IActiveObjectPtr>(items[0].payload), rec.objects[0]);
}

class FactoryLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory_ = new FakeFactory("LoaderFactory", {4001});
        holder_ = MakeComponentHolder(factory_);
    }
    void TearDown() override { holder_.reset(); }

    FakeFactory* factory_ = nullptr;
    boost::shared_ptr<ComponentHolder> holder_;
};

TEST_F(FactoryLoaderTest, IdsBecomeObjectsThroughTheTypesFactory)
{
    FakeListWidget widget;
    ASyncHolder<PagedLoader> holder(&widget);
    Recorder rec(holder.get());

    holder->EnqueueIds(4001, {5, 6}, false);
    holder->EnqueueIds(4002, {7}, false);   // no factory: counted, not signalled
    holder->EnqueueEOL(false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ((QStringList{"5", "6"}), rec.Objects());
    EXPECT_EQ(2, int(factory_->created));
    EXPECT_EQ(3, holder->LoadedCount());
    EXPECT_EQ(3, holder->TotalCount());
    EXPECT_TRUE(rec.Has("T2"));
    EXPECT_TRUE(rec.Has("T3"));
}

// A loader whose items can be held inside ProcessItem and can fail.
class GatedLoader : public ASyncActiveObjectLoader
{
public:
    explicit GatedLoader(QObject* parent) : ASyncActiveObjectLoader(parent) {}

    QSemaphore entered;
    QSemaphore gate;
    std::atomic<bool> gated{false};
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    std::atomic<int> finished{0};

protected:
    IActiveObjectPtr LoadObject(const ASyncId& item) override
    {
        const int now = ++inside;
        if (now > maxInside)
            maxInside = now;
        if (gated.exchange(false)) {   // holds only the next item
            entered.release();
            gate.acquire();
        }
        --inside;
        ++finished;
        if (item.id < 0)
            throw std::runtime_error("broken item");
        return IActiveObjectPtr(new TestObject(1, item.id));
    }
};

TEST(ASyncLoader, ResetWaitsForTheCurrentItemAndDropsItsObject)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());
    holder->gated = true;

    holder->EnqueueIds(1, {1, 2, 3}, false);
    holder->entered.acquire();   // the worker is inside the first item
    std::thread opener([&holder] { holder->gate.release(); });
    holder->Reset();
    opener.join();

    EXPECT_EQ(0, holder->inside.load());   // Reset returned only after the worker left its item
    const int finished = holder->finished.load();
    EXPECT_EQ(0, holder->LoadedCount());
    EXPECT_EQ(0, holder->TotalCount());
    Settle(*holder.get());
    EXPECT_TRUE(rec.Objects().isEmpty());   // nothing of the cancelled load reaches the list
    EXPECT_TRUE(rec.Has("T0"));
    EXPECT_EQ(finished, holder->finished.load());
}

TEST(ASyncLoader, PauseThenWorkerEndGivesTwoPauses)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());
    holder->gated = true;

    holder->EnqueueIds(1, {1, 2, 3}, false);
    holder->entered.acquire();
    std::thread opener([&holder] { holder->gate.release(); });
    holder->Pause();
    opener.join();
    ASSERT_TRUE(WaitForEvents([&] { return rec.Count("P") >= 2; }));
    Settle(*holder.get());
    EXPECT_EQ(2, rec.Count("P"));
    EXPECT_LT(holder->LoadedCount(), 3);

    holder->OnResume();   // the rest of the queue
    holder->EnqueueEOL(false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ((QStringList{"1", "2", "3"}), rec.Objects());
}

TEST(ASyncLoader, AFailingItemIsLostAndTheRestStillLoads)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());

    holder->EnqueueIds(1, {1, -1, 2}, false);
    holder->EnqueueEOL(false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ((QStringList{"1", "2"}), rec.Objects());
}

TEST(ASyncLoader, OneWorkerAtATimeUnderPauseAndResume)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());

    QList<int> ids;
    for (int i = 1; i <= 300; ++i)
        ids << i;
    holder->EnqueueIds(1, ids, false);
    for (int round = 0; round < 50; ++round) {
        holder->Pause();
        QCoreApplication::processEvents();
        holder->Resume();
        QCoreApplication::processEvents();
    }
    holder->EnqueueEOL(false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ(Range(1, 300), rec.Objects());
    EXPECT_EQ(1, holder->maxInside.load());
}

TEST(ASyncLoader, ItemsAppendedLaterAreLoaded)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());

    for (int i = 1; i <= 100; ++i)
        holder->EnqueueIds(1, {i}, false);
    holder->EnqueueEOL(false);
    ASSERT_TRUE(WaitForEvents([&] { return rec.Has("E"); }));
    EXPECT_EQ(Range(1, 100), rec.Objects());
    EXPECT_EQ(100, holder->TotalCount());
}

TEST(ASyncLoader, EmptyEnqueueChangesNothing)
{
    QObject widget;
    ASyncHolder<GatedLoader> holder(&widget);
    Recorder rec(holder.get());
    holder->Enqueue(QList<ASyncId>(), true);
    holder->EnqueueIds(1, {}, false);
    Settle(*holder.get());
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST(ASyncId, EqualityComparesThePayloadsTypeOnly)
{
    EXPECT_EQ(ASyncId(0, 0, boost::any(), true), ASyncId::EOL);
    EXPECT_NE(ASyncId(0, 0, boost::any(), false), ASyncId::EOL);
    EXPECT_EQ(ASyncId(1, 2, 5), ASyncId(1, 2, 6));
    EXPECT_NE(ASyncId(1, 2, 5), ASyncId(1, 2, 5L));
    QList<ASyncId> items;
    ASyncLoader::WrapItems(items, {3, 4}, 9);
    ASSERT_EQ(2, items.size());
    EXPECT_EQ(ASyncId(9, 4), items[1]);
}

} // namespace
