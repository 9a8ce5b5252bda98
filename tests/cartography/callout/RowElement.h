#pragma once

// A map element on layer 40 whose objects stand in a row, each with its map object key; kept
// apart from the map widget's types (see OwnerElement).

#include "carto/layers/Selection.h"
#include "system/objects/IActiveObject.h"
#include "system/registry/ComponentRegistry.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <utility>
#include <vector>

namespace CalloutTest {

struct Row
{
    std::vector<System::IActiveObjectPtr> objects;
    std::map<const System::IActiveObject*, Carto::ComplexId> keys;
    // The keys asked for with their request kinds.
    std::vector<std::pair<Carto::ComplexId, int>> asked;
};

// Registers the element over `row` (which outlives it) until the holder goes. The map point of
// key (l, k) is (100 k, 500, 0).
boost::shared_ptr<System::ComponentHolder> RegisterRowElement(Row& row);

} // namespace CalloutTest
