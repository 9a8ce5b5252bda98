// The map style readers over arbitrary bytes. The first byte picks the reader: a whole style
// loaded into a symbol container (with an atlas index and a TGA font texture cut from the same
// bytes), the typed attribute parsers and the hotspot reader, Base64, the TGA loader, the map
// meta information. Only the documented exceptions may leave a reader.
#include "data/unicore/file_vector_shared.h"
#include "engine/io/CMemoryFile.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/Base64.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/style/FileImpl.h"
#include "engine/style/MapVersion.h"
#include "engine/style/RasterItems.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Memory = unicore::file_vector_shared<unicore::ThreadModeSingle>;

// A folder of named byte strings.
class MemoryFolder : public Map::IO::IFolder
{
public:
    std::map<std::string, std::string> files;

    boost::shared_ptr<Map::IO::IFile> open_file(const std::string& name) override
    {
        const auto found = files.find(name);
        if (found == files.end())
            throw Map::IO::FileNotFoundException(name);
        return boost::make_shared<Map::IO::FileImpl<Memory>>(
            Memory(std::vector<char>(found->second.begin(), found->second.end())), name, 1);
    }
    std::vector<std::string> list_files(const std::string&) override { return {}; }
};

// Decodes any file as a small surface, so rasters, textures and the atlas have images.
class AnyImage : public tme::tmrender::ISurfaceLoader
{
public:
    bool canLoad(const tme::tml::path&) override { return true; }
    tme::tmrender::ISurface* load(tme::tml::IReadFile* file, unsigned format) override
    {
        const std::int32_t size = file->getSize();
        if (size == 0)
            return nullptr;
        auto* surface = new tme::tmrender::CSysMemSurface(format, {size % 7 + 1, size % 5 + 1}, 0u);
        surface->fill(0);
        return surface;
    }
};

void load_style(const std::string& text)
{
    // Thirds: the style, the atlas index, a TGA font texture.
    const std::size_t third = text.size() / 3;
    auto folder = boost::make_shared<MemoryFolder>();
    folder->files["2d.style"] = text.substr(0, third);
    folder->files["inc.style"] = "<style_library><symbols><line name=\"i\"/></symbols></style_library>";
    folder->files["images_atlas.txt"] = text.substr(third, third);
    folder->files["images_atlas.png"] = "atlas";
    folder->files["icon.png"] = "icon";
    folder->files["f.xml"] = "<font/>";
    folder->files["f.tga"] = text.substr(2 * third);
    tme::TInterface<tme::tmrender::CSurfaceManager> manager(new tme::tmrender::CSurfaceManager);
    manager->addLoader(new SurfaceLoader::CSurfaceLoaderTGA);
    manager->addLoader(new AnyImage);
    try {
        const tme::CSymbolContainer container(nullptr, manager.get(), folder, {}, L"2d.style");
        container.get_symbol(L"a");
        container.get_font(L"f");
    } catch (const std::runtime_error&) {
        // Every failure of a style load is a runtime_error with its message.
    }
}

void parse_values(const std::string& text)
{
    const auto guard = [](auto parse) {
        try {
            parse();
        } catch (const MapSymbol::WrongValueFormatException&) {
        }
    };
    guard([&] { MapSymbol::parse_int_value(text); });
    guard([&] { MapSymbol::parse_color_value(text); });
    guard([&] { MapSymbol::parse_uint16_value(text); });
    guard([&] { MapSymbol::parse_int16_value(text); });
    guard([&] { MapSymbol::parse_float_value(text); });
    guard([&] { MapSymbol::parse_bool_value(text); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int mode = (data[0] >= '0' && data[0] <= '9' ? data[0] - '0' : data[0]) % 5;
    switch (mode) {
    case 0:
        load_style(text);
        break;
    case 1:
        parse_values(text);
        break;
    case 2:
        MapSymbol::base64_decode(text);
        break;
    case 3: {
        tme::tml::CMemoryFile file(text.data(), std::int32_t(text.size()), "f.tga");
        SurfaceLoader::CSurfaceLoaderTGA loader;
        for (int format : {8, 1})
            tme::TInterface<tme::tmrender::ISurface>(loader.load(&file, unsigned(format))), file.seek(0);
        break;
    }
    default: {
        tme::tml::CMemoryFile file(text.data(), std::int32_t(text.size()), "");
        MapDataVersion::MapVersion version(&file);
        break;
    }
    }
    return 0;
}
