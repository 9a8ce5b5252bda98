#include "engine/style/StyleElementDecorators.h"

#include <boost/make_shared.hpp>

namespace tme {

const std::string attributes_set_item_name = "attributes_set";
const std::string attributes_ref_attr = "attributes_ref";
const std::string ConstsFactory::tag_ = "const";

using MapSymbol::IO::ElementCursor;
using MapSymbol::IO::ElementPtr;

namespace {

const char kConstantMarker = '@';

class DeepDerivedElementCursor : public ElementCursor
{
public:
    DeepDerivedElementCursor(const boost::shared_ptr<ElementCursor>& inner,
                             const boost::shared_ptr<const AttributeSetsTable>& sets)
        : inner_(inner), sets_(sets)
    {
    }

    bool is_valid() const override { return inner_->is_valid(); }
    const ElementPtr& current() override
    {
        current_ = inner_->current();
        if (!current_)
            return current_;
        const std::string reference = current_->attribute(attributes_ref_attr);
        if (reference.empty())
            return current_;
        const auto found = sets_->find(reference);
        current_ = boost::make_shared<AttributesDeepDerivedStyleLibraryElement>(
            current_, found == sets_->end() ? nullptr : found->second, sets_);
        return current_;
    }
    bool next() override { return inner_->next(); }
    boost::shared_ptr<ElementCursor> clone() const override
    {
        return boost::make_shared<DeepDerivedElementCursor>(inner_->clone(), sets_);
    }
    bool equals(const ElementCursor* other) const override
    {
        const auto* same = dynamic_cast<const DeepDerivedElementCursor*>(other);
        return same != nullptr && inner_->equals(same->inner_.get());
    }

private:
    boost::shared_ptr<ElementCursor> inner_;
    ElementPtr current_;
    boost::shared_ptr<const AttributeSetsTable> sets_;
};

class ConstsResolvedElementCursor : public ElementCursor
{
public:
    ConstsResolvedElementCursor(const boost::shared_ptr<ElementCursor>& inner,
                                const boost::shared_ptr<const ConstsIndex>& consts)
        : inner_(inner), consts_(consts)
    {
    }

    bool is_valid() const override { return inner_->is_valid(); }
    const ElementPtr& current() override
    {
        const ElementPtr& plain = inner_->current();
        current_ = plain ? boost::make_shared<ConstsResolveStyleLibraryElement>(plain, consts_) : ElementPtr();
        return current_;
    }
    bool next() override { return inner_->next(); }
    boost::shared_ptr<ElementCursor> clone() const override
    {
        return boost::make_shared<ConstsResolvedElementCursor>(inner_->clone(), consts_);
    }
    bool equals(const ElementCursor* other) const override
    {
        const auto* same = dynamic_cast<const ConstsResolvedElementCursor*>(other);
        return same != nullptr && inner_->equals(same->inner_.get());
    }

private:
    boost::shared_ptr<ElementCursor> inner_;
    ElementPtr current_;
    boost::shared_ptr<const ConstsIndex> consts_;
};

} // namespace

AttributesDerivedStyleLibraryElement::AttributesDerivedStyleLibraryElement(
    const ElementPtr& inner, const boost::shared_ptr<AttributesSet>& attributes)
    : inner_(inner), attributes_(attributes)
{
}

std::string AttributesDerivedStyleLibraryElement::attribute(const std::string& name) const
{
    std::string value = inner_->attribute(name);
    if (!value.empty() || !attributes_)
        return value;
    return attributes_->attribute(name);
}

AttributesDeepDerivedStyleLibraryElement::AttributesDeepDerivedStyleLibraryElement(
    const ElementPtr& inner, const boost::shared_ptr<AttributesSet>& attributes,
    const boost::shared_ptr<const AttributeSetsTable>& sets)
    : AttributesDerivedStyleLibraryElement(inner, attributes), sets_(sets)
{
}

boost::shared_ptr<ElementCursor> AttributesDeepDerivedStyleLibraryElement::children() const
{
    return boost::make_shared<DeepDerivedElementCursor>(inner_->children(), sets_);
}

std::vector<ElementPtr> AttributesDeepDerivedStyleLibraryElement::childrenNamed(const std::string& tag) const
{
    const std::lock_guard<std::mutex> hold(childrenLock_);
    for (const auto& known : childrenByTag_)
        if (known.first == tag)
            return known.second;
    std::vector<ElementPtr> named;
    for (const auto cursor = children(); cursor && cursor->is_valid(); cursor->next()) {
        const ElementPtr& child = cursor->current();
        if (child && child->name() == tag)
            named.push_back(child);
    }
    childrenByTag_.emplace_back(tag, named);
    return named;
}

AttributesDeepDerivedStyleLibraryElement::Derived AttributesDeepDerivedStyleLibraryElement::findDerived(
    const void* kind, const std::vector<std::string>& names) const
{
    const std::lock_guard<std::mutex> hold(childrenLock_);
    for (const DerivedEntry& known : derived_)
        if (known.kind == kind && known.names == names)
            return known.value;
    return nullptr;
}

AttributesDeepDerivedStyleLibraryElement::Derived AttributesDeepDerivedStyleLibraryElement::keepDerived(
    const void* kind, const std::vector<std::string>& names, Derived value) const
{
    const std::lock_guard<std::mutex> hold(childrenLock_);
    // Another thread may have made it meanwhile: every caller then shares the first one kept.
    for (const DerivedEntry& known : derived_)
        if (known.kind == kind && known.names == names)
            return known.value;
    derived_.push_back({kind, names, value});
    return value;
}

ConstsIndex::ConstsIndex(const boost::shared_ptr<const ConstsTable>& consts) : consts_(consts)
{
    byName_.reserve(consts_->size());
    for (const auto& entry : *consts_)
        byName_.emplace(entry.first, &entry.second.value);
}

const std::string* ConstsIndex::find(std::string_view name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

ConstsResolveStyleLibraryElement::ConstsResolveStyleLibraryElement(const ElementPtr& inner,
                                                                   const boost::shared_ptr<const ConstsTable>& consts)
    : ConstsResolveStyleLibraryElement(inner, boost::make_shared<const ConstsIndex>(consts))
{
}

ConstsResolveStyleLibraryElement::ConstsResolveStyleLibraryElement(const ElementPtr& inner,
                                                                   const boost::shared_ptr<const ConstsIndex>& consts)
    : inner_(inner), consts_(consts)
{
}

ConstsResolveStyleLibraryElement::ConstsResolveStyleLibraryElement(const ElementPtr& inner,
                                                                   const boost::shared_ptr<AttributesSet>& attributes,
                                                                   const boost::shared_ptr<const ConstsIndex>& consts)
    : inner_(inner), attributes_(attributes), consts_(consts)
{
}

boost::shared_ptr<ElementCursor> ConstsResolveStyleLibraryElement::children() const
{
    return boost::make_shared<ConstsResolvedElementCursor>(inner_->children(), consts_);
}

std::string ConstsResolveStyleLibraryElement::attribute(const std::string& name) const
{
    std::string value = inner_->attribute(name);
    if (value.empty() && attributes_)
        value = attributes_->attribute(name);
    if (value.empty() || value[0] != kConstantMarker)
        return value;
    const std::string* constant = consts_->find(std::string_view(value).substr(1));
    if (constant == nullptr)
        return value;
    return *constant;
}

boost::shared_ptr<AttributesDeepDerivedStyleLibraryElement> DeepDerivedElementsFactory::create(
    const ElementPtr& element) const
{
    return boost::make_shared<AttributesDeepDerivedStyleLibraryElement>(element, nullptr, sets_);
}

} // namespace tme
