// The active-object cache (sharing, reuse, limits, purge, clear) and object groups.

#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "system/objects/ActiveObjectCache.h"
#include "system/registry/IMemoryManagment.h"
#include "system/objects/UntypedObjectsGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

using namespace System;
using TestSupport::TestObject;

namespace {

const ActiveObjectType kType = 5001;
const ActiveObjectType kOther = 5002;

// A cache owner as the factories are: counts what it makes and frees memory on level 1.
class TestCache : public ActiveObjectCache, public IMemoryManagment::LowMemoryHandler
{
public:
    IActiveObject* MakeObject(const ActiveObjectType& type, const std::int32_t& key) override
    {
        ++made;
        return key < 0 ? nullptr : new TestObject(type, key);
    }
    bool OnLowMemory(int level) override { return level == 1 && Clear(); }

    int made = 0;
};

class CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alive_ = TestObject::Alive();
        cache_.Refresh({kType});
    }
    int Alive() const { return int(TestObject::Alive()) - alive_; }

    TestCache cache_;
    int alive_ = 0;
};

TEST_F(CacheTest, SharesTheLiveInstance)
{
    const IActiveObjectPtr a = cache_.Get(kType, 7);
    const IActiveObjectPtr b = cache_.Get(kType, 7);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(1, cache_.made);
}

TEST_F(CacheTest, RevivesAReleasedObjectWithoutMakingIt)
{
    IActiveObject* first = cache_.Get(kType, 7).get();
    EXPECT_EQ(1, Alive());   // kept, not deleted
    EXPECT_EQ(first, cache_.Get(kType, 7).get());
    EXPECT_EQ(1, cache_.made);
}

TEST_F(CacheTest, TypesWithoutEntryAndMissingObjects)
{
    EXPECT_FALSE(cache_.Get(kOther, 1));
    EXPECT_FALSE(cache_.Get(kType, -1));   // MakeObject answers null
    EXPECT_EQ(1, cache_.made);

    TestObject* stranger = new TestObject(kOther, 3);
    EXPECT_FALSE(cache_.Adopt(stranger));   // stays the caller's
    delete stranger;
}

TEST_F(CacheTest, UnknownIdIsNeverCached)
{
    IActiveObject* first = cache_.Get(kType, IActiveObject::UnknownId).get();
    const IActiveObjectPtr held = cache_.Get(kType, IActiveObject::UnknownId);
    EXPECT_EQ(2, cache_.made);
    EXPECT_NE(nullptr, first);
    EXPECT_EQ(1, Alive());   // the first was deleted when released
    EXPECT_FALSE(cache_.Clear());
}

TEST_F(CacheTest, KeepsTheMostRecentlyReleasedUpToTheLimit)
{
    std::vector<IActiveObject*> raw;
    for (int key = 1; key <= 201; ++key)
        raw.push_back(cache_.Get(kType, key).get());   // released at once, in key order
    EXPECT_EQ(200, Alive());
    EXPECT_EQ(201, cache_.made);

    EXPECT_EQ(raw[1], cache_.Get(kType, 2).get());      // revived
    EXPECT_EQ(raw[200], cache_.Get(kType, 201).get());
    EXPECT_EQ(201, cache_.made);
    cache_.Get(kType, 1);                                // the first released was evicted
    EXPECT_EQ(202, cache_.made);
}

TEST_F(CacheTest, ReleasingAgainMakesAnObjectTheMostRecent)
{
    cache_.Insert(kType, 2);
    cache_.Get(kType, 1);
    cache_.Get(kType, 2);
    cache_.Get(kType, 1);   // revived and released again: now newer than 2
    cache_.Get(kType, 3);   // evicts the oldest: 2
    const int made = cache_.made;
    cache_.Get(kType, 1);
    EXPECT_EQ(made, cache_.made);
    cache_.Get(kType, 2);
    EXPECT_EQ(made + 1, cache_.made);
}

