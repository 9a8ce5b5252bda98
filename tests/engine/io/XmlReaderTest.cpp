#include "engine/io/IReadFile.h"
#include "engine/io/IXMLReader.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

using tme::tml::XmlNodeKind;
using tme::tml::XmlTextFormat;
using iotest::EncodeText;
using iotest::MemoryFile;
using iotest::Released;

namespace {

using NarrowReader = tme::tml::IXMLReaderUTF8;
using WideReader = tme::tml::IXMLReaderUTF32;

NarrowReader* Narrow(const std::string& bytes)
{
    Released<tme::tml::IReadFile> file{MemoryFile(bytes)};
    return tme::tml::createCharXMLReader(file.get());
}

WideReader* Wide(const std::string& bytes)
{
    Released<tme::tml::IReadFile> file{MemoryFile(bytes)};
    return tme::tml::createWideXMLReader(file.get());
}

const char* KindName(XmlNodeKind kind)
{
    static const char* names[] = {"None", "Element", "End", "Text", "Comment", "CData", "Instruction"};
    return names[int(kind)];
}

// Every node as "Kind:name", with "/" appended for self-closing elements.
std::vector<std::string> Nodes(const std::string& document)
{
    Released<NarrowReader> reader{Narrow(document)};
    std::vector<std::string> nodes;
    while (reader->nextNode()) {
        std::string node = std::string(KindName(reader->getNodeKind())) + ":" + reader->getCurrentName();
        if (reader->getNodeKind() == XmlNodeKind::Element && reader->isSelfClosing())
            node += "/";
        nodes.push_back(node);
    }
    EXPECT_FALSE(reader->nextNode());
    return nodes;
}

std::u32string W(const wchar_t* text)
{
    std::u32string out;
    for (; *text; ++text)
        out += char32_t(*text);
    return out;
}

} // namespace

TEST(XmlReader, DetectsEveryFormatAndReadsTheSameDocument)
{
    const std::u32string document = U"<?xml version='1.0'?><city name=\"Caf\u00E9\"><street id='7'>\u0431 &amp; b</street></city>";
    const XmlTextFormat formats[] = {XmlTextFormat::Utf8,    XmlTextFormat::Utf16BE, XmlTextFormat::Utf16LE,
                                     XmlTextFormat::Utf32BE, XmlTextFormat::Utf32LE};
    for (XmlTextFormat format : formats) {
        const std::string bytes = EncodeText(document, format);
        Released<WideReader> reader{Wide(bytes)};
        ASSERT_NE(reader.get(), nullptr);
        EXPECT_EQ(reader->getInputFormat(), format);
        EXPECT_EQ(reader->getOutputFormat(), XmlTextFormat::Utf32LE);
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::Instruction);
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(std::wstring(reader->getCurrentName()), L"city");
        // The wide reader widens units one by one: UTF-8 arrives byte by byte.
        const std::wstring name = reader->findAttributeValue(L"name");
        EXPECT_EQ(name, format == XmlTextFormat::Utf8 ? std::wstring(L"Caf\u00C3\u00A9") : std::wstring(L"Caf\u00E9"))
            << int(format);
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(reader->findAttributeInt(L"id"), 7);
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::Text);
        if (format != XmlTextFormat::Utf8)
            EXPECT_EQ(std::wstring(reader->getCurrentText()), L"\u0431 & b");
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::ElementEnd);
        ASSERT_TRUE(reader->nextNode());
        EXPECT_EQ(std::wstring(reader->getCurrentName()), L"city");
        EXPECT_FALSE(reader->nextNode());
    }
}

TEST(XmlReader, MarksDecideTheFormat)
{
    const struct
    {
        std::string bytes;
        XmlTextFormat format;
    } cases[] = {
        {std::string("\xFF\xFE\0\0<\0\0\0a\0\0\0/\0\0\0>\0\0\0", 20), XmlTextFormat::Utf32LE},
        {std::string("\xFF\xFE<\0a\0/\0>\0", 10), XmlTextFormat::Utf16LE},
        {"<a/>", XmlTextFormat::Ascii},
        {"\xEF\xBB\xBF<a/>", XmlTextFormat::Utf8},
    };
    for (const auto& c : cases) {
        Released<NarrowReader> reader{Narrow(c.bytes)};
        EXPECT_EQ(reader->getInputFormat(), c.format);
        EXPECT_EQ(reader->getOutputFormat(), XmlTextFormat::Utf8);
        ASSERT_TRUE(reader->nextNode()) << int(c.format);
        EXPECT_STREQ(reader->getCurrentName(), "a");
    }
}

