#pragma once

#include "engine/style/ItemResolution.h"
#include "engine/symbols/AttributesSet.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // Something a reader works out from this group alone, which every symbol that refers to the
    // group would repeat: made by `make` on first use and kept per `kind` (an address the reader
    // owns, telling its readings apart) and `names` (the attribute names it read with). When
    // `make` throws nothing is kept, and the next call throws alike.
    using Derived = boost::shared_ptr<const void>;
    template <class Make>
    Derived derived(const void* kind, const std::vector<std::string>& names, Make make) const
    {
        if (Derived known = findDerived(kind, names))
            return known;
        return keepDerived(kind, names, make());
    }

private:
    struct DerivedEntry
    {
        const void* kind;
        std::vector<std::string> names;
        Derived value;
    };
    Derived findDerived(const void* kind, const std::vector<std::string>& names) const;
    Derived keepDerived(const void* kind, const std::vector<std::string>& names, Derived value) const;

    boost::shared_ptr<const AttributeSetsTable> sets_;
    mutable std::mutex childrenLock_;
    mutable std::vector<std::pair<std::string, std::vector<MapSymbol::IO::ElementPtr>>> childrenByTag_;
    mutable std::vector<DerivedEntry> derived_;
};

// A hash of short names (FNV-1a), cheap next to comparing them.
struct NameHash
{
    std::size_t operator()(std::string_view name) const
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

// The constants of a table by name, found by hashing rather than by walking the table: every
// attribute that names a constant is looked up here. Shares the table. Immutable.
class ConstsIndex
{
public:
    explicit ConstsIndex(const boost::shared_ptr<const ConstsTable>& consts);
    // The value of the constant `name`; null when there is none.
    const std::string* find(std::string_view name) const;

private:
    boost::shared_ptr<const ConstsTable> consts_;
    std::unordered_map<std::string_view, const std::string*, NameHash> byName_;
};

// An element, and all its descendants, whose attribute values "@name" read as the value of
// the constant `name` when there is one (once, not again). Names and texts are never replaced.
// Shares the constants table.
class ConstsResolveStyleLibraryElement : public MapSymbol::IO::IStyleLibraryElement
{
public:
    ConstsResolveStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                     const boost::shared_ptr<const ConstsTable>& consts);
    ConstsResolveStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                     const boost::shared_ptr<const ConstsIndex>& consts);
    // As an AttributesDerivedStyleLibraryElement of `inner` and `attributes` resolved so, in one:
    // the element's own empty or absent attributes fall back to the set, its descendants' not.
    ConstsResolveStyleLibraryElement(const MapSymbol::IO::ElementPtr& inner,
                                     const boost::shared_ptr<AttributesSet>& attributes,
                                     const boost::shared_ptr<const ConstsIndex>& consts);

    std::string name() const override { return inner_->name(); }
    bool has_children() const override { return inner_->has_children(); }
    boost::shared_ptr<MapSymbol::IO::ElementCursor> children() const override;
    std::string text() const override { return inner_->text(); }
    std::string attribute(const std::string& name) const override;

private:
    MapSymbol::IO::ElementPtr inner_;
    boost::shared_ptr<AttributesSet> attributes_; // none: no fallback
    boost::shared_ptr<const ConstsIndex> consts_;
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
