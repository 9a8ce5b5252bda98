#pragma once

#include "engine/style/StyleLibraryElements.h"
#include "engine/style/StyleTables.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SymbolTest {

// A style element built in code: tag, attributes, children in order, text.
class FakeStyleElement : public MapSymbol::IO::IStyleLibraryElement
{
public:
    explicit FakeStyleElement(std::string tag, std::map<std::string, std::string> attributes = {})
        : tag_(std::move(tag)), attributes_(std::move(attributes))
    {
    }

    FakeStyleElement& set(const std::string& name, const std::string& value)
    {
        attributes_[name] = value;
        return *this;
    }
    FakeStyleElement& add(const MapSymbol::IO::ElementPtr& child)
    {
        children_.push_back(child);
        return *this;
    }
    FakeStyleElement& setText(const std::string& text)
    {
        text_ = text;
        return *this;
    }

    std::string name() const override { return tag_; }
    bool has_children() const override { return !children_.empty(); }
    boost::shared_ptr<MapSymbol::IO::ElementCursor> children() const override
    {
        return boost::make_shared<Cursor>(children_, 0);
    }
    std::string text() const override { return text_; }
    std::string attribute(const std::string& name) const override
    {
        const auto found = attributes_.find(name);
        return found == attributes_.end() ? std::string() : found->second;
    }

private:
    class Cursor : public MapSymbol::IO::ElementCursor
    {
    public:
        Cursor(std::vector<MapSymbol::IO::ElementPtr> items, std::size_t at) : items_(std::move(items)), at_(at) {}
        bool is_valid() const override { return at_ < items_.size(); }
        const MapSymbol::IO::ElementPtr& current() override { return items_.at(at_); }
        bool next() override { return ++at_ < items_.size(); }
        boost::shared_ptr<MapSymbol::IO::ElementCursor> clone() const override
        {
            return boost::make_shared<Cursor>(items_, at_);
        }
        bool equals(const MapSymbol::IO::ElementCursor* other) const override
        {
            const auto* cursor = dynamic_cast<const Cursor*>(other);
            return cursor && cursor->items_ == items_ && cursor->at_ == at_;
        }

    private:
        std::vector<MapSymbol::IO::ElementPtr> items_;
        std::size_t at_;
    };

    std::string tag_;
    std::map<std::string, std::string> attributes_;
    std::vector<MapSymbol::IO::ElementPtr> children_;
    std::string text_;
};

using FakeElementPtr = boost::shared_ptr<FakeStyleElement>;

inline FakeElementPtr element(const std::string& tag, std::map<std::string, std::string> attributes = {},
                              std::initializer_list<MapSymbol::IO::ElementPtr> children = {})
{
    auto result = boost::make_shared<FakeStyleElement>(tag, std::move(attributes));
    for (const auto& child : children)
        result->add(child);
    return result;
}

// A named animation group of the "dynamics" table whose children are `children`.
inline tme::DynamicsTable::mapped_type animationGroup(std::initializer_list<MapSymbol::IO::ElementPtr> children)
{
    return boost::make_shared<tme::AttributesDeepDerivedStyleLibraryElement>(
        element("animations", {}, children), nullptr, boost::make_shared<const tme::AttributeSetsTable>());
}

} // namespace SymbolTest
