#pragma once

#include "engine/scene/ISceneNode.h"

#include <cstdint>
#include <unordered_set>

namespace tme {
namespace tmrender {

using ObjectIdSet = std::unordered_set<std::uint32_t>;

// Subtree visitors over identified nodes; both answer true so that a walk enters every child.
// An identified node (bit 0x4 clear) whose object id is in `ids` gets its not-identifiable bit
// 0x10 cleared when `allow` is true and set when false; the changed bit is left alone.
bool setAllowIdentifyFlag(ISceneNode* node, const ObjectIdSet& ids, bool allow);
// An identified node whose object id is in `ids` and whose geometry override bit 0x1 differs from
// `hidden` gets it set to `hidden`, and it and its ancestors the changed bit.
bool setOverrideGeometryVisibleFlag(ISceneNode* node, const ObjectIdSet& ids, bool hidden);

} // namespace tmrender
} // namespace tme
