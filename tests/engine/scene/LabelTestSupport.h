#pragma once

#include "engine/labels/CLabelMaterialRenderNode.h"
#include "engine/labels/ILabelObject.h"
#include "engine/labels/LabelObjectMakers.h"
#include "engine/scene/CFontRenderNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace labeltest {

using namespace tme::tmrender;
using Area = ISceneViewPort::Trapezium;

inline Area areaOf(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y1}, {x1, y1}, {x0, y0}, {x1, y0});
}

// A scene whose viewport maps scene point (x, y) to dot (x × dotsPerUnit, y × dotsPerUnit) on a
// 100 × 100 screen, with simple linear units; a point with z < 0 lies behind the camera.
class LabelViewPort : public ISceneContext, public CSceneViewPort
{
public:
    LabelViewPort() : CSceneViewPort(1000.0f, 96.0f) { area = areaOf(0, 0, 100, 100); }
    ISceneViewPort* getViewPort() const override { return const_cast<LabelViewPort*>(this); }
    const Area& getVisibleArea() const override { return area; }
    const tmmath::vector2r& getScreenSize() const override { return screen; }
    int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& s) const override
    {
        ++projections;
        s = {p.x * dotsPerUnit, p.y * dotsPerUnit};
        return p.z < 0.0f ? 2 : 0;
    }
    float millimetresToScreen(float v) const override { return v * dotsPerMillimetre; }
    float screenToMap(float v) const override { return v * metresPerDot; }
    using CSceneViewPort::metresToSpace;
    float metresToSpace(float v) const override { return v * spacePerMetre; }
    float getScale() const override { return scale; }

    Area area;
    tmmath::vector2r screen{100.0f, 100.0f};
    float dotsPerUnit = 1.0f;
    float dotsPerMillimetre = 10.0f;
    float metresPerDot = 2.0f;
    float spacePerMetre = 0.5f;
    float scale = 1.0f;
    mutable int projections = 0;
};

// A placement source that answers nothing in particular.
class StubPlacementSource : public labeling::IObject
{
public:
    labeling::LabelingID getLabelingId() const override { return id; }
    std::uint32_t getPriority() const override { return 0; }
    tmmath::vector2r getSize() const override { return {0, 0}; }
    std::int32_t getHorizontalAlignment() const override { return 1; }
    std::int32_t getVerticalAlignment() const override { return 1; }
    tmmath::vector2r getOffset() const override { return {0, 0}; }
    void getMargins(float margins[4]) const override { std::fill(margins, margins + 4, 0.0f); }
    float getHeightScale() const override { return 1; }
    labeling::IObject* getPartner() override { return nullptr; }
    float getPathParameter() const override { return 0; }
    std::int32_t getTopInset() const override { return 0; }
    std::int32_t getBottomInset() const override { return 0; }
    std::int32_t getSideInset() const override { return 0; }
    float getPathTrimLength() const override { return 0; }
    float getBandExtension() const override { return 0; }
    std::int32_t getPlacementKind() const override { return 0; }
    const float* getAnchorVertices(int*, int*, int*) override { return nullptr; }
    bool showAt(std::int32_t, float) override { return true; }
    void confirmShown() override {}
    void hide() override {}
    void resetVisibility() override {}
    bool isShown() const override { return false; }
    labeling::IInternalData* getPlacementObject() const override { return nullptr; }
    void setPlacementObject(labeling::IInternalData*) override {}

    labeling::LabelingID id;
};

// A text render node that draws nothing.
class StubTextNode : public CTextRenderNode
{
public:
    StubTextNode() : CTextRenderNode(L"", 0, 0, 0) {}
    void releaseRendererResources() override {}
};

// A label object that records its calls into a shared log ("<name>.<call>"); in view unless
// told otherwise, and when shown (a caption: while its icon is accepted) it lists a new text node
// with its material's provider.
class RecordingLabelObject : public ILabelObject
{
public:
    RecordingLabelObject(std::vector<std::string>& log, const SLabelObjectArgs& made, std::string name)
        : log_(log), args(made), name_(std::move(name))
    {
    }
    labeling::IObject* prepareLabel(SRenderTreeContext&, const labeling::LabelingID& id) override
    {
        log_.push_back(name_ + ".place " + std::to_string(id.first) + "," + std::to_string(id.second));
        source.id = id;
        return inView ? &source : nullptr;
    }
    void prepareRenderNode(SRenderTreeContext&) override { log_.push_back(name_ + ".update"); }
    void submitRenderNode(SRenderTreeContext&) override
    {
        log_.push_back(name_ + ".collect");
        if (args.icon && !args.icon->isShown())
            return;
        ITextRenderNodeProvider* provider = args.material ? args.material->getTextRenderNodeProvider() : nullptr;
        if (auto* list = dynamic_cast<CFontRenderNode*>(provider))
            list->pushBack(new StubTextNode);
        if (CLabelMaterialRenderNode* node = args.material ? args.material->getLabelMaterialRenderNode() : nullptr)
            node->labels.pushBack(new StubTextNode);
    }
    void releaseLabel() override { log_.push_back(name_ + ".release"); }
    bool tryShow(std::int32_t position, const float& offset) override
    {
        log_.push_back(name_ + ".accept " + std::to_string(position) + " " + std::to_string(int(offset)));
        return true;
    }
    void hideLabel() override { log_.push_back(name_ + ".reject"); }
    void confirmLabelShown() override { log_.push_back(name_ + ".accepted"); }

