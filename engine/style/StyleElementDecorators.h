#pragma once

#include "engine/style/ItemResolution.h"
#include "engine/symbols/AttributesSet.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tme {

using AttributeSetsTable = std::map<std::string, boost::shared_ptr<AttributesSet>>;
using ConstsTable = std::map<std::string, ConstItem>;

// An element whose empty or absent attributes fall back to an attribute set (none: no
// fallback). Children are the inner element's, undecorated.
class AttributesDerivedStyleLibraryElement : public MapSymbol::IO::IStyleLibraryElement
{
public:
    AttributesDerivedStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                         const boost::shared_ptr<AttributesSet>& attributes);

    std::string name() const override { return inner_->name(); }
    bool has_children() const override { return inner_->has_children(); }
    boost::shared_ptr<MapSymbol::IO::ElementCursor> children() const override { return inner_->children(); }
    std::string text() const override { return inner_->text(); }
    std::string attribute(const std::string& name) const override;

protected:
    MapSymbol::IO::ElementPtr inner_;
    boost::shared_ptr<AttributesSet> attributes_;
};

// As above, and every descendant that carries "attributes_ref" inherits from the set of that
// name in `sets` (from nothing when there is none), to any depth. Shares the sets table, so
// it stays valid however long the element lives.
class AttributesDeepDerivedStyleLibraryElement : public AttributesDerivedStyleLibraryElement, boost::noncopyable
{
public:
    AttributesDeepDerivedStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                             const boost::shared_ptr<AttributesSet>& attributes,
                                             const boost::shared_ptr<const AttributeSetsTable>& sets);

    boost::shared_ptr<MapSymbol::IO::ElementCursor> children() const override;
    // The children named `tag`, in order. Worked out once per tag and kept: every symbol that
    // refers to a group by name reads its children.
    std::vector<MapSymbol::IO::ElementPtr> childrenNamed(const std::string& tag) const;

private:
    boost::shared_ptr<const AttributeSetsTable> sets_;
    mutable std::mutex childrenLock_;
    mutable std::vector<std::pair<std::string, std::vector<MapSymbol::IO::ElementPtr>>> childrenByTag_;
};

// An element, and all its descendants, whose attribute values "@name" read as the value of
// the constant `name` when there is one (once, not again). Names and texts are never replaced.
// Shares the constants table.
class ConstsResolveStyleLibraryElement : public MapSymbol::IO::IStyleLibraryElement
{
public:
    ConstsResolveStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                     const boost::shared_ptr<const ConstsTable>& consts);

    std::string name() const override { return inner_->name(); }
    bool has_children() const override { return inner_->has_children(); }
    boost::shared_ptr<MapSymbol::IO::ElementCursor> children() const override;
    std::string text() const override { return inner_->text(); }
    std::string attribute(const std::string& name) const override;

private:
    MapSymbol::IO::ElementPtr inner_;
    boost::shared_ptr<const ConstsTable> consts_;
};

// Makes the "animations" or "labeling" items: deep-derived elements without a set of their own.
class DeepDerivedElementsFactory
{
public:
    DeepDerivedElementsFactory(const std::string& tag, const boost::shared_ptr<const AttributeSetsTable>& sets)
        : tag_(tag), sets_(sets)
    {
    }
    bool is_supported(const std::string& tag) const { return tag == tag_; }
    boost::shared_ptr<AttributesDeepDerivedStyleLibraryElement> create(const MapSymbol::IO::ElementPtr& element) const;

private:
    std::string tag_;
    boost::shared_ptr<const AttributeSetsTable> sets_;
};

} // namespace tme
