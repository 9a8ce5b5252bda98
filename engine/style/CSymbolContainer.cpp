#include "engine/style/CSymbolContainer.h"

#include "data/unicore/text.h"
#include "engine/style/StyleLibraryElementEnumerator.h"
#include "engine/style/SymbolFactory.h"
#include "engine/symbols/SceneSymbolMakers.h"
#include "engine/symbols/SymbolKinds.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tme {

using NamedSymbol = std::pair<std::wstring, SymbolPtr>;

bool is_style_library_available(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::wstring& style_name)
{
    if (!folder)
        return false;
    try {
        MapSymbol::IO::create_style_library_file(folder->open_file(unicore::utf32_to_utf8(style_name.c_str())));
        return true;
    } catch (...) {
        return false;
    }
}

CSymbolContainer::CSymbolContainer(tmrender::ICoordSystem* coordSystem, tmrender::ISurfaceManager* surfaceManager,
                                   const boost::shared_ptr<Map::IO::IFolder>& folder, tmrender::DeviceType device,
                                   const std::wstring& styleName)
    : data_(boost::make_shared<SymbolContainerData>())
{
    if (!is_style_library_available(folder, styleName))
        return;
    if (surfaceManager == nullptr)
        throw std::runtime_error("Invalid surface manager: <null>");
    // Symbols make the engine's scene nodes unless other makers were installed.
    installSymbolMakersIfNone(boost::make_shared<SceneSymbolMakers>());
    const TInterface<tmrender::ISurfaceManager> manager(surfaceManager);
    const auto enumerator = MapSymbol::IO::create_style_library_element_enumerator(folder);
    const auto root = enumerator->open_style_library(unicore::utf32_to_utf8(styleName.c_str()));
    auto section = [&](const char* name) { return enumerator->enumerate_elements(root, name); };
    SymbolContainerData& data = *data_;

    AttributesSetFactory sets;
    MapSymbol::DefaultSymbolsStrategy<boost::shared_ptr<AttributesSet>>::load_items(section("attributes_sets"), sets,
                                                                                    *data.attribute_sets);
    const boost::shared_ptr<const AttributeSetsTable> setsTable = data.attribute_sets;
    DeepDerivedElementsFactory animations(animation_item, setsTable);
    MapSymbol::DefaultSymbolsStrategy<DynamicsTable::mapped_type>::load_items(section("dynamics"), animations,
                                                                              data.animations);
    DeepDerivedElementsFactory labelings(labeling_item, setsTable);
    MapSymbol::DefaultSymbolsStrategy<DynamicsTable::mapped_type>::load_items(section("dynamics"), labelings,
                                                                              data.labelings);
    ConstsFactory consts;
    MapSymbol::DefaultSymbolsStrategy<ConstItem>::load_items(section("consts"), consts, data.constants);
    {
        const RasterAtlas atlas(folder, *manager);
        MapSymbol::InternalRasterFactory rasters(*manager, folder, atlas);
        std::map<std::string, MapSymbol::InternalRasterWrapper> internal;
        MapSymbol::DefaultSymbolsStrategy<MapSymbol::InternalRasterWrapper>::load_items(section("media"), rasters,
                                                                                        internal);
        for (const auto& item : internal)
            data.rasters.emplace(item.first, MapSymbol::wrap_rasters(item.second));
    }
    FontCreator fonts(*manager, folder);
    MapSymbol::DefaultSymbolsStrategy<FontsTable::mapped_type>::load_items(section("media"), fonts, data.fonts);
    TextureSurfaceFactory textures(*manager, folder);
    MapSymbol::DefaultSymbolsStrategy<TexturesTable::mapped_type>::load_items(section("media"), textures,
                                                                              data.textures);
    const SymbolFactory factory(coordSystem, *data.attribute_sets, data.animations, data.labelings, data.constants,
                                data.rasters, data.textures, data.fonts, device);
    // UTF-8 sorts like the code points it encodes, so the names arrive in the wide table's order;
    // only malformed names, read alike, can break it.
    MapSymbol::DefaultSymbolsStrategy<SymbolPtr>::load_items_in_order(
        section("symbols"), factory, [&](const std::string& name, SymbolPtr&& symbol) {
            data.symbols.emplace_back(unicore::utf8_string_to_utf32(name), std::move(symbol));
        });
    const auto byName = [](const NamedSymbol& a, const NamedSymbol& b) { return a.first < b.first; };
    const auto sameName = [](const NamedSymbol& a, const NamedSymbol& b) { return a.first == b.first; };
    const auto outOfOrder = [&](const NamedSymbol& a, const NamedSymbol& b) { return !byName(a, b); };
    if (std::adjacent_find(data.symbols.begin(), data.symbols.end(), outOfOrder) != data.symbols.end()) {
        // The first of the names read alike stays, as it would in a table by name.
        std::stable_sort(data.symbols.begin(), data.symbols.end(), byName);
        data.symbols.erase(std::unique(data.symbols.begin(), data.symbols.end(), sameName), data.symbols.end());
    }
}

boost::shared_ptr<tmrender::ISymbol> CSymbolContainer::get_symbol(const std::wstring& name) const
{
    const auto& symbols = data_->symbols;
    const auto found = std::lower_bound(symbols.begin(), symbols.end(), name,
                                        [](const NamedSymbol& symbol, const std::wstring& n) { return symbol.first < n; });
    return found == symbols.end() || found->first != name ? nullptr : found->second;
}

boost::shared_ptr<tmrender::ISymbol> CSymbolContainer::get_default_symbol() const
{
    return boost::make_shared<InvisibleSymbol>();
}

tmrender::IFont* CSymbolContainer::get_font(const std::wstring& name) const
{
    const std::string utf8 = unicore::utf16_to_utf8(unicore::utf32_to_utf16(name.c_str()));
    const auto found = data_->fonts.find(utf8);
    return found == data_->fonts.end() ? nullptr : found->second->font().get();
}

} // namespace tme