    bool inView = true;
    StubPlacementSource source;

private:
    std::vector<std::string>& log_;

public:
    const SLabelObjectArgs args; // what the material handed over

private:
    std::string name_;
};

// A label render node that keeps its style.
class RecordingLabelRenderNode : public CLabelMaterialRenderNode
{
public:
    void setup(const SLabelMaterialStyle& values) override { style = values; }
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}
    SLabelMaterialStyle style;
};

// Label object makers that record what they make ("screen1", "map2", … in the log) and install
// themselves for the test's lifetime.
class RecordingLabelMakers : public ILabelObjectMakers
{
public:
    boost::shared_ptr<ILabelObject> makeScreenLabelObject(const SLabelObjectArgs& args) override
    {
        return make(args, "screen");
    }
    boost::shared_ptr<ILabelObject> makeMapLabelObject(const SLabelObjectArgs& args) override
    {
        return make(args, "map");
    }
    CLabelMaterialRenderNode* makeLabelMaterialRenderNode() override
    {
        return makeRenderNodes ? new RecordingLabelRenderNode : nullptr;
    }

    std::vector<std::string> log;
    std::vector<boost::shared_ptr<RecordingLabelObject>> made;
    bool makeRenderNodes = true;

private:
    boost::shared_ptr<ILabelObject> make(const SLabelObjectArgs& args, const std::string& kind)
    {
        const std::string name = kind + std::to_string(made.size() + 1);
        log.push_back("make " + name);
        made.push_back(boost::make_shared<RecordingLabelObject>(log, args, name));
        return made.back();
    }
};

struct ScopedLabelMakers
{
    ScopedLabelMakers() : makers(boost::make_shared<RecordingLabelMakers>()) { installLabelObjectMakers(makers); }
    ~ScopedLabelMakers() { installLabelObjectMakers({}); }
    RecordingLabelMakers* operator->() const { return makers.get(); }
    boost::shared_ptr<RecordingLabelMakers> makers;
};

// A text provider that draws nothing; it tells when it is destroyed.
class StubFontRenderNode : public CFontRenderNode
{
public:
    explicit StubFontRenderNode(int* destroyed = nullptr, SColorStream* colors = nullptr)
        : CFontRenderNode(colors), destroyed_(destroyed)
    {
    }
    ~StubFontRenderNode() override
    {
        if (destroyed_)
            ++*destroyed_;
    }
    CTextRenderNode* createTextRenderNode(const LabelTextRequest&) override { return new StubTextNode; }
    LabelMetrics measureLabel(const LabelTextRequest&, const ISceneViewPort&) override { return {}; }
    void releaseTextRenderNode(CTextRenderNode*) override {}
    tmmath::vector2r getLabelOffset(const ISceneViewPort&) override { return {0, 0}; }
    const SResolvedLabelMargins& getMargins() const override { return margins_; }
    float getScaleFactor() const override { return 1; }
    StubFontRenderNode* clone() const override { return nullptr; }
    void applyHint(int) override {}
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}
    // Dots for millimetres through the converter the owner set.
    float convert(float millimetres) const { return sizeConverter_(millimetres); }

private:
    int* destroyed_;
    SResolvedLabelMargins margins_;
};

// The placement tree of a labelling pass: keeps the sources in the order they came.
class RecordingPlacementTree : public labeling::IPlacementTree
{
public:
    void addSource(labeling::IObject* source) override { sources.push_back(source); }
    std::vector<labeling::IObject*> sources;
};

// A placement object that clears its source's link when released.
class RecordingPlacementObject : public labeling::IInternalData
{
public:
    RecordingPlacementObject(labeling::IObject* source, int* deleted) : source_(source), deleted_(deleted) {}
    void release() override { delete this; }
    ~RecordingPlacementObject() override
    {
        source_->setPlacementObject(nullptr);
        ++*deleted_;
    }

private:
    labeling::IObject* source_;
    int* deleted_;
};

// An icon material with fixed answers.
class FixedRasterMaterial : public CMaterialSceneNode, public IRasterMaterial
{
public:
    std::uint32_t typeCode() const override { return 0x30000805; }
    const SRasterMargins& getMargins() override { return margins; }
    ITexture2d* getTexture(int) override { return nullptr; }
    float getScaleFactor() override { return 1.0f; }
    void getRasterParams(SRasterParams& out, ISceneViewPort*, unsigned rasterIndex) override
    {
        out = params;
        askedIndex = rasterIndex;
    }

    SRasterParams params;
    SRasterMargins margins;
    unsigned askedIndex = 0;
};

// A labelling pass context over `scene`, with `tree`.
inline SRenderTreeContext labellingContext(LabelViewPort& scene, labeling::IPlacementTree* tree)
{
    SRenderTreeContext context;
    context.sceneContext = &scene;
    context.labelTree = tree;
    return context;
}

} // namespace labeltest
