#include "engine/io/CXMLWriter.h"

#include "engine/io/IWriteFile.h"

#include <cwchar>

namespace tme {
namespace tml {

CXMLWriter::CXMLWriter(IWriteFile* file) : file_(file)
{
    if (file_)
        file_->addReference();
}

CXMLWriter::~CXMLWriter()
{
    if (file_)
        file_->releaseReference();
}

void CXMLWriter::Write(const wchar_t* text, std::size_t length)
{
    if (length)
        file_->write(text, std::int32_t(length * sizeof(wchar_t)));
}

void CXMLWriter::Write(const wchar_t* text)
{
    Write(text, std::wcslen(text));
}

void CXMLWriter::Indent()
{
    for (std::int32_t i = 0; i < depth_; ++i)
        Write(L"\t", 1);
}

void CXMLWriter::putHeader()
{
    if (!file_)
        return;
    const wchar_t mark = wchar_t(0xFEFF);
    Write(&mark, 1);
    Write(L"<?xml version=\"1.0\"?>");
    putLineBreak();
    lastWasText_ = false;
}

void CXMLWriter::WriteAttributePair(const wchar_t* name, const wchar_t* value)
{
    if (!name || !value)
        return;
    Write(L" ", 1);
    Write(name);
    Write(L"=\"", 2);
    putText(value);
    Write(L"\"", 1);
}

void CXMLWriter::FinishOpening(bool empty)
{
    if (empty) {
        Write(L" />");
    } else {
        Write(L">", 1);
        ++depth_;
    }
    lastWasText_ = false;
}

void CXMLWriter::openElement(const wchar_t* name, bool empty, const wchar_t* attr1Name, const wchar_t* attr1Value,
                             const wchar_t* attr2Name, const wchar_t* attr2Value, const wchar_t* attr3Name,
                             const wchar_t* attr3Value, const wchar_t* attr4Name, const wchar_t* attr4Value,
                             const wchar_t* attr5Name, const wchar_t* attr5Value)
{
    if (!file_ || !name)
        return;
    Indent();
    Write(L"<", 1);
    Write(name);
    WriteAttributePair(attr1Name, attr1Value);
    WriteAttributePair(attr2Name, attr2Value);
    WriteAttributePair(attr3Name, attr3Value);
    WriteAttributePair(attr4Name, attr4Value);
    WriteAttributePair(attr5Name, attr5Value);
    FinishOpening(empty);
}

void CXMLWriter::openElementWithLists(const wchar_t* name, bool empty, const tmArray<string<wchar_t>>& names,
                                      const tmArray<string<wchar_t>>& values)
{
    if (!file_ || !name)
        return;
    Indent();
    Write(L"<", 1);
    Write(name);
    for (std::uint32_t i = 0; i < names.size() && i < values.size(); ++i)
        WriteAttributePair(names[i].c_str(), values[i].c_str());
    FinishOpening(empty);
}

void CXMLWriter::putComment(const wchar_t* comment)
{
    if (!file_ || !comment)
        return;
    Write(L"<!--");
    putText(comment);
    Write(L"-->");
}

void CXMLWriter::closeElement(const wchar_t* name)
{
    if (!file_ || !name)
        return;
    --depth_;
    if (depth_ > 0 && !lastWasText_)
        Indent();
    Write(L"</", 2);
    Write(name);
    Write(L">", 1);
    lastWasText_ = false;
}

void CXMLWriter::putText(const wchar_t* text)
{
    if (!file_ || !text)
        return;
    string<wchar_t> escaped;
    escaped.reserve(std::uint32_t(std::wcslen(text) * 6 + 1));
    for (const wchar_t* p = text; *p; ++p) {
        switch (*p) {
        case L'&': escaped.append(string<wchar_t>(L"&amp;")); break;
        case L'<': escaped.append(string<wchar_t>(L"&lt;")); break;
        case L'>': escaped.append(string<wchar_t>(L"&gt;")); break;
        case L'"': escaped.append(string<wchar_t>(L"&quot;")); break;
        default: escaped.append(*p);
        }
    }
    Write(escaped.c_str(), escaped.size());
    lastWasText_ = true;
}

void CXMLWriter::putLineBreak()
{
    if (file_)
        Write(L"\n", 1);
}

} // namespace tml
} // namespace tme
