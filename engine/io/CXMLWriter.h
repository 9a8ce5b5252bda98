#pragma once

#include "engine/io/IXMLWriter.h"

namespace tme {
namespace tml {

class IWriteFile;

// The XML writer over an engine write file, on which it holds a reference (a null file makes
// every operation do nothing). Results of the file's writes are not examined.
class CXMLWriter : public IXMLWriter
{
public:
    explicit CXMLWriter(IWriteFile* file);
    ~CXMLWriter() override;

    void putHeader() override;
    void openElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                     const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                     const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                     const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                     const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                     const wchar_t* attr5Value = nullptr) override;
    void openElementWithLists(const wchar_t* name, bool empty, const tmArray<string<wchar_t>>& names,
                              const tmArray<string<wchar_t>>& values) override;
    void putComment(const wchar_t* comment) override;
    void closeElement(const wchar_t* name) override;
    void putText(const wchar_t* text) override;
    void putLineBreak() override;

private:
    void Write(const wchar_t* text, std::size_t length);
    void Write(const wchar_t* text);
    void Indent();
    void WriteAttributePair(const wchar_t* name, const wchar_t* value);
    void FinishOpening(bool empty);

    IWriteFile* file_;
    std::int32_t depth_ = 0;
    bool lastWasText_ = false;
};

} // namespace tml
} // namespace tme
