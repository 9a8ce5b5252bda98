#include "core/common/IActiveGeocodedPoint.h"
#include "search/filters/FiltersWrapper.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/SpatialObject.h"

#include <QThread>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
    std::lock_guard<std::recursive_mutex> lock(wrapper.mutex);
    wrapper.SetLoadedResult(MakeData(1, {8}));
    EXPECT_TRUE(wrapper.HasLoadedResult());
    EXPECT_TRUE(wrapper.Caption().isNull());
}

} // namespace

namespace {

// A reference object, placed on the map or not.
class PlacedObject : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit PlacedObject(boost::shared_ptr<System::SpatialObject> place) : place_(std::move(place)) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return System::UIString(QStringLiteral("Oak Street 5")); }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override { return place_; }

private:
    boost::shared_ptr<System::SpatialObject> place_;
};

// A point the geocoder named after an object, or after its coordinates (no object).
class GeocodedPoint : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    explicit GeocodedPoint(System::IActiveObjectPtr found) : found_(std::move(found)) {}
    System::ActiveObjectType GetType() const override { return 2; }
    std::int32_t GetId() const override { return 2; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return System::UIString(QStringLiteral("55.75, 37.62")); }
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override
    {
        return boost::make_shared<System::SpatialObject>(5, 6);
    }
    int GetPointKind() const override { return 2; }
    boost::shared_ptr<System::IActiveObject> GetFoundObject() const override { return found_; }

private:
    System::IActiveObjectPtr found_;
};

Cartography::IReferencePoint::Data PointAt(boost::shared_ptr<System::SpatialObject> place, int radius)
{
    return Cartography::IReferencePoint::Data(boost::make_shared<PlacedObject>(std::move(place)), radius, 2);
}

} // namespace

TEST(FiltersWrapperTest, ReferencePointMakesTheCircleAroundItsObject)
{
    FiltersWrapper wrapper;
    wrapper.SetReferencePoint(
        PointAt(boost::make_shared<System::SpatialObject>(System::SpatialRect{100, 200, 301, 401}), 150000));
    EXPECT_FALSE(wrapper.IsEmpty());
    EXPECT_EQ(wrapper.circle_x, 200);
    EXPECT_EQ(wrapper.circle_y, 300);
    EXPECT_EQ(wrapper.circle_radius, 150000);
    EXPECT_EQ(wrapper.circle_caption.toString(), QStringLiteral("Oak Street 5"));
    EXPECT_FALSE(wrapper.IsPristine());

    // An object without a place, or no object, leaves no circle; the old centre and caption stay.
    for (const auto& data : {PointAt(nullptr, 500), Cartography::IReferencePoint::Data()}) {
        wrapper.SetReferencePoint(data);
        EXPECT_TRUE(wrapper.IsEmpty());
        EXPECT_EQ(wrapper.circle_x, 200);
        EXPECT_EQ(wrapper.circle_caption.toString(), QStringLiteral("Oak Street 5"));
        EXPECT_TRUE(wrapper.IsPristine());
    }
    // A new circle of its own has no caption.
    wrapper.SetCircle(1, 2, 3);
    EXPECT_TRUE(wrapper.circle_caption.isEmpty());
}

TEST(FiltersWrapperTest, AGeocodedPointIsCaptionedByTheObjectItWasNamedAfter)
{
    const auto found = boost::make_shared<PlacedObject>(nullptr);
    const Cartography::IReferencePoint::Data named(boost::make_shared<GeocodedPoint>(found), 300, 2);
    EXPECT_EQ(FiltersWrapper::ReferenceCaption(named).toString(), QStringLiteral("Oak Street 5"));
    const Cartography::IReferencePoint::Data bare(boost::make_shared<GeocodedPoint>(nullptr), 300, 2);
    EXPECT_TRUE(FiltersWrapper::ReferenceCaption(bare).isNull()) << "named by its coordinates only";
    FiltersWrapper wrapper;
    wrapper.SetReferencePoint(bare);
    EXPECT_EQ(wrapper.circle_x, 5) << "the circle still stands round the point";
    EXPECT_TRUE(wrapper.circle_caption.isNull());
}

TEST(FiltersWrapperTest, PristineUntilSomethingCouldRestrictTheList)
{
    const struct
    {
        const char* what;
        std::function<void(FiltersWrapper&)> change;
        bool pristine;
    } cases[] = {
        {"new", [](FiltersWrapper&) {}, true},
        {"preset rubric only", [](FiltersWrapper& w) { w.SetPreselection(12, nullptr); }, true},
        {"preset attribute", [](FiltersWrapper& w) { w.SetPreselection(12, "parking"); }, false},
        {"empty attribute", [](FiltersWrapper& w) { w.SetPreselection(0, ""); }, true},
        {"circle", [](FiltersWrapper& w) { w.SetCircle(0, 0, 1); }, false},
        {"zero radius", [](FiltersWrapper& w) { w.SetCircle(5, 5, 0); }, true},
        {"states of a wrapper without a list",
         [](FiltersWrapper& w) { w.InheritStatesFrom(boost::make_shared<FiltersWrapper>()); }, true},
        {"states of nothing", [](FiltersWrapper& w) { w.InheritStatesFrom(nullptr); }, true},
        {"loaded result",
         [](FiltersWrapper& w) {
             w.SetLoadedResult(MakeData(3, {1, 2}));
         },
         true},
    };
    for (const auto& c : cases) {
        FiltersWrapper wrapper;
        c.change(wrapper);
        EXPECT_EQ(wrapper.IsPristine(), c.pristine) << c.what;
        EXPECT_FALSE(wrapper.HasFilterList()) << c.what;
    }
}

TEST(FiltersWrapperTest, ResetDropsTheCircleAndRubricButKeepsTheRest)
{
    FiltersWrapper wrapper;
    wrapper.SetLoadedResult(MakeData(3, {4}));
    wrapper.SetReferencePoint(PointAt(boost::make_shared<System::SpatialObject>(10, 20), 700));
    wrapper.SetPreselection(12, "parking");
    wrapper.Reset();
    EXPECT_TRUE(wrapper.IsEmpty());
    EXPECT_EQ(wrapper.preset_rubric_id, 0);
    EXPECT_EQ(wrapper.preset_attribute_id, "parking");
    EXPECT_EQ(wrapper.circle_x, 10);
    EXPECT_EQ(wrapper.circle_caption.toString(), QStringLiteral("Oak Street 5"));
    EXPECT_TRUE(wrapper.HasLoadedResult());
}

// Without a filter list nothing is removed, whatever the wrapper holds; the stopper starts clear.
TEST(FiltersWrapperTest, ApplyWithoutAFilterListKeepsTheIds)
{
    const std::function<void(FiltersWrapper&)> states[] = {
        [](FiltersWrapper&) {},
        [](FiltersWrapper& w) { w.SetPreselection(12, nullptr); },
        [](FiltersWrapper& w) {
            w.SetLoadedResult(MakeData(3, {5, 6, 7}));
            w.SetCircle(0, 0, 100);
        },
    };
    for (const auto& state : states) {
        FiltersWrapper wrapper;
        state(wrapper);
        wrapper.Stop();
        QList<int> ids{7, 5, 6};
        wrapper.Apply(3, ids);
        EXPECT_EQ(ids, (QList<int>{7, 5, 6}));
        EXPECT_FALSE(wrapper.stopper->IsStopped());
        EXPECT_TRUE(wrapper.Caption().isNull());
    }
}
