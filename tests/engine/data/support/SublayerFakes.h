#pragma once

#include "LoadingFakes.h"

#include "engine/data/ObjectModelTable.h"
#include "engine/data/StaticSublayer.h"
#include "engine/data/StaticSublayerImpl.h"
#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CVertexSceneNode.h"

#include <map>
#include <vector>

namespace sublayer_test {

using namespace tme::tmrender;

inline ViewTrapezium box(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1});
}

// A viewport whose visible area and scale the test sets.
struct FixedViewPort : CSceneViewPort
{
    FixedViewPort() : CSceneViewPort(655360.0f, 96.0f) {}
    void setView(const ViewTrapezium& frame, float viewScale)
    {
        area = frame;
        fixedScale = viewScale;
    }
    const Trapezium& getVisibleArea() const override { return area; }
    Trapezium getVisibleAreaInCentimetres() const override { return area; }
    float getScale() const override { return fixedScale; }

    ViewTrapezium area{};
    float fixedScale = 0.0f;
};

// A drawn node of one map object.
inline SceneNodePtr objectNode(std::uint32_t objectId, std::uint32_t sublayer = 0)
{
    auto* node = new CVertexSceneNode;
    node->setIdentifier(objectId, sublayer, IIdentifyProcessor::identified_geometry);
    return SceneNodePtr(node);
}

// A leaf's geometry: draws one object; counts the nodes built from it. `node` is the prebuilt
// node that a reusing sublayer takes.
struct ObjectGeometry : ISceneConstruction
{
    explicit ObjectGeometry(std::uint32_t id) : objectId(id) { node = objectNode(id); }
    SceneNodePtr constructSceneNode() override
    {
        ++built;
        return objectNode(objectId);
    }
    std::uint32_t objectId;
    int built = 0;
};

// Building models by layer index: every listed object gets a plain graphics node.
struct FakeModelTable : ObjectModelTable
{
    std::map<std::uint32_t, std::vector<std::uint32_t>> objects;
    std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& objectsOfLayer(std::uint32_t layer) const override
    {
        const auto found = objects.find(layer);
        return found == objects.end() ? none : found->second;
    }
    SceneNodePtr modelNode(std::uint32_t, std::uint32_t) const override { return SceneNodePtr(new CVertexSceneNode); }
};

inline DrawingVersion version(const std::wstring& phase, float minScale, float maxScale = 0)
{
    DrawingVersion v;
    v.max_visible_scale = maxScale;
    v.lods.push_back({phase, L"style", minScale, false});
    return v;
}

// Whether `node` hangs somewhere below `ancestor`.
inline bool hangsUnder(const ISceneNode* node, const ISceneNode* ancestor)
{
    for (const ISceneNode* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (p == ancestor)
            return true;
    return false;
}

// A static sublayer over a tree of leaves that each draw the object of their index + 1,
// with a drawing version in phase "roads" and a selection version in phase "selected".
struct SublayerFixture
{
    explicit SublayerFixture(const std::vector<tmmath::rect2i>& leafRects) : tree(leafRects)
    {
        source = boost::make_shared<SublayerSharedRTreeWithOrdinals>(SublayerId(1, 0), tree.root);
        inputs.name = L"streets";
        inputs.objectFilter = IdRangeTree(1, 100);
        inputs.geometrySource = source;
        inputs.visibility = [this](float) { return visible; };
        DrawingVersionGroup::Entry entry;
        entry.drawing_version = version(L"roads", 0);
        entry.selection_drawing_version = version(L"selected", 0);
        inputs.drawingVersions.entries[screen] = entry;
        for (std::size_t i = 0; i < leafRects.size(); ++i)
            geometries.push_back(boost::make_shared<ObjectGeometry>(static_cast<std::uint32_t>(i + 1)));
    }

    void make() { sublayer.reset(new Sublayer(inputs)); }
    void load(std::size_t leaf) { set_leaf_loaded(tree.leaves[leaf], true, geometries[leaf]); }
    void view(const ViewTrapezium& frame, float scale)
    {
        viewport.setView(frame, scale);
        sublayer->setViewport(&viewport);
    }
    // The scene node of a leaf; null when the sublayer holds none.
    ISceneNode* nodeOf(std::size_t leaf) const
    {
        const auto& nodes = sublayer->impl().loadedNodes();
        const auto found = nodes.find(tree.leaves[leaf]);
        return found == nodes.end() ? nullptr : found->second.get();
    }
    bool hasEntry(std::size_t leaf) const { return sublayer->impl().loadedNodes().count(tree.leaves[leaf]) != 0; }
    bool drawn(std::size_t leaf) const { return hangsUnder(nodeOf(leaf), sublayer->nodeForPhase(L"roads")); }

    loading_test::TreeFixture tree;
    boost::shared_ptr<ISublayerGeometrySource> source;
    std::vector<boost::shared_ptr<ObjectGeometry>> geometries;
    Sublayer::Inputs inputs;
    std::uint32_t visible = 1;
    FixedViewPort viewport;
    std::unique_ptr<Sublayer> sublayer;
};

} // namespace sublayer_test
