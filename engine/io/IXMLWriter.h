#pragma once

#include "engine/io/IReferenceCounted.h"
#include "engine/io/tmArray.h"
#include "engine/io/tmString.h"

namespace tme {
namespace tml {

// Writes XML as UTF-32 little-endian text (mark FF FE 00 00), one call at a time. It keeps no
// document model and checks nothing: the caller closes what it opens and places line breaks.
// Opening tags are indented by tabs, one per open element. Null texts write nothing.
class IXMLWriter : public virtual IReferenceCounted
{
public:
    // The byte-order mark, the declaration and a line break.
    virtual void putHeader() = 0;
    // "<name", up to five attributes (pairs with a null name or value are skipped), then " />"
    // when `empty`, else ">".
    virtual void openElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                             const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                             const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                             const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                             const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                             const wchar_t* attr5Value = nullptr) = 0;
    // One attribute per index below both counts.
    virtual void openElementWithLists(const wchar_t* name, bool empty, const tmArray<string<wchar_t>>& names,
                                      const tmArray<string<wchar_t>>& values) = 0;
    virtual void putComment(const wchar_t* comment) = 0;
    virtual void closeElement(const wchar_t* name) = 0;
    // The text with &, <, > and the double quote escaped.
    virtual void putText(const wchar_t* text) = 0;
    virtual void putLineBreak() = 0;
};

} // namespace tml
} // namespace tme
