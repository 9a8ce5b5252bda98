#include "engine/construction/SublayerSceneUtilities.h"

#include "engine/scene/IGraphicsSceneNode.h"

namespace tme {
namespace tmrender {

namespace {
constexpr std::uint32_t geometry_hidden_bit = 0x1;
constexpr std::uint32_t identify_exempt_bit = 0x4;
constexpr std::uint32_t not_identifiable_bit = 0x10;

bool carriesIdIn(const ISceneNode* node, const ObjectIdSet& ids)
{
    const IGraphicsSceneNode* identified = identified_node(node);
    return identified && ids.count(identified->getObjectId()) != 0;
}
} // namespace

bool setAllowIdentifyFlag(ISceneNode* node, const ObjectIdSet& ids, bool allow)
{
    if ((node->flags & identify_exempt_bit) == 0 && carriesIdIn(node, ids)) {
        if (allow)
            node->flags &= ~not_identifiable_bit;
        else
            node->flags |= not_identifiable_bit;
    }
    return true;
}

bool setOverrideGeometryVisibleFlag(ISceneNode* node, const ObjectIdSet& ids, bool hidden)
{
    if (carriesIdIn(node, ids) && ((node->flags & geometry_hidden_bit) != 0) != hidden) {
        node->markChangedUpwards();
        if (hidden)
            node->flags |= geometry_hidden_bit;
        else
            node->flags &= ~geometry_hidden_bit;
    }
    return true;
}

} // namespace tmrender
} // namespace tme
