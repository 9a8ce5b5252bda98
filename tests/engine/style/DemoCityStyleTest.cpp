#include "data/container/vort_data_file.h"
#include "engine/io/CMemoryFile.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/symbols/SymbolKinds.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/engine/style/support/StyleWriter.h"
#include "tools/demo_city/city_plan.h"

#include <QImage>

#include <boost/variant/get.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

// The small demo city's style block, map view document and street names, read back from the
// written data file once for the suite.
struct DemoCity
{
    boost::shared_ptr<Map::IO::IFolder> block;
    std::string view;
    std::set<std::wstring> streets;
};

const DemoCity& demo_city_file()
{
    static const DemoCity city = [] {
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
        const std::string path = testing::TempDir() + "demo-style.qzdat";
        datafile_builder::write_file(path, demo_city::generate(plan).build());
        DemoCity out;
        {
            VortData::vort_data_file file(std::wstring(path.begin(), path.end()), false, nullptr);
            out.block = Map::IO::create_block_folder(file.map3d_style_block());
            const unicore::data_view view = file.map3d_view_block().value();
            out.view.resize(view.size());
            view.read_front(&out.view[0], out.view.size());
        }
        std::remove(path.c_str()); // the block folder keeps the file open
        const demo_city::city_tables tables = demo_city::generate_tables(plan);
        const datafile_builder::table* street = tables.find("street");
        for (std::size_t c = 0; street && c < street->columns().size(); ++c)
            if (street->columns()[c].name == "name")
                for (const auto& cell : street->values(c))
                    out.streets.insert(boost::get<std::wstring>(cell));
        return out;
    }();
    return city;
}

// The style names the map's drawing versions ask for.
std::vector<std::string> drawing_styles(const std::string& view)
{
    std::vector<std::string> out;
    const std::string key = " style=\"";
    for (std::size_t at = view.find(key); at != std::string::npos; at = view.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        out.push_back(view.substr(start, view.find('"', start) - start));
    }
    return out;
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The style `style` of the folder answers for every drawing of the demo map, with the kind and
// inherited attributes each layer needs.
void check_style(const boost::shared_ptr<Map::IO::IFolder>& folder, const wchar_t* style, bool extruded)
{
    SCOPED_TRACE(std::string(style, style + std::wcslen(style)));
    tme::TInterface<tme::tmrender::CSurfaceManager> images = new tme::tmrender::CSurfaceManager;
    images->addLoader(new SurfaceLoader::CSurfaceLoaderTGA);
    images->setCache(new tme::tmrender::CSurfaceCache);
    const GeneratedLineTest::ScopedGeneratedLineMakers makers;
    const tme::CSymbolContainer container(nullptr, images.get(), folder, {}, style);

    const std::vector<std::string> styles = drawing_styles(demo_city_file().view);
    ASSERT_GE(styles.size(), 9u);
    for (const std::string& name : styles)
        EXPECT_TRUE(container.get_symbol(wide(name))) << "no symbol for " << name;

    const auto houses = container.get_symbol(L"buildings.houses");
    if (extruded)
        EXPECT_NE(dynamic_cast<tme::AreaWithHeightSymbol*>(houses.get()), nullptr);
    else
        EXPECT_NE(dynamic_cast<tme::AreaSymbol*>(houses.get()), nullptr);
    EXPECT_NE(dynamic_cast<tme::AreaSymbol*>(container.get_symbol(L"areas.water").get()), nullptr);
    EXPECT_NE(dynamic_cast<tme::LineWithWidthSymbol*>(container.get_symbol(L"roads.streets").get()), nullptr);
    EXPECT_NE(dynamic_cast<tme::TextSymbol*>(container.get_symbol(L"street_names.names").get()), nullptr);
    EXPECT_NE(dynamic_cast<tme::PoiWithTextSymbol*>(container.get_symbol(L"pois.filials").get()), nullptr);
    // Roads take the shared road set and the constants.
    const auto road = [&container](const wchar_t* name) {
        const auto symbol = container.get_symbol(name);
        const auto animator = boost::dynamic_pointer_cast<GeneratedLineTest::RecordedPseudoBoldAnimator>(
            symbol ? symbol->getMorphAnimator(tme::tmrender::first_appear) : nullptr);
        return animator ? animator->setup : tme::PseudoBoldAnimatorSetup();
    };
    EXPECT_EQ(road(L"roads.streets").endingType, tme::Round);
    EXPECT_EQ(road(L"roads.streets").width, 800.0f);
    EXPECT_EQ(road(L"roads.ring").width, 1600.0f);
    if (extruded) {
        const auto* house = dynamic_cast<const tme::AreaWithHeightSymbol*>(houses.get());
        ASSERT_NE(house, nullptr);
        ASSERT_EQ(house->colors.count, 4u);
        EXPECT_EQ(house->colors.data[2], 0xFFD9D0C9u); // the roof
    } else {
        const auto* area = dynamic_cast<const tme::AreaSymbol*>(houses.get());
        ASSERT_NE(area, nullptr);
        ASSERT_EQ(area->colors.count, 1u);
        EXPECT_EQ(area->colors.data[0], 0xFFD9D0C9u); // opaque, so unchanged by premultiplying
    }
    EXPECT_NE(container.get_font(L"main"), nullptr);
    EXPECT_FALSE(container.get_symbol(L"no.such"));
}

TEST(DemoCityStyle, LoadsThroughTheDataFileBlockFolder)
{
    const auto& folder = demo_city_file().block;
    EXPECT_EQ(folder->list_files("style"), (std::vector<std::string>{"2d.style", "3d.style", "common.style"}));
    check_style(folder, L"2d.style", false);
    check_style(folder, L"3d.style", true);
}

TEST(DemoCityStyle, LoadsFromADiskFolderOfTheSameFiles)
{
    StyleTest::DiskStyle disk;
    const auto& block = demo_city_file().block;
    for (const std::string& name : block->list_files(""))
        disk.write(name, StyleTest::content_of(*block->open_file(name)));
    check_style(disk.folder(), L"2d.style", false);
    check_style(disk.folder(), L"3d.style", true);
}

TEST(DemoCityStyle, MediaDecode)
{
    const auto& folder = demo_city_file().block;
    // The font texture is a greyscale TGA the engine's loader reads; its descriptor has a glyph
    // for every letter of the street names.
    const std::string texture = StyleTest::content_of(*folder->open_file("main.tga"));
    tme::tml::CMemoryFile file(texture.data(), std::int32_t(texture.size()), "main.tga");
    const tme::TInterface<tme::tmrender::ISurface> surface(SurfaceLoader::CSurfaceLoaderTGA().load(&file, 8));
    ASSERT_TRUE(surface);
    EXPECT_GT(surface->getSize().x * surface->getSize().y, 0);
    const std::string descriptor = StyleTest::content_of(*folder->open_file("main.fnt"));
    std::set<wchar_t> letters;
    for (const std::wstring& street : demo_city_file().streets)
        letters.insert(street.begin(), street.end());
    ASSERT_FALSE(letters.empty());
    for (const wchar_t c : letters)
        EXPECT_NE(descriptor.find("<char id=\"" + std::to_string(std::uint32_t(c)) + "\""), std::string::npos)
            << "no glyph for " << std::uint32_t(c);

    // The POI icon is a PNG of 16 pixels with an opaque middle and clear corners.
    const std::string icon = StyleTest::content_of(*folder->open_file("poi.png"));
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(icon.data()), int(icon.size()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

} // namespace
