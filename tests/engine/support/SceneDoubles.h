#pragma once

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/ISurfacePresenter.h"
#include "engine/scene/SColorStream.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace scenetest {

using namespace tme::tmrender;

// A scene context with a fixed viewport (may be null).
class FixedSceneContext : public ISceneContext
{
public:
    explicit FixedSceneContext(ISceneViewPort* viewport = nullptr) : viewport_(viewport) {}
    ISceneViewPort* getViewPort() const override { return viewport_; }

private:
    ISceneViewPort* viewport_;
};

// A presenter that records what it was asked to show.
class RecordingPresenter : public ISurfacePresenter
{
public:
    void present(ISurface* surface, const tmmath::rect2i& area, int flags) override
    {
        shown.push_back({surface, area, flags});
    }
    struct Shown
    {
        ISurface* surface;
        tmmath::rect2i area;
        int flags;
    };
    std::vector<Shown> shown;
};

// A special render node that records its calls into a shared log under its name and, in
// software, hands its vertex render nodes to the context.
class RecordingSpecialNode : public ISpecialRenderNode, public CVertexRenderNodeList
{
public:
    RecordingSpecialNode(std::vector<std::string>& log, std::string name, bool* deleted = nullptr)
        : log_(log), name_(std::move(name)), deleted_(deleted)
    {
    }
    ~RecordingSpecialNode() override
    {
        log_.push_back(name_ + ".destroyed");
        if (deleted_)
            *deleted_ = true;
    }
    void clear() override
    {
        log_.push_back(name_ + ".clear");
        CVertexRenderNodeList::clear();
    }
    void draw(IRender* render) override
    {
        log_.push_back(name_ + ".draw");
        for (CVertexRenderNode* node = head; node; node = static_cast<CVertexRenderNode*>(node->next))
            if (!node->hidden)
                node->render(*render);
    }
    void drawSoftware(CBRRenderContext& target) override
    {
        log_.push_back(name_ + ".drawSoftware");
        if (colours)
            target.pixelShader->setColorStream(colours.get());
        for (CVertexRenderNode* node = head; node; node = static_cast<CVertexRenderNode*>(node->next))
            if (!node->hidden)
                node->renderSoftware(&target);
    }

    // The colours its software draw hands to the pixel stage; none when null.
    boost::intrusive_ptr<SColorStream> colours;

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool* deleted_;
};

} // namespace scenetest
