#pragma once

#include "engine/style/ItemResolution.h"
#include "engine/style/StyleLibraryElements.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace tme {

extern const std::string attributes_set_item_name; // "attributes_set"
extern const std::string attributes_ref_attr;      // "attributes_ref"

// One attribute set: its element and the parent set it inherits from (empty for none). The
// chain is finite: parents are resolved by name before the set exists. Immutable.
class AttributesSet
{
public:
    AttributesSet(const boost::shared_ptr<AttributesSet>& parent, const MapSymbol::IO::ElementPtr& element)
        : parent_(parent), element_(element)
    {
    }
    // The element's non-empty value, else the parent's, else empty.
    std::string attribute(const std::string& name) const
    {
        for (const AttributesSet* set = this; set != nullptr; set = set->parent_.get()) {
            std::string value = set->element_->attribute(name);
            if (!value.empty())
                return value;
        }
        return std::string();
    }

private:
    boost::shared_ptr<AttributesSet> parent_;
    MapSymbol::IO::ElementPtr element_;
};

// Builds "attributes_set" items; the parent comes from the resolver.
struct AttributesSetFactory
{
    bool is_supported(const std::string& tag) const { return tag == attributes_set_item_name; }
    boost::shared_ptr<AttributesSet> create(
        const MapSymbol::IO::ElementPtr& element,
        MapSymbol::IReferenceResolver<boost::shared_ptr<AttributesSet>>& resolver) const
    {
        const std::string parent = element->attribute(attributes_ref_attr);
        return boost::make_shared<AttributesSet>(parent.empty() ? nullptr : resolver.resolve(parent), element);
    }
};

} // namespace tme
