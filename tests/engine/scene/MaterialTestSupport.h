#pragma once

#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <string>

namespace materialtest {

using namespace tme::tmrender;

// A scene whose viewport has a fixed dot density, view scale and units.
class FixedViewPort : public ISceneContext, public CSceneViewPort
{
public:
    FixedViewPort() : CSceneViewPort(1000.0f, 96.0f) {}
    ISceneViewPort* getViewPort() const override { return const_cast<FixedViewPort*>(this); }
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& getVisibleArea() const override { return area; }
    float millimetresToScreen(float v) const override { return v * dotsPerMillimetre; }
    float screenToMetres(float v) const override { return v / (dotsPerMillimetre * 1000.0f); }
    float metresToSpace(float v) const override { return v * spaceUnitsPerMetre; }
    float getScale() const override { return scale; }

    float dotsPerMillimetre = 96.0f / 25.4f;
    float spaceUnitsPerMetre = 1.0f;
    float scale = 1.0f;
    tmmath::trapezium<tmmath::hardfloat::real32_t> area{};
};

// A geometry node that hands one vertex render node to the list the context offers it
// (vertexList, or rasterList when `icon`), and reports its passes.
class GeometryNode : public ISceneNode
{
public:
    GeometryNode(std::string name, std::string* log, bool icon = false) : name_(std::move(name)), log_(log), icon_(icon)
    {
    }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        *log_ += "build " + name_ + " ";
        CVertexRenderNodeList* list = icon_ ? context.rasterList : context.vertexList;
        if (list)
            list->pushBack(new CVertexRenderNode);
        seen = context.currentMaterial;
    }
    void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker) override
    {
        *log_ += "link " + name_ + " ";
        linker->addVertexStream(nullptr);
    }
    const void* seen = nullptr;

private:
    std::string name_;
    std::string* log_;
    bool icon_;
};

// A linker that reports its calls and builds one vertex render node when it has content.
class ReportingLinker : public ISceneLinker
{
public:
    explicit ReportingLinker(std::string* log) : log_(log) {}
    void addVertexStream(SVertexStream*) override
    {
        *log_ += "stream ";
        content = true;
    }
    void addPrimitive(CPrimitiveRenderNode*) override {}
    void buildRenderNodes(SRenderTreeContext& context) override
    {
        *log_ += "merge ";
        if (context.vertexList)
            context.vertexList->pushBack(new CVertexRenderNode);
        if (context.rasterList)
            context.rasterList->pushBack(new CVertexRenderNode);
    }
    void refreshData() override { *log_ += "refresh "; }
    void reset() override
    {
        *log_ += "reset ";
        content = false;
    }
    bool hasContent() const override { return content; }
    bool isVisible(const float*) const override { return visible; }

    bool content = false;
    bool visible = true;

private:
    std::string* log_;
};

// The number of nodes in a render-node list.
template <typename List>
int listLength(const List& list)
{
    int n = 0;
    list.forEach([&n](const auto&) { ++n; });
    return n;
}

} // namespace materialtest