TEST_F(CacheTest, LimitZeroOrNegativeKeepsNothing)
{
    for (std::int32_t limit : {0, std::numeric_limits<std::int32_t>::min()}) {
        cache_.Insert(kOther, limit);
        const IActiveObjectPtr held = cache_.Get(kOther, 4);
        EXPECT_EQ(held.get(), cache_.Get(kOther, 4).get());   // live objects are still shared
        const int made = cache_.made;
        const int alive = Alive();
        cache_.Get(kOther, 5);
        EXPECT_EQ(alive, Alive());   // deleted at once
        cache_.Get(kOther, 5);
        EXPECT_EQ(made + 2, cache_.made);
    }
}

TEST_F(CacheTest, ClearDeletesOnlyKeptObjects)
{
    const IActiveObjectPtr live = cache_.Get(kType, 1);
    EXPECT_FALSE(cache_.Clear());
    EXPECT_FALSE(cache_.OnLowMemory(1));
    cache_.Get(kType, 2);
    EXPECT_EQ(2, Alive());
    EXPECT_FALSE(cache_.OnLowMemory(2));   // other levels free nothing
    EXPECT_EQ(2, Alive());
    EXPECT_TRUE(cache_.OnLowMemory(1));
    EXPECT_EQ(1, Alive());
    EXPECT_EQ(live.get(), cache_.Get(kType, 1).get());
}

TEST_F(CacheTest, PurgeDetachesLiveObjects)
{
    IActiveObjectPtr live = cache_.Get(kType, 1);
    IActiveObject* raw = live.get();
    cache_.Get(kType, 2);
    cache_.Purge();
    EXPECT_EQ(1, Alive());   // the kept one is gone
    EXPECT_EQ(2, cache_.made);

    const IActiveObjectPtr fresh = cache_.Get(kType, 1);
    EXPECT_NE(raw, fresh.get());
    live.reset();            // deleted by its last holder, never returned to the cache
    EXPECT_EQ(1, Alive());
    EXPECT_EQ(fresh.get(), cache_.Get(kType, 1).get());
}

TEST_F(CacheTest, ObjectsOutliveTheirCache)
{
    IActiveObjectPtr held;
    {
        TestCache cache;
        cache.Refresh({kType});
        held = cache.Get(kType, 1);
        cache.Get(kType, 2);
    }
    EXPECT_EQ(1, Alive());
    held.reset();
    EXPECT_EQ(0, Alive());
}

TEST_F(CacheTest, RefreshReplacesTheEntries)
{
    const IActiveObjectPtr held = cache_.Get(kType, 1);
    cache_.Refresh({kOther});
    EXPECT_FALSE(cache_.Get(kType, 1));
    EXPECT_TRUE(cache_.Get(kOther, 1));
}

TEST_F(CacheTest, AdoptFilesTheObjectUnderItsId)
{
    const IActiveObjectPtr adopted = cache_.Adopt(new TestObject(kType, 9));
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted.get(), cache_.Get(kType, 9).get());
    EXPECT_EQ(0, cache_.made);
}

TEST_F(CacheTest, AdoptingOverAHeldObjectLosesNothing)
{
    IActiveObjectPtr first = cache_.Adopt(new TestObject(kType, 9));
    IActiveObjectPtr second = cache_.Adopt(new TestObject(kType, 9));
    first.reset();
    second.reset();   // both released under key 9: one kept, the other deleted
    EXPECT_EQ(1, Alive());
}

TEST_F(CacheTest, ConcurrentGetsShareOneInstance)
{
    std::vector<std::thread> threads;
    std::vector<IActiveObject*> seen(8);
    const IActiveObjectPtr anchor = cache_.Get(kType, 1);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([this, &seen, i] {
            for (int k = 0; k < 200; ++k) {
                const IActiveObjectPtr object = cache_.Get(kType, 1 + k % 3);
                if (k % 3 == 0)
                    seen[i] = object.get();
            }
        });
    for (auto& t : threads)
        t.join();
    for (IActiveObject* object : seen)
        EXPECT_EQ(anchor.get(), object);   // one instance while it is held
    // A release racing a Get may make a key's object again; kept copies are then not leaked.
    cache_.Clear();
    EXPECT_EQ(1, Alive());
}

