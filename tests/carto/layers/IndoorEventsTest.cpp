#include "carto/layers/IndoorEvents.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/IndoorData.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs the lists it is told as the covered buildings' object ids.
struct LoggingListener : Carto::IIndoorEventListener
{
    std::vector<std::string> heard;
    void on_coverage_changed(const std::vector<Carto::BuildingCoverage>& coverage) override
    {
        std::string line;
        for (const auto& c : coverage)
            line += std::to_string(c.building.object_id) + " ";
        heard.push_back(line.empty() ? "none" : line);
    }
};

// One building at 0…100; the view shows a 10-unit square around `at` at the scale `scale`.
struct IndoorFixture : ::testing::Test
{
    Carto::IndoorData data{{}, {{1, 7}}, {Carto::create_rect_polygon_geometry({0, 0, 100, 100})}};
    float scale = 10000.0f;
    float at = 50.0f;
    int scaleReads = 0;
    boost::shared_ptr<Carto::IndoorEventProcessor> processor;
    boost::shared_ptr<LoggingListener> first = boost::make_shared<LoggingListener>();
    boost::shared_ptr<LoggingListener> second = boost::make_shared<LoggingListener>();

    IndoorFixture()
    {
        Carto::IndoorViewSource source;
        source.scale = [this] {
            ++scaleReads;
            return scale;
        };
        source.ground = [this] {
            const float a = at - 5, b = at + 5;
            return Carto::VisibleArea{{{a, a}, {b, a}, {a, b}, {b, b}}, {a, a, b, b}};
        };
        source.screen_to_map = [](const Carto::Point2d<int>& p) { return p; };
        processor = boost::make_shared<Carto::IndoorEventProcessor>(data.coverage_detector, source,
                                                                    Carto::Point2d<int>{0, 0}, 5000.0f, 5500.0f);
    }
    void move(float newScale, float newAt)
    {
        scale = newScale;
        at = newAt;
        processor->on_position_changed({0, 0, 0, newScale, 0.0f});
    }
};

TEST_F(IndoorFixture, ReportsWhileZoomedInAndAnEmptyListOnce)
{
    processor->on_position_changed({0, 0, 0, 1.0f, 0.0f});
    EXPECT_EQ(scaleReads, 0); // nobody listens: nothing is read
    processor->add_listener(first);
    EXPECT_TRUE(first->heard.empty()); // zoomed out: idle
    move(4000.0f, 50.0f);
    move(4000.0f, 60.0f); // the same building again: told again
    move(4000.0f, 500.0f); // away from it: one empty list
    move(4000.0f, 600.0f);
    move(5200.0f, 50.0f); // between the thresholds: still active
    move(5600.0f, 50.0f); // zoomed out: already told the last list
    move(5200.0f, 50.0f); // between the thresholds, idle: stays idle
    EXPECT_EQ(first->heard, (std::vector<std::string>{"7 ", "7 ", "none", "7 ", "none"}));
}

TEST_F(IndoorFixture, LaterListenersHearTheCurrentListWhenActive)
{
    processor->add_listener(first);
    processor->add_listener(second); // idle: nothing
    EXPECT_TRUE(second->heard.empty());
    move(4000.0f, 50.0f);
    const auto third = boost::make_shared<LoggingListener>();
    processor->add_listener(third);
    EXPECT_EQ(third->heard, (std::vector<std::string>{"7 "}));
    processor->add_listener(third); // already there
    EXPECT_EQ(third->heard.size(), 1u);
    processor->remove_listener(second);
    move(4000.0f, 55.0f);
    EXPECT_EQ(second->heard.size(), 1u);
    EXPECT_EQ(first->heard.size(), 2u);
}

TEST_F(IndoorFixture, TheFirstListenerIsToldTheStateEvenWhenEmpty)
{
    scale = 4000.0f;
    at = 500.0f;
    processor->add_listener(first);
    EXPECT_EQ(first->heard, (std::vector<std::string>{"none"}));
}

TEST_F(IndoorFixture, NothingAfterTheViewportIsGone)
{
    processor->add_listener(first);
    processor->on_viewport_deleted(nullptr);
    move(4000.0f, 50.0f);
    processor->add_listener(second);
    processor->remove_listener(first);
    processor->on_viewport_deleted(nullptr);
    EXPECT_TRUE(first->heard.empty());
    EXPECT_TRUE(second->heard.empty());
}

} // namespace
