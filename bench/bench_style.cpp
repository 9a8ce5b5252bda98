// Loading a whole map style into a symbol container against a plain tinyxml2 parse of the same
// bytes from memory, the reference: the load should cost at most three parses (goal line
// ours/tinyxml2 <= 3). The style is made here and is valid: attribute sets, constants, dynamics,
// rasters and a few thousand symbols in two libraries. Before timing, the container must hold
// every symbol the libraries declare, and tinyxml2 must have found them all.
#include "bench/bench_goal.h"
#include "data/unicore/file_vector_shared.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/style/FileImpl.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <map>
#include <string>

namespace {

using Memory = unicore::file_vector_shared<unicore::ThreadModeSingle>;

class MemoryFolder : public Map::IO::IFolder
{
public:
    explicit MemoryFolder(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    boost::shared_ptr<Map::IO::IFile> open_file(const std::string& name) override
    {
        const auto found = files_.find(name);
        if (found == files_.end())
            throw Map::IO::FileNotFoundException(name);
        return boost::make_shared<Map::IO::FileImpl<Memory>>(
            Memory(std::vector<char>(found->second.begin(), found->second.end())), name, 1);
    }
    std::vector<std::string> list_files(const std::string&) override { return {}; }

private:
    std::map<std::string, std::string> files_;
};

class TinyImages : public tme::tmrender::ISurfaceLoader
{
public:
    bool canLoad(const tme::tml::path&) override { return true; }
    tme::tmrender::ISurface* load(tme::tml::IReadFile*, unsigned format) override
    {
        auto* surface = new tme::tmrender::CSysMemSurface(format, {4, 4}, 0u);
        surface->fill(0);
        return surface;
    }
};

std::string library(int first, int count, bool root)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<style_library><header><name>Bench</name></header>";
    if (root)
        text += "<references><include style=\"common.style\"/></references>";
    text += "<attributes_sets>";
    for (int i = first; i < first + count / 20; ++i)
        text += "<attributes_set name=\"set" + std::to_string(i) + "\" color=\"@c" + std::to_string(i % 50) +
                "\" width_screen_lmu=\"3\"/>";
    text += "</attributes_sets><consts>";
    for (int i = first; i < first + 50; ++i)
        text += "<const name=\"c" + std::to_string(i) + "\" value=\"#FF" + std::to_string(100000 + i) + "\"/>";
    text += "<const name=\"w" + std::to_string(first) + "\" value=\"250\"/>";
    text += "</consts><dynamics>";
    for (int i = first; i < first + count / 50; ++i)
        text += "<animations name=\"an" + std::to_string(i) +
                "\"><animation type=\"first_appear\" time=\"300\"/>"
                "</animations>";
    text += "</dynamics><media>";
    for (int i = first; i < first + count / 20; ++i)
        text += "<raster name=\"r" + std::to_string(i) + "\" file=\"icon.png\" hotspot=\"0.5 1\"/>";
    text += "</media><symbols>";
    for (int i = first; i < first + count; ++i)
        text += "<wide_line name=\"s" + std::to_string(i) + "\" attributes_ref=\"set" +
                std::to_string(first + i % (count / 20)) + "\" animation_ref=\"an" + std::to_string(first) +
                "\" width_map_cm=\"@w" + std::to_string(first) +
                "\" border_width_map_cm=\"40\" border_color=\"#80FF0000\"><animation type=\"switch_up\"/></wide_line>";
    return text + "</symbols></style_library>\n";
}

// The symbol names each library declares.
const struct
{
    const char* file;
    int first, count;
} kLibraries[] = {{"2d.style", 0, 3000}, {"common.style", 100000, 1000}};

struct Style
{
    Style()
    {
        for (const auto& l : kLibraries)
            files[l.file] = library(l.first, l.count, l.first == 0);
        files["icon.png"] = "png";
        folder = boost::make_shared<MemoryFolder>(files);
        manager = new tme::tmrender::CSurfaceManager;
        manager->addLoader(new TinyImages);
    }
    std::map<std::string, std::string> files;
    boost::shared_ptr<Map::IO::IFolder> folder;
    tme::TInterface<tme::tmrender::CSurfaceManager> manager;
};

// The symbols tinyxml2 finds in the libraries.
int parse_reference(const Style& style)
{
    int symbols = 0;
    for (const auto& l : kLibraries) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        const std::string& text = style.files.at(l.file);
        document.Parse(text.data(), text.size());
        const tinyxml2::XMLElement* list = document.RootElement() ? document.RootElement()->FirstChildElement("symbols")
                                                                  : nullptr;
        for (const tinyxml2::XMLElement* e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
            ++symbols;
    }
    return symbols;
}

tme::CSymbolContainer load_container(const Style& style)
{
    return tme::CSymbolContainer(nullptr, style.manager.get(), style.folder, {}, L"2d.style");
}

// The declared symbols the container holds.
int held_symbols(const tme::CSymbolContainer& container)
{
    int held = 0;
    for (const auto& l : kLibraries)
        for (int i = l.first; i < l.first + l.count; ++i)
            held += container.get_symbol(L"s" + std::to_wstring(i)) != nullptr;
    return held;
}

void BM_TinyXml2Parse(benchmark::State& state)
{
    const Style style;
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_reference(style));
}
BENCHMARK(BM_TinyXml2Parse)->Unit(benchmark::kMillisecond);

void BM_LoadContainer(benchmark::State& state)
{
    const Style style;
    for (auto _ : state)
        benchmark::DoNotOptimize(load_container(style).get_symbol(L"s1"));
}
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Style style;
    int declared = 0;
    for (const auto& l : kLibraries)
        declared += l.count;
    bench_goal::requireSame(parse_reference(style) == declared, "the symbols of the style (tinyxml2)");
    bench_goal::requireSame(held_symbols(load_container(style)) == declared, "the symbols of the style (container)");
    benchmark::RunSpecifiedBenchmarks();
    const auto times = bench_goal::pairedSecondsPerCall([&] { return load_container(style).get_symbol(L"s1"); },
                                                        [&] { return parse_reference(style); });
    bench_goal::ratio("style_load", "tinyxml2", times.first / times.second, bench_goal::Direction::AtMost, 3.0,
                      std::to_string(declared) + " symbols");
    return 0;
}