class SelfObject : public TestObject, public boost::enable_shared_from_raw
{
public:
    using TestObject::TestObject;
};

class SelfCache : public ActiveObjectCache
{
public:
    IActiveObject* MakeObject(const ActiveObjectType& type, const std::int32_t& key) override
    {
        return new SelfObject(type, key);
    }
};

// The self reference shares ownership with the pointer the cache handed out.
bool SameOwner(const IActiveObjectPtr& object)
{
    const auto self = boost::shared_from_raw(dynamic_cast<SelfObject*>(object.get()));
    return self.get() == object.get() && !self.owner_before(object) && !object.owner_before(self);
}

TEST(CacheSharedFromThis, ObjectsGetTheirSelfReference)
{
    SelfCache cache;
    cache.Refresh({kType});
    EXPECT_TRUE(SameOwner(cache.Get(kType, 1)));
    EXPECT_TRUE(SameOwner(cache.Get(kType, IActiveObject::UnknownId)));
    const IActiveObjectPtr revived = cache.Get(kType, 1);   // kept after the first release
    EXPECT_TRUE(SameOwner(revived));
}

// ---- groups

class TestGroup : public ActiveObjectComplexGroup
{
public:
    using ActiveObjectComplexGroup::ActiveObjectComplexGroup;
    ActiveObjectType GetType() const override { return 6001; }
};

TEST(ObjectGroups, NumbersAndMembers)
{
    ActiveObjectComplexGroup::ResetCounterForTest();
    EXPECT_EQ(1, TestGroup(IActiveObject::AutoDetect).GetId());
    EXPECT_EQ(2, TestGroup(IActiveObject::AutoDetect).GetId());
    EXPECT_EQ(7, TestGroup(7).GetId());

    TestGroup group(7);
    EXPECT_EQ(0, group.GetCount());
    EXPECT_TRUE(group.GetGroupCaption().isEmpty());
    const IActiveObjectPtr a(new TestObject(1, 3));
    const IActiveObjectPtr b(new TestObject(1, 1));
    group.Append(a);
    group.Append(b);
    EXPECT_EQ(2, group.GetCount());
    EXPECT_EQ(b, group.GetObjects().last());
    group.Sort([](const IActiveObjectPtr& x, const IActiveObjectPtr& y) { return x->GetId() < y->GetId(); });
    EXPECT_EQ(b, group.GetObjects().first());
    group.SetGroupCaption(QStringLiteral("Cafes"));
    EXPECT_EQ(QStringLiteral("Cafes"), group.GetGroupCaption());
    EXPECT_TRUE(group.GetCaption().isEmpty());
    EXPECT_EQ(QStringLiteral("|7"), group.GetStableString().right(2));
}

TEST(ObjectGroups, WithoutGroupScreenNothingOpens)
{
    TestGroup group(1);
    EXPECT_FALSE(group.CanOpen());
    group.Open();   // does nothing
}

TEST(ObjectGroups, UntypedGroup)
{
    UntypedObjectsGroup::ResetCounterForTest();
    UntypedObjectsGroup first;
    UntypedObjectsGroup second;
    EXPECT_EQ(1, first.GetId());
    EXPECT_EQ(2, second.GetId());
    EXPECT_EQ("UntypedObjectsGroup", GetActiveObjectClassName(first.GetType()));
    EXPECT_EQ(QStringLiteral("Untyped objects"), first.GetCaption().toString());

    first.Append(IActiveObjectPtr(new TestObject(1, 1)));
    first.SetGroupCaption(QStringLiteral("x"));
    const QVariant value = QVariant::fromValue(first);
    const UntypedObjectsGroup copy = value.value<UntypedObjectsGroup>();
    EXPECT_EQ(first.GetId(), copy.GetId());
    EXPECT_EQ(QStringLiteral("x"), copy.GetGroupCaption());
    EXPECT_EQ(first.GetObjects().first(), copy.GetObjects().first());
    EXPECT_EQ(QMetaType::type("System::UntypedObjectsGroup"), qMetaTypeId<UntypedObjectsGroup>());
}

} // namespace
