#include "engine/animators/HouseGrowthAnimator.h"

#include "engine/data/RenderObjectArena.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using animator_test::drawnVertices;
using tme::HouseGrowupAnimator;
using Numbers = std::vector<std::uint32_t>;

// A footprint node with a vertex range of its own; the height node stands for a building.
template <class Base>
class HouseNodeOn : public animator_test::FakeMorphNodeOn<Base>
{
public:
    std::uint32_t getVertexRange() override { return first | (count << 16); }

    // A square footprint of four vertices from `first` (the vertices before it are unused).
    void square(std::uint32_t from = 0)
    {
        std::vector<tmmath::vector2r> points(from, tmmath::vector2r{-1, -1});
        for (const tmmath::vector2r& p : {tmmath::vector2r{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            points.push_back(p);
        this->setPoints(points);
        first = from;
        count = 4;
    }
    // z of replacement vertex i.
    float z(std::uint32_t i) const
    {
        float value = 0.0f;
        std::memcpy(&value, this->morph->data + i * this->morph->stride + 2 * sizeof(float), sizeof value);
        return value;
    }
    float roof() const { return z(this->morph->count - 1); }

    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

using FlatNode = HouseNodeOn<tme::tmrender::IMorphAnimatedSceneNode>;

class TallNode : public HouseNodeOn<tme::tmrender::CPrimitiveSetWithHeightSceneNode>
{
public:
    explicit TallNode(float h = 10.0f)
    {
        height = h;
        square();
        addRange(2, 0, 4);
    }
};

// Replacement primitives come out group by group: bottom contours, vertical edges, walls, roofs,
// roof contours, each group in source order, whatever the source order was.
TEST(HouseGrowupAnimator, BuildsThePrismGroupByGroup)
{
    FlatNode node;
    node.square(2);
    node.addIndexed(4, {2, 3, 4, 2, 4, 5});   // roof: two triangles
    node.addRange(2, 2, 4, 7);                // closed loop
    node.addIndexed(3, {2, 3, 4, 5, 2});      // the same outline as a strip that repeats its start
    HouseGrowupAnimator animator(0, 200);
    animator.attach(&node);

    EXPECT_EQ(node.modes, std::vector<int>{2});
    EXPECT_EQ(node.saves, node.restores);
    ASSERT_TRUE(node.morph);
    EXPECT_EQ(node.morph->count, 8u);
    EXPECT_EQ(node.morph->format, 1u);
    EXPECT_EQ(node.morphPoint(1), (tmmath::vector2r{1, 0}));
    EXPECT_EQ(node.morphPoint(5), (tmmath::vector2r{1, 0}));
    EXPECT_TRUE(node.sizeHinted);

    const struct
    {
        int type, colour, indexKind;
        Numbers vertices;
    } expected[] = {
        {2, 0, 0, {0, 1, 2, 3}},
        {3, 0, 2, {0, 1, 2, 3, 0}},
        {1, 0, 2, {0, 4, 1, 5, 2, 6, 3, 7}},
        {1, 0, 2, {0, 4, 1, 5, 2, 6, 3, 7}},
        {5, 1, 2, {4, 0, 5, 1, 6, 2, 7, 3, 4, 0}},
        {5, 1, 2, {4, 0, 5, 1, 6, 2, 7, 3, 4, 0}},
        {4, 2, 2, {4, 5, 6, 4, 6, 7}},
        {2, 3, 0, {4, 5, 6, 7}},
        {3, 3, 2, {4, 5, 6, 7, 4}},
    };
    ASSERT_EQ(node.pulled.size(), std::size(expected));
    for (std::size_t i = 0; i < node.pulled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(node.pulled[i]->mode, expected[i].type);
        EXPECT_EQ(node.pulled[i]->colorIndex, expected[i].colour);
        EXPECT_EQ(node.pulled[i]->indexKind, expected[i].indexKind);
        EXPECT_EQ(drawnVertices(*node.pulled[i]), expected[i].vertices);
    }
}

// The roof height right after an untimed attach in the display mode; the ground stays at 0.
template <class Node>
float settledRoof(Node& node, std::int32_t displayMode)
{
    HouseGrowupAnimator animator(0, 200);
    animator.setDisplayMode(displayMode);
    animator.attach(&node);
    EXPECT_FALSE(animator.isTimed());
    EXPECT_EQ(animator.flags(), 17u);
    EXPECT_EQ(animator.getState(&node).status, tme::tmrender::AnimationState::NoAnimation);
    EXPECT_FALSE(animator.advance(1000));
    EXPECT_EQ(node.z(0), 0.0f);
    return node.roof();
}

TEST(HouseGrowupAnimator, UntimedBuildingsSettleAtOnce)
{
    TallNode standing, flattened;
    EXPECT_EQ(settledRoof(standing, 1), 10.0f);
    EXPECT_EQ(settledRoof(flattened, 0), 0.0f);
    FlatNode notAHeightNode;
    notAHeightNode.square();
    notAHeightNode.addRange(2, 0, 4);
    EXPECT_EQ(settledRoof(notAHeightNode, 1), 0.0f);
}

TEST(HouseGrowupAnimator, GrowsLinearlyAfterTheFirstTick)
{
    TallNode node;
    HouseGrowupAnimator animator(1000, 200);
    EXPECT_TRUE(animator.isTimed());
    animator.attach(&node);
    EXPECT_EQ(node.roof(), 0.0f);
    EXPECT_TRUE(animator.advance(5000));
    EXPECT_EQ(node.roof(), 0.0f);
    EXPECT_TRUE(animator.advance(5250));
    EXPECT_EQ(node.roof(), 2.5f);
    const auto state = animator.getState(&node);
    EXPECT_EQ(state.lastTime, 5250);
    EXPECT_EQ(state.elapsed, 250);
    EXPECT_EQ(state.remaining, 750);
    EXPECT_FALSE(animator.advance(6000));
    EXPECT_EQ(node.roof(), 10.0f);
    EXPECT_EQ(animator.finishedTable.count(&node), 1u);
}

TEST(HouseGrowupAnimator, PauseHoldsTheHeightAndFinishAllSettles)
{
    TallNode node;
    HouseGrowupAnimator animator(1000, 200);
    animator.attach(&node);
    animator.advance(100);
    animator.advance(200);
    animator.pause(&node, 300);
    animator.pause(&node, 900); // already paused: nothing
    EXPECT_EQ(animator.getState(&node).status, tme::tmrender::AnimationState::Paused);
    EXPECT_EQ(animator.getState(&node).elapsed, 200);
    animator.advance(800);
    EXPECT_EQ(node.roof(), 1.0f);
    animator.resume(&node, 1000);
    animator.advance(1100);
    EXPECT_EQ(node.roof(), 3.0f);
    animator.finishAll();
    EXPECT_EQ(node.roof(), 10.0f);
    EXPECT_TRUE(animator.runningTable.empty());
}

TEST(HouseGrowupAnimator, DisplayModeSwitchTurnsRunningAndSettledBuildingsAround)
{
    TallNode growing, standing;
    HouseGrowupAnimator animator(1000, 200);
    animator.attach(&growing);
    animator.advance(5000);
    animator.advance(5300);
    EXPECT_EQ(growing.roof(), 3.0f);

    animator.setDisplayMode(1); // the current mode: nothing
    EXPECT_EQ(animator.getState(&growing).elapsed, 300);

    animator.finishAll();
    animator.attach(&standing);
    animator.advance(5000);
    animator.advance(5300);
    animator.setDisplayMode(0);
    const auto state = animator.getState(&standing);
    EXPECT_EQ(state.elapsed, 140);
    EXPECT_EQ(state.remaining, 60);
    EXPECT_EQ(animator.getState(&growing).status, tme::tmrender::AnimationState::Running);

    animator.advance(5300); // continues downwards from 30 %
    EXPECT_NEAR(standing.roof(), 3.0f, 1e-5f);
    EXPECT_EQ(growing.roof(), 10.0f); // a settled building starts moving at the second tick
    animator.advance(5400);
    EXPECT_EQ(growing.roof(), 5.0f);
    EXPECT_FALSE(animator.advance(5500));
    EXPECT_EQ(growing.roof(), 0.0f);
    EXPECT_EQ(standing.roof(), 0.0f);

    HouseGrowupAnimator instant(0, 0);
    TallNode node;
    instant.attach(&node);
    instant.setDisplayMode(0);
    EXPECT_EQ(node.roof(), 0.0f);
    EXPECT_EQ(instant.finishedTable.count(&node), 1u);
}

TEST(HouseGrowupAnimator, LowEyeCapsSettledBuildings)
{
    TallNode node(0.5f), tall;
    HouseGrowupAnimator animator(0, 200);
    animator.attach(&node);
    animator.attach(&tall);
    animator.setScale({0, 0, 0.8f}, 1000.0f);
    EXPECT_NEAR(tall.roof(), 0.6f, 1e-6f);
    EXPECT_EQ(node.roof(), 0.5f);
    const int uploads = node.dataChanges;
    animator.setScale({0, 0, 0.9f}, 1000.0f);
    EXPECT_EQ(node.dataChanges, uploads); // unchanged heights are not applied again
    animator.setScale({0, 0, 1.5f}, 1000.0f);
    EXPECT_EQ(tall.roof(), 10.0f);
    EXPECT_EQ(animator.heightCap, 0.0f);
}

// A settled building that starts growing again is no longer settled: a change of cap leaves it
// on the ground until its growth moves it.
TEST(HouseGrowupAnimator, RestartMovesASettledBuildingToTheRunningTable)
{
    TallNode node;
    HouseGrowupAnimator animator(1000, 200);
    animator.attach(&node);
    animator.advance(1);
    animator.advance(2000);
    ASSERT_EQ(animator.finishedTable.count(&node), 1u);

    animator.restart(&node);
    EXPECT_EQ(animator.finishedTable.count(&node), 0u);
    EXPECT_EQ(animator.getState(&node).status, tme::tmrender::AnimationState::Running);
    EXPECT_EQ(node.roof(), 0.0f);
    animator.setScale({0, 0, 0.8f}, 1.0f);
    EXPECT_EQ(node.roof(), 0.0f);
    animator.advance(3000);
    animator.advance(3500);
    EXPECT_EQ(node.roof(), 0.6f); // 5 capped

    animator.restart(&node); // running: only the clock starts again
    animator.advance(4000);
    EXPECT_EQ(node.roof(), 0.6f);
    EXPECT_EQ(animator.getState(&node).elapsed, 0);
}

// Footprints the prism cannot be built from are refused; the node shows its own geometry again
// and the animator keeps nothing of it.
TEST(HouseGrowupAnimator, RefusedFootprintsLeaveTheNodeRestored)
{
    const struct
    {
        const char* name;
        std::function<void(FlatNode&)> build;
        std::string message;
    } cases[] = {
        {"32-bit indices", [](FlatNode& n) { n.addIndexed32(2, {0, 1, 2}); }, "unsupported index format"},
        {"points", [](FlatNode& n) { n.addRange(0, 0, 4); }, "Unexpected graphics type"},
        {"lines", [](FlatNode& n) { n.addRange(1, 0, 4); }, "Unexpected graphics type"},
        {"unknown type", [](FlatNode& n) { n.addRange(9, 0, 4); }, "Unexpected graphics type"},
        {"vertex outside the range", [](FlatNode& n) { n.addIndexed(4, {0, 1, 4}); },
         "house primitive names a vertex outside the node's range"},
        {"more fills than vertices",
         [](FlatNode& n) {
             for (int i = 0; i < 5; ++i)
                 n.addIndexed(4, {0, 1, 2});
         },
         "house has more contours or fills than vertices"},
        {"range past the stream", [](FlatNode& n) { n.count = 5; }, "house vertices lie outside the node's vertex stream"},
        {"too many vertices",
         [](FlatNode& n) {
             n.setPoints(std::vector<tmmath::vector2r>(32769, tmmath::vector2r{0, 0}));
             n.count = 32769;
         },
         "house has more than 32768 vertices"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlatNode node;
        node.square();
        node.addRange(2, 0, 4);
        c.build(node);
        HouseGrowupAnimator animator(1000, 200);
        std::string message = "<attached>";
        try {
            animator.attach(&node);
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(node.ended, 1);
        EXPECT_EQ(node.saves, node.restores);
        EXPECT_FALSE(node.morph);
        EXPECT_TRUE(node.pulled.empty());
        EXPECT_TRUE(animator.runningTable.empty());
        EXPECT_TRUE(animator.finishedTable.empty());
    }

    // A settled building whose footprint fails on restart is settled no more.
    TallNode tall;
    HouseGrowupAnimator animator(0, 200);
    animator.attach(&tall);
    tall.addRange(0, 0, 1);
    EXPECT_THROW(animator.restart(&tall), std::runtime_error);
    EXPECT_TRUE(animator.finishedTable.empty());
    animator.setScale({0, 0, 0.5f}, 1.0f);
    EXPECT_FALSE(tall.morph);
}

TEST(HouseGrowupAnimator, DetachAndForgetDropTheRecords)
{
    TallNode node, other;
    HouseGrowupAnimator animator(1000, 200);
    animator.attach(&node);
    animator.attach(&other);
    animator.forget(&other);
    EXPECT_EQ(other.ended, 0);
    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
    EXPECT_FALSE(animator.advance(10));
    FlatNode stranger;
    animator.detach(&stranger); // never seen: still leaves its animation mode
    EXPECT_EQ(stranger.ended, 1);
}

TEST(HouseGrowupAnimator, BuildsInTheArenaItIsGiven)
{
    tme::tmrender::RenderObjectArena* arena = nullptr;
    tme::tmrender::RenderObjectArena::create(arena);
    {
        TallNode node;
        HouseGrowupAnimator animator(0, 200);
        animator.attachWithAllocator(&node, arena);
        ASSERT_EQ(node.pulled.size(), 4u);
        for (const auto* primitive : node.pulled) {
            bool inArena = false;
            for (const std::uint8_t* chunk : arena->chunks())
                inArena = inArena || (reinterpret_cast<const std::uint8_t*>(primitive) >= chunk &&
                                      reinterpret_cast<const std::uint8_t*>(primitive) < chunk + arena->chunkSize());
            EXPECT_TRUE(inArena);
        }
    }
    tme::tmrender::RenderObjectArena::destroy(arena);
}

// Random footprints: attaching either builds a prism whose primitives name only its own vertices
// or refuses with std::runtime_error and leaves nothing behind.
TEST(HouseGrowupAnimator, RandomFootprintsBuildWithinTheirVerticesOrAreRefused)
{
    std::mt19937 random(1907);
    std::uniform_int_distribution<int> small(0, 12), type(0, 9), kind(0, 3);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        FlatNode node;
        const int n = small(random);
        node.setPoints(std::vector<tmmath::vector2r>(static_cast<std::size_t>(n), tmmath::vector2r{1, 2}));
        node.first = static_cast<std::uint32_t>(small(random) % 3);
        node.count = static_cast<std::uint32_t>(small(random));
        for (int p = small(random) % 5; p > 0; --p) {
            std::vector<std::uint16_t> indices(static_cast<std::size_t>(small(random)));
            for (std::uint16_t& index : indices)
                index = static_cast<std::uint16_t>(small(random));
            const int k = kind(random);
            if (k == 0)
                node.addRange(type(random), static_cast<std::uint32_t>(small(random)), static_cast<std::uint32_t>(small(random)));
            else if (k == 1)
                node.addIndexed32(type(random), std::vector<std::uint32_t>(indices.begin(), indices.end()));
            else
                node.addIndexed(type(random), indices);
        }
        HouseGrowupAnimator animator(10, 5);
        bool refused = false;
        try {
            animator.attach(&node);
        } catch (const std::runtime_error&) {
            refused = true;
        }
        if (refused) {
            EXPECT_FALSE(node.morph);
            EXPECT_TRUE(animator.runningTable.empty());
            EXPECT_TRUE(animator.finishedTable.empty());
            continue;
        }
        ASSERT_TRUE(node.morph);
        EXPECT_TRUE(animator_test::pulledWithinMorphVertices(node));
        animator.advance(1);
        animator.setDisplayMode(0);
        animator.setScale({0, 0, 0.5f}, 1.0f);
        animator.advance(20);
        animator.finishAll();
        animator.detach(&node);
    }
}

} // namespace
