#include "engine/animators/AreaWithBorderAnimator.h"
#include "engine/animators/EntranceArrowAnimator.h"
#include "engine/animators/FenceLineAnimator.h"
#include "engine/animators/FootLineAnimator.h"
#include "engine/animators/LineGeneralizationAnimator.h"
#include "engine/animators/OneWayAnimator.h"
#include "engine/animators/PoiHeightAnimator.h"
#include "engine/animators/PseudoBoldLineAnimator.h"
#include "engine/animators/PseudoBoldPointAnimator.h"
#include "engine/animators/RailroadLineAnimator.h"
#include "engine/animators/TrafficLineAnimator.h"
#include "engine/scene/CSceneViewPort.h"
#include "tests/engine/animators/AreaViewPort.h"
#include "tests/engine/animators/FakeMorphNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using animator_test::FakeMorphNode;

// Random points (some repeated, some far away), random primitive types and index kinds, some
// naming vertices past the stream.
void randomGeometry(FakeMorphNode& node, std::mt19937& random)
{
    std::uniform_real_distribution<float> coordinate(-50, 50);
    std::uniform_int_distribution<int> pointCount(0, 40), type(0, 6), kind(0, 3), pick(0, 45);
    const int n = pointCount(random);
    std::vector<tmmath::vector2r> points;
    for (int i = 0; i < n; ++i)
        points.push_back(i > 0 && pick(random) < 5 ? points.back()
                                                   : tmmath::vector2r{coordinate(random), coordinate(random)});
    node.setPoints(points, pick(random) % 2 == 0);
    for (int p = 0; p < 4; ++p) {
        const int count = pick(random) % 12;
        std::vector<std::uint16_t> indices;
        for (int i = 0; i < count; ++i)
            indices.push_back(static_cast<std::uint16_t>(pick(random)));
        switch (kind(random)) {
        case 0:
            node.addRange(type(random), static_cast<std::uint32_t>(pick(random)), static_cast<std::uint32_t>(count));
            break;
        case 1:
            node.addIndexed(type(random), indices);
            break;
        case 2:
            node.addIndexed32(type(random), std::vector<std::uint32_t>(indices.begin(), indices.end()));
            break;
        default:
            node.addRange(type(random), 0, static_cast<std::uint32_t>(n));
        }
    }
}

TEST(AnimatorRandomGeometry, EveryAnimatorStaysWithinItsVertices)
{
    tme::EntranceArrowParameters arrow;
    arrow.width = 3;
    arrow.borderWidth = 1;
    arrow.tipHeightMultiplier = 1;
    arrow.wingWidthMultiplier = 1;
    arrow.tipMovementAmplitude = 2;
    arrow.tipMovementTime = 30;
    auto oneWay = boost::make_shared<tme::OneWayAnimator::ArrowLineAttributes>();
    oneWay->lineWidth = 1;
    oneWay->arrowStep = 3;
    oneWay->arrowLength = 1;
    oneWay->arrowWidth = 1;
    oneWay->arrowStart = 1;
    oneWay->scaleStepFactor = 1.5f;
    oneWay->minScale = 1;
    oneWay->maxScale = 1e6f;
    tme::TrafficLineAnimatorSetup traffic;
    traffic.skinTime = 40;
    traffic.skinValues = boost::make_shared<const std::vector<float>>();
    traffic.morphTime = 30;
    traffic.morphCoeff = 2.0f;
    traffic.morphValues = boost::make_shared<const std::vector<float>>(std::vector<float>{1.0f, 3.0f});
    auto arrows = boost::make_shared<tme::ArrowLineAttributes>();
    arrows->width = 1.0f;
    arrows->step = 6.0f;
    arrows->length = 2.0f;
    arrows->arrowWidth = 2.0f;
    arrows->delta = 1.0f;
    arrows->endingType = tme::Arrow;
    traffic.arrows = arrows;
    const std::function<boost::shared_ptr<tme::tmrender::IAnimator>()> makers[] = {
        [] { return boost::make_shared<tme::AreaWithBorderAnimator>(50.0f, 0.0f, 100.0f, 100.0f, 1); },
        [&] { return boost::make_shared<tme::EntranceArrowAnimator>(arrow, 1.2f, 1.0f, 1e6f); },
        [] { return boost::make_shared<tme::FenceLineAnimator>(0.5f, 2.0f, 1.0f); },
        [] { return boost::make_shared<tme::FootLineAnimator>(0.2f, 1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 3.0f); },
        [] { return boost::make_shared<tme::LineGeneralizationAnimator>(1.0f, 20.0f); },
        [&] { return boost::make_shared<tme::OneWayAnimator>(oneWay); },
        [] { return boost::make_shared<tme::PseudoBoldLineAnimator>(3.0f, 1.0f, 1.5f, 1.0f, 1e6f, 1); },
        [] { return boost::make_shared<tme::PseudoBoldLineAnimator>(2.0f, 0.0f, 1.0f, 1.0f, 1e6f, 3); },
        [] { return boost::make_shared<tme::PseudoBoldPointAnimator>(3.0f, 1.0f, 1.5f, 1.0f, 1e6f); },
        [] { return boost::make_shared<tme::RailroadLineAnimator>(2.0f); },
        [] { return boost::make_shared<tme::PoiHeightAnimator>(true, 50); },
        [&]() -> boost::shared_ptr<tme::tmrender::IAnimator> {
            return boost::static_pointer_cast<tme::tmrender::IMorphAnimator>(
                boost::make_shared<tme::TrafficLineAnimator>(traffic));
        },
    };
    const AreaViewPort view(-60, -60, 60, 60);
    std::mt19937 random(2026);
    for (int round = 0; round < 60; ++round) {
        for (std::size_t m = 0; m < sizeof makers / sizeof makers[0]; ++m) {
            const auto& make = makers[m];
            FakeMorphNode node;
            randomGeometry(node, random);
            auto animator = make();
            animator->setScale({0, 0, 0}, 10000.0f * (round % 3));
            animator->attach(&node);
            animator->updateView(view);
            animator->setScale({0, 0, 0}, 20000.0f);
            for (std::int64_t clock = 1; clock < 100; clock += 17)
                animator->advance(clock);
            animator->finishAll();
            if (node.morph)
                EXPECT_TRUE(animator_test::pulledWithinMorphVertices(node)) << "round " << round << " animator " << m;
            for (const auto* p : node.pulled)
                if (!node.morph)
                    for (std::uint32_t v : animator_test::drawnVertices(*p))
                        EXPECT_LT(v, node.source->count) << "round " << round << " animator " << m;
            animator->detach(&node);
        }
    }
}

} // namespace
