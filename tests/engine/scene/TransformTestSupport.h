#pragma once

#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/IMaterialRenderNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace transform_test {

using namespace tme::tmrender;
using Area = ISceneViewPort::Trapezium;

inline Area areaOf(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y1}, {x1, y1}, {x0, y0}, {x1, y0});
}

// A scene whose viewport has fixed areas and scales, seen from high above everything.
struct FixedScene : ISceneContext, CSceneViewPort
{
    FixedScene() : CSceneViewPort(655360.0f, 96.0f)
    {
        visibleArea = areaOf(-10, -20, 30, 40);
        loadingArea = areaOf(-10, -60, 30, 40);
        viewClearance = tmmath::hardfloat::real32_t::Max;
    }
    ISceneViewPort* getViewPort() const override { return const_cast<FixedScene*>(this); }
    float getScale() const override { return globalScale; }
    float getScaleAt(const tmmath::vector3r& p) const override
    {
        scaleQueries.push_back(p);
        return localScale;
    }

    float globalScale = 1.0f;
    float localScale = 1.0f;
    mutable std::vector<tmmath::vector3r> scaleQueries;
};

// A material that keeps what is appended to it, one count on each, across passes.
struct RecordingMaterial : IMaterialRenderNode
{
    ~RecordingMaterial() override
    {
        for (ISpecialRenderNode* node : appended)
            dropRenderNodeCount(node);
    }
    RecordingMaterial* clone() const override { return new RecordingMaterial; }
    std::int32_t getLineWidth() const override { return 1; }
    void setLineWidth(std::int32_t) override {}
    void appendSpecialNode(ISpecialRenderNode* node) override
    {
        ++node->refCount;
        node->hidden = 0;
        appended.push_back(node);
    }
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}

    std::vector<ISpecialRenderNode*> appended;
};

// What the passes show a node below a transform.
struct SeenContext
{
    tmmath::matrix4r transform;
    float visibleRect[4];
    CVertexRenderNodeList* vertexList;
    CSpecialRenderNodeList* renderList;
};

// A leaf that records the contexts and identify requests that reach it.
struct RecordingLeaf : ISceneNode
{
    void constructRenderTree(SRenderTreeContext& context) override { rendered.push_back(seen(context)); }
    void collectLabels(SRenderTreeContext& context) override { labelled.push_back(seen(context)); }
    bool hitTest(IIdentifyProcessor& processor) override
    {
        models.push_back(processor.modelMatrix());
        inverses.push_back(processor.inverseModelMatrix());
        shapes.push_back(processor.currentShapes());
        return answer;
    }

    static SeenContext seen(const SRenderTreeContext& c)
    {
        return {c.transform, {c.visibleRect[0], c.visibleRect[1], c.visibleRect[2], c.visibleRect[3]}, c.vertexList,
                c.renderList};
    }

    std::vector<SeenContext> rendered, labelled;
    std::vector<tmmath::matrix4r> models, inverses;
    std::vector<IIdentifyProcessor::ShapeMap> shapes;
    bool answer = false;
};

// An identify request with one default shape looking down at the origin from (0, 0, 10).
struct TapProcessor : IIdentifyProcessor
{
    TapProcessor() { defaults[identified_geometry] = SIdentifyShape{{0, 0, 10}, {0, 0, -1}, 0.9f}; }
    bool add_hit(std::uint32_t, std::uint32_t, IdentifyiedObjectType, const tmmath::vector3r&, float,
                      float) override
    {
        return false;
    }
    tmmath::vector2i screen_point() const override { return {0, 0}; }
    float screen_radius(int) const override { return 0.0f; }
    const ShapeMap& regions() const override { return defaults; }
    float currentScale() const override { return 1.0f; }

    ShapeMap defaults;
};

inline tmmath::matrix4r scaling(float sx, float sy, float sz)
{
    tmmath::matrix4r m = tmmath::IdentityMatrix;
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    return m;
}

inline tmmath::matrix4r translation(float x, float y, float z)
{
    tmmath::matrix4r m = tmmath::IdentityMatrix;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline void expectMatrixNear(const tmmath::matrix4r& expected, const tmmath::matrix4r& actual, float tolerance = 1e-4f)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(expected[k], actual[k], tolerance) << "element " << k;
}

inline void expectRect(const tmmath::rect2r& expected, const float* actual)
{
    EXPECT_NEAR(expected.minX, actual[0], 1e-4f);
    EXPECT_NEAR(expected.minY, actual[1], 1e-4f);
    EXPECT_NEAR(expected.maxX, actual[2], 1e-4f);
    EXPECT_NEAR(expected.maxY, actual[3], 1e-4f);
}

} // namespace transform_test
