// The COLLADA model reader on the writer's grids of about 800, 3,200 and 12,800 triangles: a whole
// load with outlines, and its parse phase alone, against tinyxml2 parsing the same bytes and
// converting every float_array and p with std::from_chars. Goals: load 2.0 or less, parse 1.5 or
// less of the peer.
#include "bench/bench_goal.h"
#include "engine/io/CMemoryFile.h"
#include "engine/models/CModelScene.h"
#include "engine/models/collada/CColladaRoot.h"
#include "tools/collada_writer/collada_writer.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string& Grid(int cells)
{
    static std::string texts[3];
    const int slot = cells == 20 ? 0 : cells == 40 ? 1 : 2;
    if (texts[slot].empty())
        texts[slot] = collada_writer::write(collada_writer::grid(cells));
    return texts[slot];
}

// Ours: the whole load, the model's meshes counted.
std::size_t Load(const std::string& text)
{
    static const tmmath::SpaceUnit unit(1.0f);
    tme::tmrender::ColladaModelLoader loader(nullptr, unit, nullptr);
    auto* file = new tme::tml::CMemoryFile(text.data(), std::int32_t(text.size()), tme::tml::path("grid.dae"));
    const std::size_t meshes = loader.load(file, true)->meshList.size();
    file->releaseReference();
    return meshes;
}

// Ours: the parse phase only, the index values of the first primitive counted.
std::size_t Parse(const std::string& text)
{
    auto* file = new tme::tml::CMemoryFile(text.data(), std::int32_t(text.size()), tme::tml::path("grid.dae"));
    tme::tml::IXMLReaderUTF8* reader = tme::tml::createCharXMLReader(file);
    tme::tmrender::collada::CColladaRoot root(nullptr, nullptr);
    while (reader->nextNode())
        if (reader->getNodeKind() == tme::tml::XmlNodeKind::Element && std::strcmp(reader->getCurrentName(), "COLLADA") == 0) {
            root.read(reader);
            break;
        }
    reader->releaseReference();
    file->releaseReference();
    return root.geometries ? root.geometries->items.at(0)->mesh->primitives.at(0)->indexLists.at(0).size() : 0;
}

template <typename T>
std::size_t Convert(const char* text, std::vector<T>& out)
{
    const char* end = text + std::strlen(text);
    while (text < end) {
        while (text < end && (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r'))
            ++text;
        T value{};
        const auto result = std::from_chars(text, end, value);
        if (result.ec != std::errc())
            break;
        out.push_back(value);
        text = result.ptr;
    }
    return out.size();
}

void Walk(const tinyxml2::XMLElement* element, std::vector<float>& floats, std::vector<int>& ints)
{
    for (; element; element = element->NextSiblingElement()) {
        const char* name = element->Name();
        if (std::strcmp(name, "float_array") == 0 && element->GetText())
            Convert(element->GetText(), floats);
        else if (std::strcmp(name, "p") == 0 && element->GetText())
            Convert(element->GetText(), ints);
        Walk(element->FirstChildElement(), floats, ints);
    }
}

// The peer: tinyxml2's parse and the conversion of every number list; the index values counted.
std::size_t Peer(const std::string& text)
{
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    std::vector<float> floats;
    std::vector<int> ints;
    Walk(document.RootElement(), floats, ints);
    return ints.size();
}

void BM_Load(benchmark::State& state)
{
    const std::string& text = Grid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(text));
}
BENCHMARK(BM_Load)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_TinyXml2(benchmark::State& state)
{
    const std::string& text = Grid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Peer(text));
}
BENCHMARK(BM_TinyXml2)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Like every benchmark program it ends well whatever the figures: scripts/bench judges the goal lines.
    for (int cells : {20, 40, 80}) {
        const std::string& text = Grid(cells);
        bench_goal::requireSame(Parse(text) == Peer(text), "the index values of grid " + std::to_string(cells));
        const std::string size = std::to_string(2 * cells * cells) + " triangles";
        const auto load = bench_goal::pairedSecondsPerCall([&] { return Load(text); }, [&] { return Peer(text); });
        bench_goal::ratio("collada load " + size, "tinyxml2", load.first / load.second, bench_goal::Direction::AtMost,
                          2.0);
        const auto parse = bench_goal::pairedSecondsPerCall([&] { return Parse(text); }, [&] { return Peer(text); });
        bench_goal::ratio("collada parse " + size, "tinyxml2", parse.first / parse.second,
                          bench_goal::Direction::AtMost, 1.5);
    }
    return 0;
}
