#pragma once

#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"

// The symbol kinds of the style format. Each keeps its definition (SymbolDefinition) and takes
// the tables its kind may refer to; their drawing is built by the symbol subsystem.
namespace tme {

class InvisibleSymbol : public tmrender::ISymbol, public SymbolDefinition
{
public:
    // The symbol of the kind "invisible", which draws nothing.
    InvisibleSymbol() : SymbolDefinition(nullptr) {}
    explicit InvisibleSymbol(const MapSymbol::IO::ElementPtr& element) : SymbolDefinition(element) {}
};

class TrafficData : public InvisibleSymbol
{
public:
    using InvisibleSymbol::InvisibleSymbol;
};

class ModelSymbol : public tmrender::IModelSymbol, public SymbolDefinition
{
public:
    using SymbolDefinition::SymbolDefinition;
};

class LineSymbol : public tmrender::ILineSymbol, public SymbolDefinition
{
public:
    LineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, tmrender::DeviceType device,
               bool flag = false)
        : SymbolDefinition(element, flag)
    {
        (void)animations;
        (void)device;
    }
};

class AreaSymbol : public tmrender::IAreaSymbol, public SymbolDefinition
{
public:
    AreaSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const TexturesTable* textures,
               SymbolResolver& resolver, tmrender::DeviceType device)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)textures;
        (void)resolver;
        (void)device;
    }
};

class AreaWithBorderSymbol : public LineSymbol
{
public:
    AreaWithBorderSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class AreaWithHeightSymbol : public tmrender::IAreaSymbol, public SymbolDefinition
{
public:
    AreaWithHeightSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::DeviceType device)
        : SymbolDefinition(element, false)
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

class LineWithWidthSymbol : public LineSymbol
{
public:
    LineWithWidthSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class OneWaySymbol : public LineSymbol
{
public:
    OneWaySymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                 tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class TrafficLineSymbol : public tmrender::ILineSymbol, public SymbolDefinition
{
public:
    TrafficLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      SymbolResolver& resolver, tmrender::ICoordSystem* coordSystem)
        : SymbolDefinition(element, false)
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

class RailroadLineSymbol : public LineSymbol
{
public:
    RailroadLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class FenceLineSymbol : public LineSymbol
{
public:
    FenceLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                    tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class PointSymbol : public tmrender::IPointSymbol, public SymbolDefinition
{
public:
    PointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const RastersTable* rasters,
                tmrender::DeviceType device)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)rasters;
        (void)device;
    }
};

class SimpleTextSymbol : public tmrender::ITextSymbol, public SymbolDefinition
{
public:
    SimpleTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                     const DynamicsTable* labelings, const FontsTable* fonts)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)fonts;
    }
};

class DirectionalSymbol : public tmrender::IPointSymbol, public SymbolDefinition
{
public:
    DirectionalSymbol(const MapSymbol::IO::ElementPtr& element) : SymbolDefinition(element, false) {}
};

class LineWithAutogenSymbol : public LineSymbol
{
public:
    LineWithAutogenSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class PseudoBoldLineSymbol : public LineSymbol
{
public:
    PseudoBoldLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::ICoordSystem* coordSystem, bool flag, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, flag)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class PseudoBoldPointSymbol : public tmrender::IPointSymbol, public SymbolDefinition
{
public:
    PseudoBoldPointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, bool flag)
        : SymbolDefinition(element, flag)
    {
        (void)animations;
        (void)coordSystem;
    }
};

class FootLineSymbol : public LineSymbol
{
public:
    FootLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                   tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

class TextSymbol : public tmrender::ITextSymbol, public SymbolDefinition
{
public:
    TextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
               const DynamicsTable* labelings, const FontsTable* fonts)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)fonts;
    }
};

class DirectionalRasterSymbol : public tmrender::IPointSymbol, public SymbolDefinition
{
public:
    DirectionalRasterSymbol(const MapSymbol::IO::ElementPtr& element, const RastersTable* rasters)
        : SymbolDefinition(element, false)
    {
        (void)rasters;
    }
};

class PoiSymbol : public tmrender::IPointSymbol, public SymbolDefinition
{
public:
    PoiSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, const DynamicsTable* labelings,
              const RastersTable* rasters, tmrender::DeviceType device)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)rasters;
        (void)device;
    }
};

class PoiWithTextSymbol : public tmrender::ISymbol, public SymbolDefinition
{
public:
    PoiWithTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      const DynamicsTable* labelings, const RastersTable* rasters, const FontsTable* fonts)
        : SymbolDefinition(element, false)
    {
        (void)animations;
        (void)labelings;
        (void)rasters;
        (void)fonts;
    }
};

class EntranceArrowSymbol : public LineSymbol
{
public:
    EntranceArrowSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
        : LineSymbol(element, animations, device, false)
    {
        (void)animations;
        (void)coordSystem;
        (void)device;
    }
};

} // namespace tme
