#pragma once

#include "engine/style/FontInstance.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

// One loaded map style: symbols and fonts by name. Read-only once built; fonts are made on
// first use under their own lock, so lookups may come from any thread.
class ISymbolContainer
{
public:
    virtual ~ISymbolContainer() = default;
    // Empty when the style has no symbol of that name.
    virtual boost::shared_ptr<ISymbol> get_symbol(const std::wstring& name) const = 0;
    // A new invisible symbol on every call.
    virtual boost::shared_ptr<ISymbol> get_default_symbol() const = 0;
    // Null when the style has no texture font of that name; owned by the container's data.
    virtual IFont* get_font(const std::wstring& name) const = 0;
};

} // namespace tmrender

// True when the folder opens a non-empty file of that name; the file is not parsed.
bool is_style_library_available(const boost::shared_ptr<::Map::IO::IFolder>& folder, const std::wstring& style_name);

// Loads the style `style_name` of the folder: section by section, every item built once, the
// symbols last. No folder or no such style gives an empty container. A style that does not
// parse, a reference cycle, a missing texture and every failure other than the soft ones of
// one declaration leave the constructor. Loading a style installs the engine's scene-node
// makers for symbols when no makers are installed.
class CSymbolContainer : public tmrender::ISymbolContainer
{
public:
    struct SymbolContainerData
    {
        boost::shared_ptr<AttributeSetsTable> attribute_sets = boost::make_shared<AttributeSetsTable>();
        DynamicsTable animations;
        DynamicsTable labelings;
        RastersTable rasters;
        FontsTable fonts;
        ConstsTable constants;
        TexturesTable textures;
        // Sorted by name, each name once.
        std::vector<std::pair<std::wstring, SymbolPtr>> symbols;
    };

    CSymbolContainer(tmrender::ICoordSystem* coordSystem, tmrender::ISurfaceManager* surfaceManager,
                     const boost::shared_ptr<::Map::IO::IFolder>& folder, tmrender::DeviceType device,
                     const std::wstring& styleName);

    boost::shared_ptr<tmrender::ISymbol> get_symbol(const std::wstring& name) const override;
    boost::shared_ptr<tmrender::ISymbol> get_default_symbol() const override;
    tmrender::IFont* get_font(const std::wstring& name) const override;

private:
    boost::shared_ptr<SymbolContainerData> data_;
};

} // namespace tme