TEST(XmlReader, NarrowReaderKeepsTheLowByteOfEachUnit)
{
    // Without a mark UTF-8 passes through byte for byte.
    {
        Released<NarrowReader> reader{Narrow("<a v='\xC3\xA9'/>")};
        ASSERT_TRUE(reader->nextNode());
        EXPECT_STREQ(reader->findAttributeValue("v"), "\xC3\xA9");
    }
    // UTF-16: U+00E9 becomes E9, U+0431 becomes 31.
    Released<NarrowReader> reader{Narrow(EncodeText(U"<a v='\u00E9\u0431'/>", XmlTextFormat::Utf16LE))};
    ASSERT_TRUE(reader->nextNode());
    EXPECT_STREQ(reader->findAttributeValue("v"), "\xE9\x31");
}

TEST(XmlReader, NodeSequences)
{
    const struct
    {
        const char* document;
        std::vector<std::string> nodes;
    } cases[] = {
        {"<a>\n\t<b/>", {"Element:a", "Element:b/"}},
        {"<a>\n\t\t<b/>", {"Element:a", "Text:\n\t\t", "Element:b/"}},
        {"<b/><b />", {"Element:b/", "Element:b/"}},
        {"<a>x</a >tail", {"Element:a", "Text:x", "End:a "}},
        {"<!-- note --><!DOCTYPE a>", {"Comment: note ", "Comment:CTYPE"}},
        {"<!-- a < b --> still --><c/>", {"Comment: a < b --> still ", "Element:c/"}},
        {"<![CDATA[x<y&amp;]]><a/>", {"CData:x<y&amp;", "Element:a/"}},
        {"<?xml version='1.0'?><a>", {"Instruction:", "Element:a"}},
        {"<a>t<?pi?></a>", {"Element:a", "Text:t", "Instruction:t", "End:a"}},
        {"<br/>", {"Element:br/"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Nodes(c.document), c.nodes) << c.document;
}

TEST(XmlReader, AttributesAndEntities)
{
    for (const char* document : {"<a x='1' y='&lt;2&gt;'>", "<a x=\"1\" y=\"&lt;2&gt;\">"}) {
        Released<NarrowReader> reader{Narrow(document)};
        ASSERT_TRUE(reader->nextNode());
        ASSERT_EQ(reader->countAttributes(), 2);
        EXPECT_STREQ(reader->getAttributeNameAt(0), "x");
        EXPECT_STREQ(reader->getAttributeValueAt(0), "1");
        EXPECT_STREQ(reader->findAttributeValue("y"), "<2>");
        EXPECT_EQ(reader->getAttributeNameAt(-1), nullptr);
        EXPECT_EQ(reader->getAttributeValueAt(2), nullptr);
    }
    const struct
    {
        const char* value;
        const char* expanded;
    } entities[] = {
        {"&amp;x", "&x"}, {"a&b;c", "a&b;c"}, {"&#65;", "&#65;"}, {"&lt;", "<"},
        {"&quot;&apos;", "\"'"}, {"x&lt", "x&lt"}, {"&amp", "&amp"}, {"a&", "a&"},
    };
    for (const auto& e : entities) {
        Released<NarrowReader> reader{Narrow(std::string("<a v='") + e.value + "'/>")};
        ASSERT_TRUE(reader->nextNode());
        EXPECT_STREQ(reader->findAttributeValue("v"), e.expanded) << e.value;
    }
}

TEST(XmlReader, AttributesStayWhileTheTextAfterThemIsCurrent)
{
    Released<NarrowReader> reader{Narrow("<a k='v'>text</a>")};
    ASSERT_TRUE(reader->nextNode());
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::Text);
    EXPECT_STREQ(reader->findAttributeValue("k"), "v");
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(reader->countAttributes(), 0);
}

TEST(XmlReader, MissingAttributes)
{
    Released<NarrowReader> reader{Narrow("<a k='3.99' n='-3.99' big='1e20' nan='x'/>")};
    ASSERT_TRUE(reader->nextNode());
    for (const char* name : {"absent", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(reader->findAttributeValue(name), nullptr);
        EXPECT_STREQ(reader->findAttributeValueOrEmpty(name), "");
        EXPECT_EQ(reader->findAttributeFloat(name), 0.0f);
        EXPECT_EQ(reader->findAttributeInt(name), 0);
    }
    EXPECT_EQ(reader->findAttributeInt("k"), 3);
    EXPECT_EQ(reader->findAttributeInt("n"), -3);
    EXPECT_EQ(reader->getAttributeIntAt(0), 3);
    EXPECT_EQ(reader->findAttributeInt("big"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader->findAttributeInt("nan"), 0);
    EXPECT_EQ(reader->getAttributeFloatAt(9), 0.0f);
}

TEST(XmlReader, FastParseFloat)
{
    const struct
    {
        const char* text;
        float value;
    } cases[] = {
        {"-1.5e2", -150.0f}, {"+5", 0.0f},  {".5", 0.5f},     {"1e", 1.0f},  {"12abc", 12.0f},
        {"0x10", 0.0f},      {"2.5E-1", 0.25f}, {"1e+2", 100.0f}, {"", 0.0f},  {"4294967295", 4294967295.0f},
        // More fraction digits than the scale table holds: the extra digits are ignored.
        {"1.00000000000000000000000000000001", 1.0f},
        {"0.123456789012345678901234567890", 0.12345678901234568f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(tme::tml::fastParseFloat(c.text), c.value) << c.text;
    EXPECT_EQ(tme::tml::fastParseFloat(nullptr), 0.0f);
    // Exponents far outside the float range saturate instead of overflowing.
    EXPECT_TRUE(std::isinf(tme::tml::fastParseFloat("1e99999999999999")));
    EXPECT_EQ(tme::tml::fastParseFloat("1e-99999999999999"), 0.0f);
    EXPECT_EQ(tme::tml::fastParseFloat("0e999"), 0.0f);
    EXPECT_TRUE(std::isinf(tme::tml::fastParseFloat(std::string(60, '9').c_str())));
}

TEST(XmlReader, NullAndEmptyFiles)
{
    EXPECT_EQ(tme::tml::createCharXMLReader(nullptr), nullptr);
    EXPECT_EQ(tme::tml::createWideXMLReader(nullptr), nullptr);
    Released<NarrowReader> reader{Narrow("")};
    ASSERT_NE(reader.get(), nullptr);
    EXPECT_FALSE(reader->nextNode());
    EXPECT_STREQ(reader->getCurrentName(), "");
    EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::None);
}

// Every construct cut short at the end of the text: the reader stops without reading past its
// text (the address sanitizer watches), and ends after the broken node.
TEST(XmlReader, TruncatedConstructsEndTheDocument)
{
    const char* documents[] = {"<a x='1", "<a x", "<a x=", "<a", "<", "<a /", "</a", "<?xml", "<!-- abc",
                               "<!", "<!a", "<![CDATA[abc", "<![CDA", "<a x='1' y=\"", "<a>&am"};
    for (const char* document : documents) {
        std::string exact(document); // the text alone, no terminator inside the file
        Released<NarrowReader> narrow{Narrow(exact)};
        int nodes = 0;
        while (narrow->nextNode() && nodes < 10)
            ++nodes;
        EXPECT_LT(nodes, 10) << document;
        // The same in the 32-bit and 16-bit forms, and with the last unit cut in half.
        for (XmlTextFormat format : {XmlTextFormat::Utf32LE, XmlTextFormat::Utf16BE}) {
            std::string bytes = EncodeText(std::u32string(exact.begin(), exact.end()), format);
            for (std::string cut : {bytes, bytes.substr(0, bytes.size() - 1)}) {
                Released<WideReader> wide{Wide(cut)};
                int count = 0;
                while (wide->nextNode() && count < 10)
                    ++count;
                EXPECT_LT(count, 10) << document;
            }
        }
    }
    // An abandoned element keeps the attributes read so far and the previous name.
    Released<NarrowReader> reader{Narrow("<p>t</p><a x='1' y='2")};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(reader->nextNode());
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(reader->getNodeKind(), XmlNodeKind::Element);
    EXPECT_STREQ(reader->getCurrentName(), "p");
    EXPECT_EQ(reader->countAttributes(), 1);
    EXPECT_FALSE(reader->nextNode());
}

namespace {

// A source that delivers at most `piece` bytes per read and announces either its size or far
// more bytes than it has.
class PieceFile : public tme::tml::IReadFile
{
public:
    explicit PieceFile(std::string bytes, bool overstated = true,
                       std::int32_t piece = std::numeric_limits<std::int32_t>::max())
        : bytes_(std::move(bytes)), overstated_(overstated), piece_(piece)
    {
    }
    std::int32_t read(void* buffer, std::int32_t size) override
    {
        const std::int32_t n = std::min({size, piece_, std::int32_t(bytes_.size()) - position_});
        if (n <= 0)
            return 0;
        std::memcpy(buffer, bytes_.data() + position_, std::size_t(n));
        position_ += n;
        return n;
    }
    bool seek(std::int32_t, bool) override { return false; }
    std::int32_t getSize() const override
    {
        return overstated_ ? std::numeric_limits<std::int32_t>::max() : std::int32_t(bytes_.size());
    }
    std::int32_t getPosition() const override { return position_; }
    const tme::tml::path& getFileName() const override { return name_; }
    tme::tml::IReadFile* duplicate() const override { return nullptr; }

private:
    std::string bytes_;
    bool overstated_;
    std::int32_t piece_;
    std::int32_t position_ = 0;
    tme::tml::path name_;
};

} // namespace

TEST(XmlReader, SizeAtTheIntegerLimitDoesNotOverflow)
{
    Released<tme::tml::IReadFile> file{new PieceFile("<a/>")};
    Released<NarrowReader> reader{tme::tml::createCharXMLReader(file.get())};
    ASSERT_TRUE(reader->nextNode());
    EXPECT_STREQ(reader->getCurrentName(), "a");
    EXPECT_FALSE(reader->nextNode());
    EXPECT_EQ(file->getReferenceCount(), 1); // the reader does not keep the file
}

TEST(XmlReader, EachTagHasOnlyItsOwnAttributes)
{
    Released<NarrowReader> reader{Narrow("<a one='1' two='22' three='333'><b two='x'/><c/></a>")};
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(reader->countAttributes(), 3);
    ASSERT_TRUE(reader->nextNode());
    EXPECT_EQ(reader->countAttributes(), 1);
    EXPECT_STREQ(reader->findAttributeValue("two"), "x");
    EXPECT_EQ(reader->findAttributeValue("three"), nullptr);
    EXPECT_EQ(reader->findAttributeValue("tw"), nullptr);
    EXPECT_EQ(reader->getAttributeValueAt(1), nullptr);
    ASSERT_TRUE(reader->nextNode());
    EXPECT_STREQ(reader->getCurrentName(), "c");
    EXPECT_EQ(reader->countAttributes(), 0);
    EXPECT_EQ(reader->findAttributeValue("two"), nullptr);
}

// A text of several hundred kilobytes, delivered in pieces of an odd size, so that units of every
// width straddle the pieces: each format reads every node whole, the narrow reader too.
TEST(XmlReader, LongTextsReadInPiecesKeepEveryUnit)
{
    const int kElements = 20000;
    std::u32string document = U"<r>";
    for (int i = 0; i < kElements; ++i)
        document += U"<e v='\u0431x\u00E9'>t\u0432</e>";
    document += U"</r>";
    const XmlTextFormat formats[] = {XmlTextFormat::Utf8, XmlTextFormat::Utf16BE, XmlTextFormat::Utf16LE,
                                     XmlTextFormat::Utf32BE, XmlTextFormat::Utf32LE};
    // The wide reader widens each unit; UTF-8 arrives byte by byte.
    const auto widened = [](const std::u32string& text, XmlTextFormat format) {
        std::wstring out;
        if (format == XmlTextFormat::Utf8) {
            for (unsigned char byte : EncodeText(text, format).substr(3))
                out += wchar_t(byte);
        } else {
            out.assign(text.begin(), text.end());
        }
        return out;
    };
    for (XmlTextFormat format : formats) {
        const std::string bytes = EncodeText(document, format);
        for (bool overstated : {false, true}) {
            Released<tme::tml::IReadFile> file{new PieceFile(bytes, overstated, 4093)};
            Released<WideReader> reader{tme::tml::createWideXMLReader(file.get())};
            EXPECT_EQ(reader->getInputFormat(), format);
            const std::wstring value = widened(U"\u0431x\u00E9", format), text = widened(U"t\u0432", format);
            int elements = 0, texts = 0;
            while (reader->nextNode()) {
                if (reader->getNodeKind() == XmlNodeKind::Element && std::wstring(reader->getCurrentName()) == L"e") {
                    ++elements;
                    ASSERT_EQ(reader->findAttributeValue(L"v"), value) << int(format) << " element " << elements;
                } else if (reader->getNodeKind() == XmlNodeKind::Text) {
                    ++texts;
                    ASSERT_EQ(reader->getCurrentText(), text) << int(format) << " text " << texts;
                }
            }
            EXPECT_EQ(elements, kElements) << int(format);
            EXPECT_EQ(texts, kElements) << int(format);
        }
    }
    // The narrow reader reads 8-bit texts straight into its buffer.
    std::string narrow = "<r>";
    for (int i = 0; i < kElements; ++i)
        narrow += "<e v='" + std::to_string(i) + "'/>";
    narrow += "</r>";
    Released<tme::tml::IReadFile> file{new PieceFile(narrow, false, 4093)};
    Released<NarrowReader> reader{tme::tml::createCharXMLReader(file.get())};
    int elements = 0;
    while (reader->nextNode())
        if (reader->getNodeKind() == XmlNodeKind::Element && std::string(reader->getCurrentName()) == "e")
            ASSERT_EQ(reader->findAttributeInt("v"), elements++);
    EXPECT_EQ(elements, kElements);
}

// Texts of several megabytes, their length announced truly, read whole by both readers and by
// one reader after another (each load gets its own buffer).
TEST(XmlReader, TextsOfSeveralMegabytesReadWhole)
{
    const std::size_t kLength = (5u << 20) + 3;
    const std::string bytes = "<r>" + std::string(kLength, 'x') + "<e v='7'/></r>";
    for (int pass = 0; pass < 2; ++pass) {
        Released<tme::tml::IReadFile> file{new PieceFile(bytes, false)};
        Released<NarrowReader> narrow{tme::tml::createCharXMLReader(file.get())};
        Released<tme::tml::IReadFile> again{new PieceFile(bytes, false, 65537)};
        Released<WideReader> wide{tme::tml::createWideXMLReader(again.get())};
        ASSERT_TRUE(narrow->nextNode());
        ASSERT_TRUE(narrow->nextNode());
        ASSERT_EQ(narrow->getNodeKind(), XmlNodeKind::Text);
        EXPECT_EQ(std::strlen(narrow->getCurrentText()), kLength);
        ASSERT_TRUE(narrow->nextNode());
        EXPECT_EQ(narrow->findAttributeInt("v"), 7);
        ASSERT_TRUE(wide->nextNode());
        ASSERT_TRUE(wide->nextNode());
        ASSERT_EQ(wide->getNodeKind(), XmlNodeKind::Text);
        EXPECT_EQ(std::wcslen(wide->getCurrentText()), kLength);
        ASSERT_TRUE(wide->nextNode());
        EXPECT_EQ(wide->findAttributeInt(L"v"), 7);
        EXPECT_TRUE(wide->nextNode()); // </r>
        EXPECT_FALSE(wide->nextNode());
    }
}
