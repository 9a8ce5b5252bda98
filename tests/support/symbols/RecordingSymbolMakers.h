#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/scene/ISceneNode.h"
#include "engine/symbols/SymbolColors.h"
#include "engine/symbols/SymbolMakers.h"

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <vector>

namespace SymbolTest {

// An animator of the family `Base` that does nothing.
template <class Base>
class IdleAnimator : public Base
{
public:
    void attach(tme::tmrender::IAnimatedSceneNode*) override {}
    void forget(tme::tmrender::IAnimatedSceneNode*) override {}
    void detach(tme::tmrender::IAnimatedSceneNode*) override {}
    void restart(tme::tmrender::IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(tme::tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tme::tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tme::tmrender::AnimationState getState(tme::tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return false; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const tme::tmrender::CSceneViewPort&) override {}
};

// A skin animator that only answers its clones: each clone records the colour it was made for.
class CloningSkinAnimator : public IdleAnimator<tme::tmrender::ISkinAnimator>
{
public:
    boost::shared_ptr<tme::tmrender::ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor& color) const override
    {
        ++clones;
        auto clone = boost::make_shared<CloningSkinAnimator>();
        clone->clonedFor = color.value;
        return clone;
    }
    mutable int clones = 0;
    boost::optional<std::uint32_t> clonedFor;
};

// The appearance animator the recording makers make: what it was made of.
class RecordedAppearAnimator : public CloningSkinAnimator
{
public:
    explicit RecordedAppearAnimator(const tme::AppearAnimatorSetup& made) : setup(made) {}
    std::vector<std::uint32_t> from() const { return tme::colorValues(*setup.from); }
    std::vector<std::uint32_t> to() const { return tme::colorValues(*setup.to); }
    tme::AppearAnimatorSetup setup;
};

class RecordedTexturedAreaAnimator : public CloningSkinAnimator
{
public:
    explicit RecordedTexturedAreaAnimator(float step) : scaleStep(step) {}
    float scaleStep;
};

class RecordedHideAnimator : public IdleAnimator<tme::tmrender::IMorphAnimator>
{
public:
    RecordedHideAnimator(bool lines, bool triangles) : showLines(lines), showTriangles(triangles) {}
    bool showLines;
    bool showTriangles;
};

// The node the recording makers make: the setup it was made from.
class RecordedMaterialNode : public tme::tmrender::ISceneNode
{
public:
    explicit RecordedMaterialNode(const tme::MaterialNodeSetup& made) : setup(made) {}
    std::vector<std::uint32_t> colors() const { return tme::colorValues(*setup.colors); }
    tme::MaterialNodeSetup setup;
};

// The icon node the recording makers make: the setup it was made from.
class RecordedRasterNode : public tme::tmrender::ISceneNode
{
public:
    explicit RecordedRasterNode(const tme::RasterNodeSetup& made) : setup(made) {}
    tme::RasterNodeSetup setup;
};

// The font node the recording makers make: the factory it was given.
class RecordedFontNode : public tme::tmrender::ISceneNode
{
public:
    explicit RecordedFontNode(const tme::FontRenderNodeFactory& made) : factory(made) {}
    tme::FontRenderNodeFactory factory;
};

// The label node the recording makers make: the setup it was made from.
class RecordedLabelNode : public tme::tmrender::ISceneNode
{
public:
    explicit RecordedLabelNode(const tme::LabelNodeSetup& made) : setup(made) {}
    std::vector<std::uint32_t> colors() const { return tme::colorValues(*setup.colors); }
    tme::LabelNodeSetup setup;
};

// The height animator the recording makers make: its duration, scale and the display modes
// handed to it.
class RecordedParameterAnimator : public IdleAnimator<tme::tmrender::IMorphAnimator>
{
public:
    RecordedParameterAnimator(std::uint64_t time, const boost::shared_ptr<tme::tmrender::ParameterScaleFactor>& factor)
        : duration(time), scale(factor)
    {
    }
    std::uint64_t duration;
    boost::shared_ptr<tme::tmrender::ParameterScaleFactor> scale;
    std::vector<std::int32_t> modes;
};

// Makers that make recording doubles and count what they made.
class RecordingSymbolMakers : public tme::ISymbolMakers
{
public:
    tme::tmrender::SceneNodePtr makeMaterialNode(const tme::MaterialNodeSetup& setup) override
    {
        ++nodesMade;
        return tme::tmrender::SceneNodePtr(new RecordedMaterialNode(setup));
    }
    tme::tmrender::SceneNodePtr makeRasterNode(const tme::RasterNodeSetup& setup) override
    {
        ++nodesMade;
        return tme::tmrender::SceneNodePtr(new RecordedRasterNode(setup));
    }
    tme::tmrender::SceneNodePtr makeFontNode(const tme::FontRenderNodeFactory& factory) override
    {
        ++nodesMade;
        return tme::tmrender::SceneNodePtr(new RecordedFontNode(factory));
    }
    tme::tmrender::SceneNodePtr makeLabelNode(const tme::LabelNodeSetup& setup) override
    {
        ++nodesMade;
        return tme::tmrender::SceneNodePtr(new RecordedLabelNode(setup));
    }
    tme::tmrender::StreamRef<tme::tmrender::SColorStream> materialNodeColors(tme::tmrender::ISceneNode& node) override
    {
        auto* recorded = dynamic_cast<RecordedMaterialNode*>(&node);
        return recorded ? recorded->setup.colors : nullptr;
    }
    boost::shared_ptr<tme::tmrender::ISkinAnimator> makeAppearAnimator(const tme::AppearAnimatorSetup& setup) override
    {
        return boost::make_shared<RecordedAppearAnimator>(setup);
    }
    bool appearAnimatorStart(const tme::tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                             std::vector<std::uint32_t>& from) override
    {
        const auto* appear = dynamic_cast<const RecordedAppearAnimator*>(&animator);
        if (!appear)
            return false;
        duration = appear->setup.duration;
        from = appear->from();
        return true;
    }
    boost::shared_ptr<tme::tmrender::ISkinAnimator> makeTexturedAreaAnimator(float scaleStep) override
    {
        return boost::make_shared<RecordedTexturedAreaAnimator>(scaleStep);
    }
    boost::shared_ptr<tme::tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool showLines, bool showTriangles) override
    {
        return boost::make_shared<RecordedHideAnimator>(showLines, showTriangles);
    }

    boost::shared_ptr<tme::tmrender::IMorphAnimator> makeParameterAnimator(
        std::uint64_t duration, const boost::shared_ptr<tme::tmrender::ParameterScaleFactor>& scale) override
    {
        return boost::make_shared<RecordedParameterAnimator>(duration, scale);
    }
    void setParameterDisplayMode(tme::tmrender::IMorphAnimator& animator, std::int32_t mode) override
    {
        if (auto* parameter = dynamic_cast<RecordedParameterAnimator*>(&animator))
            parameter->modes.push_back(mode);
    }

    int nodesMade = 0;
};

// Installs recording makers for the lifetime of the object, then the makers that make nothing.
class ScopedRecordingMakers
{
public:
    ScopedRecordingMakers() : makers(boost::make_shared<RecordingSymbolMakers>()) { tme::installSymbolMakers(makers); }
    ~ScopedRecordingMakers() { tme::installSymbolMakers(nullptr); }
    boost::shared_ptr<RecordingSymbolMakers> makers;
};

} // namespace SymbolTest
