#include "support/LoadingFakes.h"

#include "engine/data/LoadingPass.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace loading_test;
using namespace tme::tmrender;
using tmmath::rect2i;

TEST(LoadingPassRects, ViewAndKeepRectanglesFromTheViewsBox)
{
    LoadingParamItem item;
    fill_item_rects(box_view(0.4f, -0.6f, 10.5f, 9.5f), false, ViewCentre(100, 100), item);
    EXPECT_EQ(item.view_rect, (rect2i{0, -1, 11, 10}));
    EXPECT_EQ(item.keep_rect, (rect2i{-13, -14, 24, 23}));
    EXPECT_EQ(view_centre(box_view(0.4f, -0.6f, 10.5f, 9.5f)), ViewCentre(5, 4));
}

TEST(LoadingPassRects, LoadingModeStretchesTowardsTheMotion)
{
    const struct
    {
        bool loadingMode;
        boost::optional<ViewCentre> previous;
        rect2i view, keep;
    } cases[] = {
        {true, ViewCentre(5, 5), {-10, 0, 5, 10}, {-23, -13, 18, 23}},
        {true, ViewCentre(-5, 0), {-5, 0, 10, 15}, {-18, -13, 23, 28}},
        {true, boost::none, {-5, 0, 5, 10}, {-18, -13, 18, 23}},
        {false, ViewCentre(5, 5), {-5, 0, 5, 10}, {-18, -13, 18, 23}},
    };
    for (const auto& c : cases) {
        LoadingParamItem item;
        fill_item_rects(box_view(-5, 0, 5, 10), c.loadingMode, c.previous, item);
        EXPECT_EQ(item.view_rect, c.view);
        EXPECT_EQ(item.keep_rect, c.keep);
    }
}

TEST(LoadingPassRects, HugeOrBrokenViewsSaturate)
{
    LoadingParamItem item;
    fill_item_rects(box_view(-3e9f, -1, 3e9f, 1), true, ViewCentre(INT32_MIN, 0), item);
    EXPECT_EQ(item.view_rect, (rect2i{INT32_MIN, -1, INT32_MAX, 1}));
    EXPECT_EQ(item.keep_rect.minX, INT32_MIN);
    EXPECT_EQ(item.keep_rect.maxX, INT32_MAX);

    fill_item_rects(box_view(std::nanf(""), 0, 1, 1), false, boost::none, item);
    EXPECT_EQ(item.view_rect.minX, 0);
}
