#include "carto/layers/StaticLayerView.h"

#include "carto/geometry/GeometryFactories.h"

#include "tests/carto/support/FakeDynamicLayer.h"
#include "tests/carto/support/FakeSelectionView.h"

#include "support/RecordingPart.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sublayer with a switch and selection marks of its own, logged.
struct MarkingPart : sublayer_test::RecordingPart
{
    MarkingPart(std::uint32_t id, std::uint32_t first, std::uint32_t last, std::vector<std::string>& log)
        : RecordingPart(id), log(log)
    {
        filter = tme::tmrender::IdRangeTree(first, last);
    }
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool e) override { enabled = e; }
    void setSelection(std::uint32_t object, const tme::tmrender::SceneNodePtr&,
                      const boost::optional<std::int32_t>& colour) override
    {
        log.push_back("mark " + std::to_string(id) + "/" + std::to_string(object) +
                      (colour ? " #" + std::to_string(std::uint32_t(*colour)) : ""));
    }
    void removeSelection(std::uint32_t object) override
    {
        log.push_back("unmark " + std::to_string(id) + "/" + std::to_string(object));
    }
    bool enabled = true;
    std::vector<std::string>& log;
};

struct StaticViewFixture : ::testing::Test
{
    std::vector<std::string> log;
    std::vector<std::pair<unsigned, unsigned>> built; // identify pairs of the marks built
    int redraws = 0;
    boost::shared_ptr<MarkingPart> first = boost::make_shared<MarkingPart>(11, 1, 10, log);
    boost::shared_ptr<MarkingPart> second = boost::make_shared<MarkingPart>(12, 10, 20, log);
    boost::shared_ptr<MarkingPart> third = boost::make_shared<MarkingPart>(13, 5, 15, log);
    Carto::StaticLayerView view{{first, second, third}, [this] { ++redraws; },
                                [this](const Carto::GeometryPtr&, const Carto::ComplexIdInternal& id) {
                                    built.emplace_back(id.owner, id.object);
                                    return tme::tmrender::SceneNodePtr(new tme::tmrender::ISceneNode);
                                }};
    CartoTest::FakeSelectionView a{0x80FF0000u}, b{0x7F00FF00u};

    static boost::shared_ptr<Carto::IObjectProxy> object(unsigned id, Carto::GeometryPtr shape)
    {
        return boost::make_shared<CartoTest::FakeObjectProxy>(id, std::move(shape), nullptr);
    }
    static boost::shared_ptr<Carto::IObjectProxy> object(unsigned id)
    {
        return object(id, Carto::create_point_geometry({int(id), 0, 0}));
    }
};

TEST_F(StaticViewFixture, ShowsAndHidesItsSublayersTogether)
{
    EXPECT_FALSE(view.is_dynamic());
    EXPECT_TRUE(view.is_visible());
    view.set_visible(true); // all shown already: nothing, no redraw
    EXPECT_EQ(redraws, 0);
    third->enabled = false;
    view.set_visible(false);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(view.is_visible());
    second->enabled = true;
    EXPECT_TRUE(view.is_visible());
}

TEST_F(StaticViewFixture, TheEarliestSelectionViewsMarkIsShown)
{
    // Colours premultiplied: alpha 0x80 scales 255 to 128, alpha 0x7F scales it to 127.
    const std::string red = " #" + std::to_string(0x80800000u), green = " #" + std::to_string(0x7F007F00u);
    view.add_selection(&a, object(5));
    view.add_selection(&b, object(5)); // waits behind A
    EXPECT_EQ(log, (std::vector<std::string>{"mark 11/5" + red}));
    EXPECT_EQ(view.shown_selection_view(5), &a);
    view.update_selection(&b); // B is not shown on 5: nothing
    EXPECT_EQ(log.size(), 1u);
    view.update_selection(&a);
    EXPECT_EQ(log.back(), "mark 11/5" + red);
    log.clear();
    view.remove_selection(&a, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"unmark 11/5", "mark 11/5" + green}));
    view.remove_selection(&b, 5);
    EXPECT_EQ(log.back(), "unmark 11/5");
    EXPECT_EQ(view.shown_selection_view(5), nullptr);
    // Marks are drawn in the first sublayer holding the object, with its identify number.
    view.add_selection(&a, object(12));
    EXPECT_EQ(log.back(), "mark 12/12" + red);
    EXPECT_EQ(built.back(), (std::pair<unsigned, unsigned>{12, 12}));
}

TEST_F(StaticViewFixture, KeepsTheShapeFromTheFirstSelection)
{
    view.add_selection(&a, object(3, Carto::create_point_geometry({1, 1, 0})));
    view.add_selection(&b, object(3, Carto::GeometryPtr())); // a shape-less proxy later: first shape kept
    view.remove_selection(&a, 3);                             // B's mark is built from the kept shape
    EXPECT_EQ(built.size(), 2u);
    view.remove_all_selections(&b);
    // Selected anew after it was let go: the shape is taken again (none now: no mark).
    view.add_selection(&a, object(3, Carto::GeometryPtr()));
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(StaticViewFixture, ObjectsNoSublayerHoldsAreLeftAlone)
{
    view.add_selection(&a, object(40));
    view.remove_selection(&a, 40);
    view.remove_selection(&a, 41); // never selected: nothing
    view.remove_all_selections(&b);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(built.empty());
}

} // namespace
