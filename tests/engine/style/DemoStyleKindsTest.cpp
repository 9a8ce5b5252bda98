#include "engine/construction/ProjectCoordSystem.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/style/StyleLibraryElementEnumerator.h"
#include "engine/symbols/SymbolKinds.h"
#include "tests/data/container/DataFileBytes.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"
#include "tools/demo_city/demo_style.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstring>

#include <map>
#include <set>
#include <typeindex>

namespace {

// Stands in for the application's image loader for the demo's PNG rasters: they become
// surfaces of the format asked for; TGA files (the font sheet) go to the engine's TGA loader.
class DemoRasterLoader : public tme::tmrender::ISurfaceLoader
{
public:
    bool canLoad(const tme::tml::path&) override { return true; }
    tme::tmrender::ISurface* load(tme::tml::IReadFile* file, unsigned format) override
    {
        if (fonts_.canLoad(file->getFileName()))
            return fonts_.load(file, format);
        QByteArray bytes(int(file->getSize()), '\0');
        if (file->read(bytes.data(), bytes.size()) != bytes.size())
            return nullptr;
        const QImage image = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || format != tme::tmrender::SF_ARGB8888)
            return nullptr;
        auto* surface = new tme::tmrender::CSysMemSurface(format, {image.width(), image.height()}, 0u);
        auto* out = static_cast<unsigned char*>(surface->lock());
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(out + std::size_t(y) * surface->getPitch(), image.constScanLine(y),
                        std::size_t(image.width()) * 4u);
        surface->unlock();
        return surface;
    }

private:
    SurfaceLoader::CSurfaceLoaderTGA fonts_;
};

// The class and the symbol class every kind of the style format is built as.
struct KindClass
{
    std::type_index type;
    tme::tmrender::SymbolClass symbolClass;
};

const std::map<std::string, KindClass>& kind_classes()
{
    using namespace tme;
    using namespace tme::tmrender;
    static const std::map<std::string, KindClass> kinds = {
        {"area", {typeid(AreaSymbol), Area}},
        {"area_with_border", {typeid(AreaWithBorderSymbol), Line}},
        {"house", {typeid(AreaWithHeightSymbol), Area}},
        {"model_volumetric", {typeid(ModelSymbolVolumetric), Model}},
        {"model_flat", {typeid(ModelSymbolFlat), Model}},
        {"line", {typeid(LineSymbol), Line}},
        {"wide_line", {typeid(LineWithWidthSymbol), Line}},
        {"one_way_line", {typeid(OneWaySymbol), Line}},
        {"traffic_line", {typeid(TrafficLineSymbol), Line}},
        {"traffic_morph_data", {typeid(TrafficMorphData), Invisible}},
        {"traffic_skin_data", {typeid(TrafficSkinData), Invisible}},
        {"railroad_line", {typeid(RailroadLineSymbol), Line}},
        {"fence_line", {typeid(FenceLineSymbol), Line}},
        {"raster_marker", {typeid(PointSymbol), Point}},
        {"simple_text", {typeid(SimpleTextSymbol), Text}},
        {"invisible", {typeid(InvisibleSymbol), Invisible}},
        {"directional_point", {typeid(DirectionalSymbol), Point}},
        {"gen_line", {typeid(LineWithAutogenSymbol), Line}},
        {"pseudo_bold_line", {typeid(PseudoBoldLineSymbol), Line}},
        {"pseudo_bold_line_real_time", {typeid(PseudoBoldLineSymbol), Line}},
        {"pseudo_bold_point", {typeid(PseudoBoldPointSymbol), Point}},
        {"pseudo_bold_point_real_time", {typeid(PseudoBoldPointSymbol), Point}},
        {"foot_line", {typeid(FootLineSymbol), Line}},
        {"text", {typeid(TextSymbol), Text}},
        {"directional_raster", {typeid(DirectionalRasterSymbol), Point}},
        {"poi", {typeid(PoiSymbol), Point}},
        {"poi_with_text", {typeid(PoiWithTextSymbol), PoiWithText}},
        {"entrance_arrow", {typeid(EntranceArrowSymbol), Line}},
    };
    return kinds;
}

