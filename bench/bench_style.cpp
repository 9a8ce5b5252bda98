// Loading a whole map style into a symbol container against a plain tinyxml2 parse of the same
// bytes, the reference: the load should cost at most three parses. The style is made here:
// attribute sets, constants, dynamics, rasters and a few thousand symbols in two libraries.
#include "bench/bench_timing.h"
#include "data/unicore/file_vector_shared.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/style/FileImpl.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
                "\" width_map_cm=\"@c1\" border_color=\"#80FF0000\"><animation type=\"switch_up\"/></wide_line>";
    return text + "</symbols></style_library>\n";
}

struct Style
{
    Style()
    {
        files["2d.style"] = library(0, 3000, true);
        files["common.style"] = library(100000, 1000, false);
        files["icon.png"] = "png";
        folder = boost::make_shared<MemoryFolder>(files);
        manager = new tme::tmrender::CSurfaceManager;
        manager->addLoader(new TinyImages);
    }
    std::map<std::string, std::string> files;
    boost::shared_ptr<Map::IO::IFolder> folder;
    tme::TInterface<tme::tmrender::CSurfaceManager> manager;
};

void parse_reference(const Style& style)
{
    for (const char* name : {"2d.style", "common.style"}) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        const std::string& text = style.files.at(name);
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
}

void load_container(const Style& style)
{
    const tme::CSymbolContainer container(nullptr, style.manager.get(), style.folder, {}, L"2d.style");
    benchmark::DoNotOptimize(container.get_symbol(L"s1"));
}

void BM_TinyXml2Parse(benchmark::State& state)
{
    const Style style;
    for (auto _ : state)
        parse_reference(style);
}
BENCHMARK(BM_TinyXml2Parse)->Unit(benchmark::kMillisecond);

void BM_LoadContainer(benchmark::State& state)
{
    const Style style;
    for (auto _ : state)
        load_container(style);
}
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Style style;
    const double reference = bench_timing::fastest(7, [&] { parse_reference(style); });
    const double load = bench_timing::fastest(7, [&] { load_container(style); });
    std::printf("bench_style: container load / tinyxml2 parse = %.2f (goal <= 3.00)\n", load / reference);
    return 0;
}
