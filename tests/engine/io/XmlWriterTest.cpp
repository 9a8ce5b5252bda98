#include "engine/io/CMemoryFile.h"
#include "engine/io/CXMLWriter.h"
#include "engine/io/IXMLReader.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iotest::Released;
using tme::tml::CXMLWriter;

namespace {

// A writer over a 4 KiB memory block; Text() decodes what was written.
struct WriterOnMemory
{
    std::vector<char> block = std::vector<char>(4096, 0);
    tme::tml::CMemoryFile* file = new tme::tml::CMemoryFile(block.data(), 4096, tme::tml::path("out.xml"), false);
    CXMLWriter* writer = new CXMLWriter(file);

    ~WriterOnMemory()
    {
        writer->releaseReference();
        file->releaseReference();
    }
    std::int32_t Bytes() const { return file->getPosition(); }
    std::wstring Text(std::int32_t skipBytes = 0) const
    {
        const wchar_t* begin = reinterpret_cast<const wchar_t*>(block.data() + skipBytes);
        return std::wstring(begin, std::size_t(Bytes() - skipBytes) / sizeof(wchar_t));
    }
};

} // namespace

TEST(XmlWriter, HeaderIsTheMarkTheDeclarationAndALineBreak)
{
    WriterOnMemory out;
    out.writer->putHeader();
    EXPECT_EQ(out.Bytes(), 92);
    EXPECT_EQ(std::string(out.block.data(), 4), std::string("\xFF\xFE\0\0", 4));
    EXPECT_EQ(out.Text(4), L"<?xml version=\"1.0\"?>\n");
}

TEST(XmlWriter, IndentsOpeningTagsAndClosingTagsNotAfterText)
{
    WriterOnMemory out;
    out.writer->openElement(L"a", true);
    out.writer->openElement(L"b");
    out.writer->openElement(L"c", false, L"k", L"v", nullptr, L"skipped", L"q", L"a<b&c\"'");
    out.writer->putText(L"x");
    out.writer->closeElement(L"c");
    out.writer->putLineBreak();
    out.writer->openElement(L"d");
    out.writer->closeElement(L"d");
    out.writer->closeElement(L"b");
    EXPECT_EQ(out.Text(), L"<a /><b>\t<c k=\"v\" q=\"a&lt;b&amp;c&quot;'\">x</c>\n\t<d>\t</d></b>");
}

TEST(XmlWriter, CommentsListsAndNullFiles)
{
    WriterOnMemory out;
    out.writer->putComment(L"a -- b");
    tme::tmArray<tme::string<wchar_t>> names;
    tme::tmArray<tme::string<wchar_t>> values;
    for (const wchar_t* n : {L"x", L"y", L"z"})
        names.append(tme::string<wchar_t>(n));
    for (const wchar_t* v : {L"1", L"2"})
        values.append(tme::string<wchar_t>(v));
    out.writer->openElementWithLists(L"e", true, names, values);
    EXPECT_EQ(out.Text(), L"<!--a -- b--><e x=\"1\" y=\"2\" />");

    Released<CXMLWriter> none{new CXMLWriter(nullptr)};
    none->putHeader();
    none->openElement(L"a");
    none->putText(L"t");
    none->putComment(L"c");
    none->closeElement(L"a");
    none->putLineBreak();
    none->openElementWithLists(L"e", true, names, values);
}

TEST(XmlWriter, WideReaderReadsWhatTheWriterWrote)
{
    WriterOnMemory out;
    out.writer->putHeader();
    out.writer->openElement(L"city", false, L"name", L"S\u00E3o & <Paulo>");
    out.writer->putText(L"\u0431\"q\"");
    out.writer->closeElement(L"city");

    const std::string written(out.block.data(), std::size_t(out.Bytes()));
    Released<tme::tml::IReadFile> file{iotest::MemoryFile(written)};
    Released<tme::tml::IXMLReaderUTF32> reader{tme::tml::createWideXMLReader(file.get())};
    EXPECT_EQ(reader->getInputFormat(), tme::tml::XmlTextFormat::Utf32LE);
    ASSERT_TRUE(reader->nextNode()); // declaration
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(std::wstring(reader->findAttributeValue(L"name")), L"S\u00E3o & <Paulo>");
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(std::wstring(reader->getCurrentText()), L"\u0431\"q\"");
}
