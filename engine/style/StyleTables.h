#pragma once

#include "engine/scene/ISurface.h"
#include "engine/style/RasterItems.h"
#include "engine/style/StyleElementDecorators.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace tme {

class FontInstance;
namespace tmrender {
class ISymbol;
}

using DynamicsTable = std::map<std::string, boost::shared_ptr<AttributesDeepDerivedStyleLibraryElement>>;
using RastersTable = std::map<std::string, boost::shared_ptr<MapSymbol::RasterItem>>;
using FontsTable = std::map<std::string, boost::shared_ptr<FontInstance>>;
using TexturesTable = std::map<std::string, TInterface<tmrender::ISurface>>;
using SymbolPtr = boost::shared_ptr<tmrender::ISymbol>;
using SymbolResolver = MapSymbol::IReferenceResolver<SymbolPtr>;

} // namespace tme
