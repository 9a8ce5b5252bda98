// The engine's XML pull readers on a city's objects.xml of 50,000 buildings against libxml2's
// xmlTextReader over the same bytes in memory. Each pass reads every node, the text of text
// nodes and the name and value of every attribute. Before timing, all three must have seen the
// same nodes. Goal lines (time ours/libxml2): wide reader 1.5 or less, narrow reader 1.0 or less.
#include "bench/bench_goal.h"
#include "engine/io/CMemoryFile.h"
#include "engine/io/IXMLReader.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <cstring>
#include <string>

namespace {

// objects.xml as the demo city writes it: a matrix and one to three parts per building.
const std::string& ObjectsXml()
{
    static const std::string text = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<buildings>\n";
        for (int b = 0; b < 50000; ++b) {
            xml += "  <building>\n    <matrix>1 0 0 " + std::to_string(1000 + b * 7) + " 0 1 0 " +
                   std::to_string(2000 + b * 3) + " 0 0 1 0 0 0 0 1</matrix>\n    <parts>\n";
            for (int p = 0; p <= b % 3; ++p)
                xml += "      <part layer_id=\"" + std::to_string(3 + p) + "\" object_id=\"" + std::to_string(b) +
                       "\" model=\"models/building_" + std::to_string(b % 97) + "_" + std::to_string(p) +
                       ".dae\"/>\n";
            xml += "    </parts>\n  </building>\n";
        }
        xml += "</buildings>\n";
        return xml;
    }();
    return text;
}

template <typename Reader>
std::size_t Walk(Reader* reader)
{
    std::size_t seen = 0;
    while (reader->nextNode()) {
        switch (reader->getNodeKind()) {
        case tme::tml::XmlNodeKind::Element: {
            seen += reader->getCurrentName()[0] != 0;
            const std::int32_t count = reader->countAttributes();
            for (std::int32_t i = 0; i < count; ++i)
                seen += reader->getAttributeNameAt(i)[0] != 0 && reader->getAttributeValueAt(i)[0] != 0;
            break;
        }
        case tme::tml::XmlNodeKind::Text:
            seen += reader->getCurrentText()[0] != 0;
            break;
        default:
            break;
        }
    }
    reader->releaseReference();
    return seen;
}

// What a pass saw: nodes of each kind and the characters of their names, values and texts.
// Texts of white space alone are left out: our readers drop the shortest ones.
struct Seen
{
    std::size_t elements = 0, attributes = 0, texts = 0, characters = 0;
    template <typename C>
    void text(const C* text)
    {
        std::size_t n = 0;
        bool blank = true;
        for (; text[n]; ++n)
            blank = blank && (text[n] == ' ' || text[n] == '\n' || text[n] == '\t' || text[n] == '\r');
        if (!blank) {
            ++texts;
            characters += n;
        }
    }
    bool operator==(const Seen& other) const
    {
        return elements == other.elements && attributes == other.attributes && texts == other.texts &&
               characters == other.characters;
    }
};

template <typename C>
std::size_t Length(const C* text)
{
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <typename Reader>
Seen Count(Reader* reader)
{
    Seen seen;
    while (reader->nextNode()) {
        if (reader->getNodeKind() == tme::tml::XmlNodeKind::Element) {
            ++seen.elements;
            seen.characters += Length(reader->getCurrentName());
            for (std::int32_t i = 0; i < reader->countAttributes(); ++i) {
                ++seen.attributes;
                seen.characters += Length(reader->getAttributeNameAt(i)) + Length(reader->getAttributeValueAt(i));
            }
        } else if (reader->getNodeKind() == tme::tml::XmlNodeKind::Text) {
            seen.text(reader->getCurrentText());
        }
    }
    reader->releaseReference();
    return seen;
}

template <typename Reader, typename Pass>
auto OverObjectsXml(Reader* (*make)(tme::tml::IReadFile*), Pass pass)
{
    const std::string& xml = ObjectsXml();
    auto* file = new tme::tml::CMemoryFile(xml.data(), std::int32_t(xml.size()), tme::tml::path("objects.xml"));
    const auto result = pass(make(file));
    file->releaseReference();
    return result;
}

std::size_t Wide()
{
    return OverObjectsXml(&tme::tml::createWideXMLReader, Walk<tme::tml::IXMLReaderUTF32>);
}

std::size_t Narrow()
{
    return OverObjectsXml(&tme::tml::createCharXMLReader, Walk<tme::tml::IXMLReaderUTF8>);
}

xmlTextReaderPtr LibXml2ReaderOver(const std::string& xml)
{
    return xmlReaderForMemory(xml.data(), int(xml.size()), "objects.xml", nullptr, 0);
}

std::size_t LibXml2()
{
    xmlTextReaderPtr reader = LibXml2ReaderOver(ObjectsXml());
    std::size_t seen = 0;
    while (xmlTextReaderRead(reader) == 1) {
        switch (xmlTextReaderNodeType(reader)) {
        case XML_READER_TYPE_ELEMENT:
            seen += xmlTextReaderConstName(reader)[0] != 0;
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                seen += xmlTextReaderConstName(reader)[0] != 0 && xmlTextReaderConstValue(reader)[0] != 0;
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            seen += xmlTextReaderConstValue(reader)[0] != 0;
            break;
        default:
            break;
        }
    }
    xmlFreeTextReader(reader);
    return seen;
}

Seen LibXml2Count()
{
    xmlTextReaderPtr reader = LibXml2ReaderOver(ObjectsXml());
    Seen seen;
    const auto length = [](const xmlChar* text) { return std::strlen(reinterpret_cast<const char*>(text)); };
    while (xmlTextReaderRead(reader) == 1) {
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_ELEMENT) {
            ++seen.elements;
            seen.characters += length(xmlTextReaderConstName(reader));
            while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
                ++seen.attributes;
                seen.characters += length(xmlTextReaderConstName(reader)) + length(xmlTextReaderConstValue(reader));
            }
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            seen.text(xmlTextReaderConstValue(reader));
        }
    }
    xmlFreeTextReader(reader);
    return seen;
}

void BM_WideReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Wide());
}

void BM_NarrowReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Narrow());
}

void BM_LibXml2Reader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LibXml2());
}

BENCHMARK(BM_WideReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibXml2Reader)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    xmlInitParser();
    // All three readers must see the same nodes, names, values and texts.
    const Seen theirs = LibXml2Count();
    bench_goal::requireSame(theirs.elements > 0 && OverObjectsXml(&tme::tml::createWideXMLReader,
                                                                  Count<tme::tml::IXMLReaderUTF32>) == theirs,
                            "the nodes of objects.xml (wide reader)");
    bench_goal::requireSame(OverObjectsXml(&tme::tml::createCharXMLReader, Count<tme::tml::IXMLReaderUTF8>) == theirs,
                            "the nodes of objects.xml (narrow reader)");
    benchmark::RunSpecifiedBenchmarks();
    using bench_goal::Direction;
    const auto wide = bench_goal::pairedSecondsPerCall(Wide, LibXml2);
    bench_goal::ratio("xml_wide_reader", "libxml2", wide.first / wide.second, Direction::AtMost, 1.5);
    const auto narrow = bench_goal::pairedSecondsPerCall(Narrow, LibXml2);
    bench_goal::ratio("xml_narrow_reader", "libxml2", narrow.first / narrow.second, Direction::AtMost, 1.0);
    xmlCleanupParser();
    return 0;
}