// The drawings a small map asks for, one of each geometry the demo map has.
std::vector<demo_city::map_style_use> map_uses()
{
    return {{"areas.water", "area"},          {"buildings.houses", "area_with_height"},
            {"roads.streets", "line_with_level"}, {"street_names.names", "text"},
            {"pois.filials", "poi_with_text"}, {"transport.stops", "point"}};
}

std::wstring wide_name(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The demo style in memory, loaded in metres with an image loader for its rasters and with
// recording makers, so that symbols make their nodes while they load.
class DemoStyle : public testing::Test
{
protected:
    DemoStyle() : images_(new tme::tmrender::CSurfaceManager), metres_(tmmath::SpaceUnit(1.0f))
    {
        images_->addLoader(new DemoRasterLoader);
        images_->setCache(new tme::tmrender::CSurfaceCache);
    }
    tme::CSymbolContainer load(const char* style)
    {
        return tme::CSymbolContainer(&metres_, images_.get(), folder_, tme::tmrender::DeviceType(0), wide_name(style));
    }

    const boost::shared_ptr<Map::IO::IFolder> folder_ =
        Map::IO::create_block_folder(view_of(demo_city::demo_style_block(map_uses(), L"Улица").build()));

private:
    tme::TInterface<tme::tmrender::CSurfaceManager> images_;
    tme::tmrender::ProjectCoordSystem metres_;
    const SymbolTest::ScopedRecordingMakers makers_;
};

// Every symbol the demo style declares, in both variants, is built by the style library as the
// class of its kind, and together they use every kind of the format.
TEST_F(DemoStyle, EverySymbolOfEveryKindLoads)
{
    for (const char* style : {"2d.style", "3d.style"}) {
        SCOPED_TRACE(style);
        const tme::CSymbolContainer container = load(style);
        const auto enumerator = MapSymbol::IO::create_style_library_element_enumerator(folder_);
        std::set<std::string> kinds;
        for (auto cursor = enumerator->enumerate_elements(enumerator->open_style_library(style), "symbols");
             cursor->is_valid(); cursor->next()) {
            const std::string kind = cursor->current()->name(), name = cursor->current()->attribute("name");
            kinds.insert(kind);
            const auto symbol = container.get_symbol(wide_name(name));
            ASSERT_TRUE(symbol) << kind << " " << name << " did not build";
            const auto expected = kind_classes().find(kind);
            ASSERT_NE(expected, kind_classes().end()) << "no kind " << kind;
            const auto& built = *symbol;
            EXPECT_EQ(std::type_index(typeid(built)), expected->second.type) << name;
            EXPECT_EQ(symbol->getSymbolClass(), expected->second.symbolClass) << name;
        }
        std::set<std::string> all;
        for (const auto& kind : kind_classes())
            all.insert(kind.first);
        EXPECT_EQ(kinds, all);

        // The area's border reference resolved to the line, whose colour follows the fill.
        const auto* area = dynamic_cast<const tme::AreaSymbol*>(container.get_symbol(L"kinds.area").get());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->colors.count, 2u);
        EXPECT_NE(container.get_font(L"main"), nullptr);

        // The raster set's PNG files decode, smallest first, with the hot spot at the bottom.
        const auto* marker = dynamic_cast<const tme::PointSymbol*>(container.get_symbol(L"kinds.raster_marker").get());
        ASSERT_NE(marker, nullptr);
        std::vector<std::uint32_t> widths;
        for (const auto& raster : marker->raster->rasters()) {
            widths.push_back(raster->width());
            EXPECT_EQ(float(raster->hotspot().y), 1.0f);
        }
        EXPECT_EQ(widths, (std::vector<std::uint32_t>{16, 24, 32}));
    }
}

} // namespace
