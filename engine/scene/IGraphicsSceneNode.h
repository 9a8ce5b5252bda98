#pragma once

#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// A scene node that draws geometry of identified map objects and may carry the identifier of
// the object it draws: the object id and the id of the sublayer that made the node.
class IGraphicsSceneNode : public ISceneNode
{
public:
    void setIdentifier(std::uint32_t objectId, std::uint32_t sublayer, IIdentifyProcessor::IdentifyiedObjectType type)
    {
        objectId_ = objectId;
        sublayer_ = sublayer;
        type_ = type;
        identifiable_ = true;
    }
    bool isIdentifiable() const { return identifiable_; }
    std::uint32_t identifiedObjectId() const { return objectId_; }
    std::uint32_t identifiedSublayer() const { return sublayer_; }
    IIdentifyProcessor::IdentifyiedObjectType identifiedObjectType() const { return type_; }

private:
    bool identifiable_ = false;
    std::uint32_t objectId_ = 0;
    std::uint32_t sublayer_ = 0;
    IIdentifyProcessor::IdentifyiedObjectType type_ = IIdentifyProcessor::identified_geometry;
};

// The graphics node behind `node` when it carries an identifier; null otherwise.
inline const IGraphicsSceneNode* identified_node(const ISceneNode* node)
{
    const auto* graphics = dynamic_cast<const IGraphicsSceneNode*>(node);
    return graphics && graphics->isIdentifiable() ? graphics : nullptr;
}

// Stores the identifier on a graphics node; other nodes are left alone. Always true, so that a
// subtree walk goes on.
inline bool set_identifier(ISceneNode* node, std::uint32_t objectId, std::uint32_t sublayer, IIdentifyProcessor::IdentifyiedObjectType type)
{
    if (auto* graphics = dynamic_cast<IGraphicsSceneNode*>(node))
        graphics->setIdentifier(objectId, sublayer, type);
    return true;
}

} // namespace tmrender
} // namespace tme
