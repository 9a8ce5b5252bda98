#pragma once

#include "engine/scene/ICoordSystem.h"
#include "engine/symbols/ISymbol.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// What the tests of the generated line kinds share: a coordinate system of a chosen unit, the
// failure text of a construction and the look of a generated line's nodes.
namespace GeneratedLineTest {

// Scene units of `factor` metres: lengths convert by multiplying with 1 / factor.
class FakeCoordSystem : public tme::tmrender::ICoordSystem
{
public:
    explicit FakeCoordSystem(float factor) : unit(factor) {}
    const tmmath::SpaceUnit& getUnit() const override { return unit; }
    tmmath::SpaceUnit unit;
};

// A morph animator made through the makers: the setup it was made from.
template <class Setup>
class RecordedMorphAnimator : public SymbolTest::IdleAnimator<tme::tmrender::IMorphAnimator>
{
public:
    explicit RecordedMorphAnimator(const Setup& made) : setup(made) {}
    Setup setup;
};
using RecordedPseudoBoldAnimator = RecordedMorphAnimator<tme::PseudoBoldAnimatorSetup>;
using RecordedRailroadAnimator = RecordedMorphAnimator<float>;

// The traffic line animator made through the makers: one object with both faces.
class RecordedTrafficAnimator : public SymbolTest::IdleAnimator<tme::tmrender::IMorphAnimator>,
                                public SymbolTest::CloningSkinAnimator
{
public:
    explicit RecordedTrafficAnimator(const tme::TrafficLineAnimatorSetup& made) : setup(made) {}
    tme::TrafficLineAnimatorSetup setup;
};

// Recording makers that also record the generated lines' animators and whether a pseudo-bold
// line or point animator was asked for.
class GeneratedLineMakers : public SymbolTest::RecordingSymbolMakers
{
public:
    boost::shared_ptr<tme::tmrender::IMorphAnimator> makePseudoBoldLineAnimator(
        const tme::PseudoBoldAnimatorSetup& setup) override
    {
        ++lineAnimators;
        return boost::make_shared<RecordedPseudoBoldAnimator>(setup);
    }
    boost::shared_ptr<tme::tmrender::IMorphAnimator> makePseudoBoldPointAnimator(
        const tme::PseudoBoldAnimatorSetup& setup) override
    {
        ++pointAnimators;
        return boost::make_shared<RecordedPseudoBoldAnimator>(setup);
    }
    boost::shared_ptr<tme::tmrender::IMorphAnimator> makeRailroadLineAnimator(float width) override
    {
        return boost::make_shared<RecordedRailroadAnimator>(width);
    }
    tme::TrafficLineAnimators makeTrafficLineAnimator(const tme::TrafficLineAnimatorSetup& setup) override
    {
        const auto animator = boost::make_shared<RecordedTrafficAnimator>(setup);
        return {animator, animator};
    }
    int lineAnimators = 0;
    int pointAnimators = 0;
};

// Installs GeneratedLineMakers for the lifetime of the object, then the makers that make nothing.
class ScopedGeneratedLineMakers
{
public:
    ScopedGeneratedLineMakers() : makers(boost::make_shared<GeneratedLineMakers>())
    {
        tme::installSymbolMakers(makers);
    }
    ~ScopedGeneratedLineMakers() { tme::installSymbolMakers(nullptr); }
    boost::shared_ptr<GeneratedLineMakers> makers;
};

// The message of what `build` throws, or "<built>".
inline std::string failure(const std::function<void()>& build)
{
    try {
        build();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<built>";
}

// The symbol's morph animator as `Animator`, checked to be the same for every animation type.
template <class Animator>
boost::shared_ptr<Animator> morphOf(tme::tmrender::ISymbol& symbol)
{
    const auto animator = symbol.getMorphAnimator(tme::tmrender::first_appear);
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::switch_up), animator);
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::switch_down), animator);
    return boost::dynamic_pointer_cast<Animator>(animator);
}

// A generated line's nodes: material 0x101 over its own colours (tinted by a custom colour) and
// the flat-object flag, with no width and no linker.
inline void expectGeneratedNodes(tme::tmrender::ISymbol& symbol, const std::vector<std::uint32_t>& own,
                                 std::uint32_t flags = 0x100)
{
    using SymbolTest::RecordedMaterialNode;
    const auto plain = symbol.createSceneNode(tme::tmrender::CustomColor());
    const auto* node = dynamic_cast<RecordedMaterialNode*>(plain.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->setup.materialCode, 0x101u);
    EXPECT_EQ(node->setup.flags, flags);
    EXPECT_EQ(node->setup.lineWidth, 0.0f);
    EXPECT_FALSE(node->setup.trianglesMergeLinker);
    EXPECT_EQ(node->colors(), own);

    const tmmath::CPremultipliedColor red{0xFFFF0000u};
    const auto tinted = symbol.createSceneNode(tme::tmrender::CustomColor(red));
    tme::tmrender::SColorStream ownStream(own), expected;
    tme::tintColors(expected, ownStream, red);
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(tinted.get())->colors(), tme::colorValues(expected));
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(tinted.get())->setup.lineWidth, 0.0f);
}

} // namespace GeneratedLineTest
