#pragma once

#include "engine/io/IXMLReader.h"
#include "engine/io/tmArray.h"
#include "engine/io/tmString.h"

#include <cstddef>
#include <memory>

namespace tme {
namespace tml {

// The XML pull reader over characters C (char or wchar_t). The whole text is loaded and
// converted into C at construction (decoded piece by piece as it is read), followed by zero
// characters; every scan stops at the first
// zero, so the reader never reads past its text. Made by createCharXMLReader and
// createWideXMLReader.
// Gives back a loaded text: a block of malloc, or, for a long text, an address range mapped for
// it alone (`mapping`, `mappedBytes`).
struct XmlTextRelease
{
    void* mapping = nullptr;
    std::size_t mappedBytes = 0;
    void operator()(void* text) const;
};

template <typename C, typename Base = IReferenceCounted>
class CXMLReaderImpl : public ITmXMLReader<C, Base>
{
public:
    struct SAttribute
    {
        string<C> name;
        string<C> value;
    };

    // Loads the text from `source` (not kept).
    explicit CXMLReaderImpl(IFileReadCallBack* source);

    bool nextNode() override;
    XmlNodeKind getNodeKind() const override { return nodeKind_; }
    std::int32_t countAttributes() const override { return std::int32_t(attributeCount_); }
    const C* getAttributeNameAt(std::int32_t index) const override;
    const C* getAttributeValueAt(std::int32_t index) const override;
    const C* findAttributeValue(const C* name) const override;
    const C* findAttributeValueOrEmpty(const C* name) const override;
    std::int32_t findAttributeInt(const C* name) const override;
    std::int32_t getAttributeIntAt(std::int32_t index) const override;
    float findAttributeFloat(const C* name) const override;
    float getAttributeFloatAt(std::int32_t index) const override;
    const C* getCurrentName() const override { return currentName_.c_str(); }
    const C* getCurrentText() const override { return currentName_.c_str(); }
    bool isSelfClosing() const override { return selfClosing_; }
    XmlTextFormat getInputFormat() const override { return inputFormat_; }
    XmlTextFormat getOutputFormat() const override { return outputFormat_; }

private:
    void LoadText(IFileReadCallBack* source);
    void ParseElement();
    void ParseClosingTag();
    void ParseInstruction();
    void ParseCData();
    void ParseComment();
    // Ends an element whose text runs out: the node stays an Element with what was read.
    void AbandonElement(const C* zero) { cursor_ = const_cast<C*>(zero); }
    // The text with the five entities replaced, written over `target`.
    void ExpandEntitiesInto(string<C>& target, const C* begin, const C* end) const;
    // Writes [begin, end) over `target`, reusing its buffer when it is large enough.
    static void AssignInPlace(string<C>& target, const C* begin, const C* end);
    float ParseFloat(const C* value) const;

    std::unique_ptr<C[], XmlTextRelease> textBuffer_;
    C* cursor_ = nullptr;
    C* textStart_ = nullptr;
    std::int32_t textLength_ = 0; // characters from textStart_, terminating zeros included
    XmlNodeKind nodeKind_ = XmlNodeKind::None;
    XmlTextFormat inputFormat_ = XmlTextFormat::Ascii;
    XmlTextFormat outputFormat_;
    string<C> currentName_;
    string<C> emptyText_;
    bool selfClosing_ = false;
    tmArray<string<C>> entityTable_;
    // The attributes of the last element tag are the first attributeCount_ records; records
    // beyond stay allocated for the next tag.
    tmArray<SAttribute> attributes_;
    std::uint32_t attributeCount_ = 0;
};

} // namespace tml
} // namespace tme
