#pragma once

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
namespace collada {

class CColladaRoot;

// What one load shares among its elements: the nesting depth of the element being read, the
// scratch array the index lists are read through, and how many more model nodes the evaluation
// may create. Each load has its own, so loads on different threads do not meet.
struct SColladaReadState
{
    // Index values one list may hold.
    static const std::uint32_t kMaxListValues = 65536;
    // Model nodes one document may create (references to library nodes can multiply them).
    static const std::uint32_t kNodeBudget = 100000;

    std::uint32_t depth = 0;
    std::vector<std::int32_t> indexScratch;
    std::uint32_t nodesLeft = kNodeBudget;
};

// The state of the load the tree of `root` belongs to.
SColladaReadState& readState(CColladaRoot* root);

} // namespace collada
} // namespace tmrender
} // namespace tme
