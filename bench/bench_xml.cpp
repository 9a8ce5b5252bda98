// The engine's XML pull readers on a city's objects.xml of 50,000 buildings against libxml2's
// xmlTextReader on the same bytes. Each pass reads every node, the text of text nodes and the
// name and value of every attribute. Prints the time ratios ours/libxml2 (goals: wide reader
// 1.5 or less, narrow reader 1.0 or less).
#include "engine/io/CMemoryFile.h"
#include "engine/io/IXMLReader.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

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

template <typename Reader>
void ReadObjectsXml(benchmark::State& state, Reader* (*make)(tme::tml::IReadFile*))
{
    const std::string& xml = ObjectsXml();
    for (auto _ : state) {
        auto* file = new tme::tml::CMemoryFile(xml.data(), std::int32_t(xml.size()), tme::tml::path("objects.xml"));
        benchmark::DoNotOptimize(Walk(make(file)));
        file->releaseReference();
    }
}

void BM_WideReader(benchmark::State& state)
{
    ReadObjectsXml(state, &tme::tml::createWideXMLReader);
}

void BM_NarrowReader(benchmark::State& state)
{
    ReadObjectsXml(state, &tme::tml::createCharXMLReader);
}

void BM_LibXml2Reader(benchmark::State& state)
{
    const std::string& xml = ObjectsXml();
    for (auto _ : state) {
        xmlTextReaderPtr reader = xmlReaderForMemory(xml.data(), int(xml.size()), "objects.xml", nullptr, 0);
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
        benchmark::DoNotOptimize(seen);
    }
}

BENCHMARK(BM_WideReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibXml2Reader)->Unit(benchmark::kMillisecond);

// Prints the console figures and the ratios of the mean times per pass.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintRatios() const
    {
        const auto theirs = times_.find("BM_LibXml2Reader");
        if (theirs == times_.end())
            return;
        std::printf("\n%-14s %12s %8s\n", "reader", "ours/libxml2", "goal");
        const char* rows[][3] = {{"wide", "BM_WideReader", "1.5"}, {"narrow", "BM_NarrowReader", "1.0"}};
        for (const auto& row : rows) {
            const auto ours = times_.find(row[1]);
            if (ours != times_.end())
                std::printf("%-14s %12.2f %8s\n", row[0], ours->second / theirs->second, row[2]);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    xmlInitParser();
    RatioReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    xmlCleanupParser();
    return 0;
}
