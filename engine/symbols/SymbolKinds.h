#pragma once

#include "engine/style/StyleTables.h"
#include "engine/symbols/AreaSymbol.h"
#include "engine/symbols/DirectionalRasterSymbol.h"
#include "engine/symbols/DirectionalSymbol.h"
#include "engine/symbols/EntranceArrowSymbol.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/LineSymbol.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/SimpleTextSymbol.h"
#include "engine/symbols/TextSymbol.h"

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

class TrafficData : public InvisibleSymbol
{
public:
    using InvisibleSymbol::InvisibleSymbol;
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

class LineWithWidthSymbol : public DefinitionOnlyLineSymbol
{
public:
    LineWithWidthSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class OneWaySymbol : public DefinitionOnlyLineSymbol
{
public:
    OneWaySymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                 tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class TrafficLineSymbol : public DefinitionOnlySymbol<tmrender::ILineSymbol>
{
public:
    TrafficLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      SymbolResolver& resolver, tmrender::ICoordSystem* coordSystem)
        : DefinitionOnlySymbol(element, false)
    {
        (void)animations;
        (void)resolver;
        (void)coordSystem;
    }
};

class TrafficMorphData : public TrafficData
{
public:
    TrafficMorphData(const MapSymbol::IO::ElementPtr& element) : TrafficData(element) {}
};

class TrafficSkinData : public TrafficData
{
public:
    TrafficSkinData(const MapSymbol::IO::ElementPtr& element) : TrafficData(element) {}
};

class RailroadLineSymbol : public DefinitionOnlyLineSymbol
{
public:
    RailroadLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class FenceLineSymbol : public DefinitionOnlyLineSymbol
{
public:
    FenceLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                    tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class LineWithAutogenSymbol : public DefinitionOnlyLineSymbol
{
public:
    LineWithAutogenSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class PseudoBoldLineSymbol : public DefinitionOnlyLineSymbol
{
public:
    PseudoBoldLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::ICoordSystem* coordSystem, bool flag, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, flag)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class PseudoBoldPointSymbol : public DefinitionOnlySymbol<tmrender::IPointSymbol>
{
public:
    PseudoBoldPointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, bool flag)
        : DefinitionOnlySymbol(element, flag)
    {
        (void)animations;
        (void)coordSystem;
    }
};

class FootLineSymbol : public DefinitionOnlyLineSymbol
{
public:
    FootLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                   tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : DefinitionOnlyLineSymbol(element, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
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

} // namespace tme
