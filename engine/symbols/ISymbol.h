#pragma once

#include "engine/data/DeviceType.h"
#include "engine/style/StyleLibraryElements.h"

namespace tme {
namespace tmrender {

class ICoordSystem;

// A map symbol built from one style element; immutable once built.
class ISymbol
{
public:
    virtual ~ISymbol() = default;
};

class IAreaSymbol : public ISymbol
{
};
class ILineSymbol : public ISymbol
{
};
class IPointSymbol : public ISymbol
{
};
class ITextSymbol : public ISymbol
{
};
class IModelSymbol : public ISymbol
{
};

} // namespace tmrender

// What every symbol kind keeps of its definition until its drawing is built: the element it
// was given (decorated) and, for the pseudo-bold kinds, their flag.
class SymbolDefinition
{
public:
    explicit SymbolDefinition(const MapSymbol::IO::ElementPtr& element, bool flag = false)
        : element_(element), flag_(flag)
    {
    }
    virtual ~SymbolDefinition() = default;
    const MapSymbol::IO::ElementPtr& element() const { return element_; }
    bool flag() const { return flag_; }

private:
    MapSymbol::IO::ElementPtr element_;
    bool flag_;
};

} // namespace tme
