#include "engine/style/StyleLibraryElements.h"

#include <cstring>

#include <boost/make_shared.hpp>

namespace MapSymbol {
namespace IO {

const std::string StyleLibraryReferences::include_tag_ = "include";
const std::string StyleLibraryReferences::include_style_attr_ = "style";

namespace {

// The first "include" from `element` on (itself included) that names a style; null if none.
const tinyxml2::XMLElement* include_from(const tinyxml2::XMLElement* element)
{
    while (element != nullptr && element->Attribute(StyleLibraryReferences::include_style_attr_.c_str()) == nullptr)
        element = element->NextSiblingElement(StyleLibraryReferences::include_tag_.c_str());
    return element;
}

} // namespace

class StyleLibraryReferences::ReferenceCursorImpl : public ReferenceCursor
{
public:
    ReferenceCursorImpl(const DocumentPtr& document, const tinyxml2::XMLElement* element)
        : document_(document), element_(element)
    {
    }

    bool is_valid() const override
    {
        return element_ != nullptr && element_->Attribute(include_style_attr_.c_str()) != nullptr;
    }
    // Past the end: the empty name.
    std::string current() override { return is_valid() ? element_->Attribute(include_style_attr_.c_str()) : ""; }
    bool next() override
    {
        if (element_ == nullptr)
            return false;
        element_ = include_from(element_->NextSiblingElement(include_tag_.c_str()));
        return element_ != nullptr;
    }
    boost::shared_ptr<ReferenceCursor> clone() const override
    {
        return boost::make_shared<ReferenceCursorImpl>(document_, element_);
    }
    bool equals(const ReferenceCursor* other) const override
    {
        const auto* same = dynamic_cast<const ReferenceCursorImpl*>(other);
        return same != nullptr && same->element_ == element_;
    }

private:
    DocumentPtr document_;
    const tinyxml2::XMLElement* element_;
};

StyleLibraryReferences::StyleLibraryReferences(const DocumentPtr& document) : document_(document)
{
    if (const tinyxml2::XMLElement* section = document_->references_section())
        first_include_ = include_from(section->FirstChildElement(include_tag_.c_str()));
}

boost::shared_ptr<ReferenceCursor> StyleLibraryReferences::cursor() const
{
    return boost::make_shared<ReferenceCursorImpl>(document_, first_include_);
}

StyleLibraryElements::StyleLibraryElements(const DocumentPtr& document, const tinyxml2::XMLElement* section)
    : document_(document), first_element_(section == nullptr ? nullptr : section->FirstChildElement())
{
}

boost::shared_ptr<ElementCursor> StyleLibraryElements::cursor() const
{
    return boost::make_shared<StyleLibraryElementCursor>(document_, first_element_);
}

StyleLibraryElementCursor::StyleLibraryElementCursor(const DocumentPtr& document, const tinyxml2::XMLElement* element)
    : document_(document), element_(element)
{
}

const ElementPtr& StyleLibraryElementCursor::current()
{
    // Past the end the empty pointer answers: callers never ask, and nothing is read then.
    if (!current_ && element_ != nullptr)
        current_ = boost::make_shared<StyleLibraryElement>(document_, element_);
    return current_;
}

bool StyleLibraryElementCursor::next()
{
    if (element_ == nullptr)
        return false;
    element_ = element_->NextSiblingElement();
    current_.reset();
    return element_ != nullptr;
}

boost::shared_ptr<ElementCursor> StyleLibraryElementCursor::clone() const
{
    auto copy = boost::make_shared<StyleLibraryElementCursor>(document_, element_);
    copy->current_ = current_;
    return copy;
}

bool StyleLibraryElementCursor::equals(const ElementCursor* other) const
{
    const auto* same = dynamic_cast<const StyleLibraryElementCursor*>(other);
    return same != nullptr && same->element_ == element_;
}

StyleLibraryElement::StyleLibraryElement(const DocumentPtr& document, const tinyxml2::XMLElement* element)
    : document_(document), element_(element)
{
    for (const tinyxml2::XMLAttribute* a = element_->FirstAttribute(); a != nullptr; a = a->Next()) {
        if (keptCount_ == kKeptAttributes) {
            allKept_ = false;
            break;
        }
        kept_[keptCount_++] = {a->Name(), a->Value()};
    }
}

std::string StyleLibraryElement::name() const
{
    return element_->Name();
}

bool StyleLibraryElement::has_children() const
{
    return element_->FirstChildElement() != nullptr;
}

boost::shared_ptr<ElementCursor> StyleLibraryElement::children() const
{
    return boost::make_shared<StyleLibraryElementCursor>(document_, element_->FirstChildElement());
}

std::string StyleLibraryElement::text() const
{
    const tinyxml2::XMLNode* first = element_->FirstChild();
    const char* text = first != nullptr && first->ToText() != nullptr ? first->Value() : nullptr;
    return text == nullptr ? std::string() : std::string(text);
}

std::string StyleLibraryElement::attribute(const std::string& name) const
{
    // The first character sorts out nearly every other attribute before a whole comparison,
    // which stops at the end of the shorter name.
    const char* wanted = name.c_str();
    for (int i = 0; i < keptCount_; ++i)
        if (kept_[i].name[0] == wanted[0] && std::strcmp(kept_[i].name, wanted) == 0)
            return kept_[i].value;
    if (allKept_)
        return std::string();
    const char* value = element_->Attribute(name.c_str());
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace IO
} // namespace MapSymbol
