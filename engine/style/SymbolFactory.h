#pragma once

#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace tme {

// Builds the symbol of one "symbols" element: the element is decorated with its attribute set
// (when the set exists) and with constant resolution, then given to the class of its kind with
// the tables that kind refers to. Holds its own copies of the tables. Immutable.
class SymbolFactory
{
public:
    SymbolFactory(tmrender::ICoordSystem* coordSystem, const AttributeSetsTable& attributeSets,
                  const DynamicsTable& animations, const DynamicsTable& labelings, const ConstsTable& constants,
                  const RastersTable& rasters, const TexturesTable& textures, const FontsTable& fonts,
                  tmrender::DeviceType device);
    // The attribute sets are indexed by views of the factory's own names.
    SymbolFactory(const SymbolFactory&) = delete;
    SymbolFactory& operator=(const SymbolFactory&) = delete;

    // True for exactly the 28 kind names.
    bool is_supported(const std::string& tag) const;
    // Never empty; std::runtime_error "Tried to construct unknown item type on the factory" for
    // another tag; the kind's own failures pass through.
    SymbolPtr create(const MapSymbol::IO::ElementPtr& element, SymbolResolver& resolver) const;

private:
    AttributeSetsTable attribute_sets_;
    // Every symbol with an "attributes_ref" looks its set up here.
    std::unordered_map<std::string_view, const AttributeSetsTable::mapped_type*, NameHash> sets_by_name_;
    DynamicsTable animations_;
    DynamicsTable labelings_;
    boost::shared_ptr<const ConstsIndex> constants_;
    RastersTable rasters_;
    TexturesTable textures_;
    FontsTable fonts_;
    tmrender::ICoordSystem* coord_system_;
    tmrender::DeviceType device_type_;
};

} // namespace tme
