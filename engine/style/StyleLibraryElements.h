#pragma once

#include "engine/style/DataCursor.h"
#include "engine/style/StyleLibraryDocument.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace MapSymbol {
namespace IO {

// One element of a style library: plain views and the inheritance decorators alike. An
// absent attribute and an empty one read alike, as the empty string.
class IStyleLibraryElement;

using ElementPtr = boost::shared_ptr<IStyleLibraryElement>;
using ElementCursor = unicore::IDataCursor<const ElementPtr, const ElementPtr&>;
using ReferenceCursor = unicore::IDataCursor<std::string, std::string>;

class IStyleLibraryElement
{
public:
    virtual ~IStyleLibraryElement() = default;
    virtual std::string name() const = 0;
    virtual bool has_children() const = 0;
    // A new cursor over the child elements, any name, in document order.
    virtual boost::shared_ptr<ElementCursor> children() const = 0;
    // The first child node's text when that node is text, else empty.
    virtual std::string text() const = 0;
    virtual std::string attribute(const std::string& name) const = 0;
};

class IStyleLibraryReferences
{
public:
    virtual ~IStyleLibraryReferences() = default;
    // The file names of the included libraries, in document order.
    virtual boost::shared_ptr<ReferenceCursor> cursor() const = 0;
};

class IStyleLibraryElements
{
public:
    virtual ~IStyleLibraryElements() = default;
    // The section's elements, any name, in document order; invalid at once for an absent section.
    virtual boost::shared_ptr<ElementCursor> cursor() const = 0;
};

using DocumentPtr = boost::shared_ptr<const StyleLibraryDocument>;

class StyleLibraryReferences : public IStyleLibraryReferences
{
public:
    static const std::string include_tag_;
    static const std::string include_style_attr_;

    explicit StyleLibraryReferences(const DocumentPtr& document);
    boost::shared_ptr<ReferenceCursor> cursor() const override;

    class ReferenceCursorImpl;

private:
    DocumentPtr document_;
    const tinyxml2::XMLElement* first_include_ = nullptr;
};

class StyleLibraryElements : public IStyleLibraryElements
{
public:
    StyleLibraryElements(const DocumentPtr& document, const tinyxml2::XMLElement* section);
    boost::shared_ptr<ElementCursor> cursor() const override;

private:
    DocumentPtr document_;
    const tinyxml2::XMLElement* first_element_ = nullptr;
};

class StyleLibraryElementCursor : public ElementCursor
{
public:
    StyleLibraryElementCursor(const DocumentPtr& document, const tinyxml2::XMLElement* element);

    bool is_valid() const override { return element_ != nullptr; }
    // Repeated calls at one position give the same wrapper.
    const ElementPtr& current() override;
    bool next() override;
    boost::shared_ptr<ElementCursor> clone() const override;
    bool equals(const ElementCursor* other) const override;

private:
    DocumentPtr document_;
    const tinyxml2::XMLElement* element_;
    ElementPtr current_;
};

class StyleLibraryElement : public IStyleLibraryElement
{
public:
    StyleLibraryElement(const DocumentPtr& document, const tinyxml2::XMLElement* element);

    std::string name() const override;
    bool has_children() const override;
    boost::shared_ptr<ElementCursor> children() const override;
    std::string text() const override;
    std::string attribute(const std::string& name) const override;

private:
    // Styles look attributes up many times, most of them absent: the first few attributes'
    // names and values are taken from the document once, when the element is made.
    static const int kKeptAttributes = 8;
    struct Attribute
    {
        const char* name;
        const char* value;
    };

    DocumentPtr document_;
    const tinyxml2::XMLElement* element_;
    Attribute kept_[kKeptAttributes];
    int keptCount_ = 0;
    bool allKept_ = true; // false when the element has more attributes than are kept
};

} // namespace IO
} // namespace MapSymbol
