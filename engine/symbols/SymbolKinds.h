#pragma once

#include "engine/style/StyleTables.h"
#include "engine/symbols/AreaSymbol.h"
#include "engine/symbols/FenceLineSymbol.h"
#include "engine/symbols/FootLineSymbol.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/LineSymbol.h"
#include "engine/symbols/LineWithAutogenSymbol.h"
#include "engine/symbols/LineWithWidthSymbol.h"
#include "engine/symbols/OneWaySymbol.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/PseudoBoldLineSymbol.h"
#include "engine/symbols/PseudoBoldPointSymbol.h"
#include "engine/symbols/RailroadLineSymbol.h"
#include "engine/symbols/SimpleTextSymbol.h"
#include "engine/symbols/TextSymbol.h"
#include "engine/symbols/TrafficLineSymbol.h"

// The symbol kinds of the style format whose drawing is not built yet. Each keeps its
// definition (SymbolDefinition) and takes the tables its kind may refer to.
namespace tme {

// A line-like kind that keeps only its definition: no colours, draws nothing, no animators.
class DefinitionOnlyLineSymbol : public LineSymbol, public SymbolDefinition
{
public:
    DefinitionOnlyLineSymbol(const MapSymbol::IO::ElementPtr& element, tmrender::DeviceType device, bool flag)
        : LineSymbol(device), SymbolDefinition(element, flag)
    {
    }
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor&) override { return {}; }
};

class InvisibleSymbol : public DefinitionOnlySymbol<tmrender::ISymbol>
{
public:
    // The symbol of the kind "invisible", which draws nothing.
    InvisibleSymbol() : DefinitionOnlySymbol(nullptr) {}
    explicit InvisibleSymbol(const MapSymbol::IO::ElementPtr& element) : DefinitionOnlySymbol(element) {}
    tmrender::SymbolClass getSymbolClass() const override { return tmrender::Invisible; }
};


class ModelSymbol : public DefinitionOnlySymbol<tmrender::IModelSymbol>
{
public:
    using DefinitionOnlySymbol::DefinitionOnlySymbol;
};

class AreaWithBorderSymbol : public DefinitionOnlyLineSymbol
{
public:
    AreaWithBorderSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class AreaWithHeightSymbol : public DefinitionOnlySymbol<tmrender::IAreaSymbol>
{
public:
    AreaWithHeightSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::DeviceType device)
        : DefinitionOnlySymbol(element, false)
    {
        (void)animations;
        (void)device;
    }
};

class ModelSymbolVolumetric : public ModelSymbol
{
public:
    ModelSymbolVolumetric(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations)
        : ModelSymbol(element)
    {
        (void)animations;
    }
};

class ModelSymbolFlat : public ModelSymbol
{
public:
    ModelSymbolFlat(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations) : ModelSymbol(element)
    {
        (void)animations;
    }
};








class DirectionalSymbol : public DefinitionOnlySymbol<tmrender::IPointSymbol>
{
public:
    DirectionalSymbol(const MapSymbol::IO::ElementPtr& element) : DefinitionOnlySymbol(element, false) {}
};





class DirectionalRasterSymbol : public DefinitionOnlySymbol<tmrender::IPointSymbol>
{
public:
    DirectionalRasterSymbol(const MapSymbol::IO::ElementPtr& element, const RastersTable* rasters)
        : DefinitionOnlySymbol(element, false)
    {
        (void)rasters;
    }
};

class PoiSymbol : public DefinitionOnlySymbol<tmrender::IPointSymbol>
{
public:
    PoiSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const DynamicsTable* labelings,
              const RastersTable* rasters, tmrender::DeviceType device)
        : DefinitionOnlySymbol(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)rasters;
        (void)device;
    }
};

class PoiWithTextSymbol : public DefinitionOnlySymbol<tmrender::ISymbol>
{
public:
    PoiWithTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      const DynamicsTable* labelings, const RastersTable* rasters, const FontsTable* fonts)
        : DefinitionOnlySymbol(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)rasters;
        (void)fonts;
    }
    tmrender::SymbolClass getSymbolClass() const override { return tmrender::PoiWithText; }
};

class EntranceArrowSymbol : public DefinitionOnlyLineSymbol
{
public:
    EntranceArrowSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

} // namespace tme

// The traffic data kinds derive from InvisibleSymbol above.
#include "engine/symbols/TrafficLineData.h"
