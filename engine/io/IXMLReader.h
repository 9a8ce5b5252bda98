#pragma once

#include "engine/io/IReferenceCounted.h"

#include <cstdint>

namespace tme {
namespace tml {

class IReadFile;

enum class XmlNodeKind : std::int32_t
{
    None = 0,
    Element = 1,    // an opening tag, also a self-closing one
    ElementEnd = 2, // a closing tag
    Text = 3,
    Comment = 4,    // "<!--...-->" and any other "<!" construct not followed by "["
    CData = 5,
    Instruction = 6 // "<?...>", skipped
};

enum class XmlTextFormat : std::int32_t
{
    Ascii = 0,
    Utf8 = 1,
    Utf16BE = 2,
    Utf16LE = 3,
    Utf32BE = 4,
    Utf32LE = 5
};

// A forgiving XML pull reader over characters C. It reports no errors: a broken document simply
// ends early. Text pointers point into the reader: the current name stays valid until the next
// nextNode, attribute names and values until the next Element or ElementEnd node. Knows only
// the five named entities; no DTDs, namespaces or numeric references. One thread at a time.
template <typename C, typename Base = IReferenceCounted>
class ITmXMLReader : public Base
{
public:
    // True when a node was parsed and is now current; false at the end (nothing changes then).
    virtual bool nextNode() = 0;
    virtual XmlNodeKind getNodeKind() const = 0;
    virtual std::int32_t countAttributes() const = 0;
    // Null when the index, taken as unsigned, is not below the count.
    virtual const C* getAttributeNameAt(std::int32_t index) const = 0;
    virtual const C* getAttributeValueAt(std::int32_t index) const = 0;
    // The first attribute of that name (case-sensitive); null when none or name is null.
    virtual const C* findAttributeValue(const C* name) const = 0;
    // As findAttributeValue, with the empty text instead of null.
    virtual const C* findAttributeValueOrEmpty(const C* name) const = 0;
    // The float value truncated toward zero, saturated at the 32-bit limits; 0 for no number.
    virtual std::int32_t findAttributeInt(const C* name) const = 0;
    virtual std::int32_t getAttributeIntAt(std::int32_t index) const = 0;
    // 0 when there is no such attribute.
    virtual float findAttributeFloat(const C* name) const = 0;
    virtual float getAttributeFloatAt(std::int32_t index) const = 0;
    // The element or closing-tag name, or the text of a text, comment or CDATA node; never null.
    virtual const C* getCurrentName() const = 0;
    virtual const C* getCurrentText() const = 0;
    virtual bool isSelfClosing() const = 0;
    virtual XmlTextFormat getInputFormat() const = 0;
    virtual XmlTextFormat getOutputFormat() const = 0;
};

using IXMLReaderUTF8 = ITmXMLReader<char, IReferenceCounted>;
using IXMLReaderUTF32 = ITmXMLReader<wchar_t, IReferenceCounted>;

// The source the reader loads its text from.
class IFileReadCallBack
{
public:
    virtual ~IFileReadCallBack() = default;
    // Bytes delivered.
    virtual std::int32_t read(void* buffer, std::int32_t sizeToRead) = 0;
    // Total size in bytes; negative when unknown.
    virtual std::int32_t getSize() const = 0;
};

// The narrow reader (8-bit characters, output format Utf8) over the whole text of `file`, read
// at once; the file is not kept. Null for a null file. The caller owns the only reference.
IXMLReaderUTF8* createCharXMLReader(IReadFile* file);
// The wide reader (32-bit characters, output format Utf32LE).
IXMLReaderUTF32* createWideXMLReader(IReadFile* file);

// The reader's number conversion: optional "-", digits, optional "." and digits, optional
// exponent. Anything else ends the number; no number gives 0. Null gives 0.
float fastParseFloat(const char* text);

} // namespace tml
} // namespace tme
