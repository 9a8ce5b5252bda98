#pragma once

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class IScenePrimitiveEnumerator;
class SVertexStream;

// A scene node that carries geometry: the identity of the map object it shows, its bounding
// rectangle computed from its vertices, and its part in identification (a box test, then a
// circle on the map plane for 2-D geometry or the tap's cone for 3-D geometry). Until
// setIdentifier runs the node is not identifiable; its ids read 0. One thread at a time.
class IGraphicsSceneNode : public LocalBoundRectSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x110;

    std::uint32_t typeCode() const override { return type_code; }
    bool isIdentifiable() const override { return identified; }
    std::uint32_t getObjectId() const override { return objectId; }
    std::uint32_t getObjectSubId() const override { return objectSubId; }
    // Tests the node's own primitives against the current shape of its object type and reports
    // the best hit; false without a hit or when the current map has no shape for the type.
    bool identifySelf(IIdentifyProcessor& processor) override;
    // Sets the enumerator's stream to the nearest one, runs it over the own primitives, then
    // always over the children; the answer is the children's.
    bool enumeratePrimitives(IScenePrimitiveEnumerator* enumerator) override;
    // Nothing under a hidden node (0xf); else the own render nodes, then the children.
    void constructRenderTree(SRenderTreeContext& context) override;
    // The rectangle of the vertices the own primitives name, from the nearest stream; (0, 0, 0, 0)
    // without a stream.
    tmmath::rect2r computeLocalBoundRect() override;

    // Whether the nearest stream is 2-D; `fallback` when there is none.
    virtual bool is2D(bool fallback);
    // Hands every own primitive to the enumerator; false when it asked to stop.
    virtual bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) = 0;
    // The stream the node owns; none here.
    virtual SVertexStream* getVertexStream() { return nullptr; }
    // Adds the node's own render nodes in a render pass.
    virtual void constructOwnRenderNodes(SRenderTreeContext& context) = 0;

    IIdentifyProcessor::IdentifyiedObjectType getObjectType() const { return objectType; }
    // Gives the node the identity of the object it shows; a later call replaces it.
    void setIdentifier(std::uint32_t id, std::uint32_t subId, IIdentifyProcessor::IdentifyiedObjectType type)
    {
        objectId = id;
        objectSubId = subId;
        objectType = type;
        identified = true;
    }
    // The stream of the node itself or of its nearest graphics ancestor that owns one; null if
    // none does.
    SVertexStream* nearestVertexStream();

private:
    bool identified = false;
    std::uint32_t objectId = 0;
    std::uint32_t objectSubId = 0;
    IIdentifyProcessor::IdentifyiedObjectType objectType = IIdentifyProcessor::identified_geometry;
};

// Whether `node` passes for a graphics node (type code bits 0x110).
inline bool is_graphics_node(const ISceneNode* node)
{
    return node && ISceneNode::passesFor(node->typeCode(), IGraphicsSceneNode::type_code);
}

// Gives a graphics node the identity; other nodes are left alone. Always true, so that a subtree
// walk goes on.
inline bool set_identifier(ISceneNode* node, std::uint32_t objectId, std::uint32_t objectSubId,
                           IIdentifyProcessor::IdentifyiedObjectType type)
{
    if (is_graphics_node(node))
        static_cast<IGraphicsSceneNode*>(node)->setIdentifier(objectId, objectSubId, type);
    return true;
}

// The graphics node behind `node` when it carries an identity; null otherwise.
inline const IGraphicsSceneNode* identified_node(const ISceneNode* node)
{
    return is_graphics_node(node) && node->isIdentifiable() ? static_cast<const IGraphicsSceneNode*>(node) : nullptr;
}

} // namespace tmrender
} // namespace tme
