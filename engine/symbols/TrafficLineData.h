#pragma once

#include "engine/symbols/SymbolKinds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {

// A named element that draws nothing and holds the timing and number list of one traffic
// animation: "time" and "delay_coeff" (unsigned; absent or malformed throw
// MapSymbol::WrongValueFormatException "Attribute value format error.") and the numbers of its
// text, separated by spaces, tabs and newlines (a token that does not begin with a number
// throws "Attribute has value '…' that has invalid formatting."). Immutable once built; the list
// is shared with the animators built from it.
class TrafficData : public InvisibleSymbol
{
public:
    explicit TrafficData(const MapSymbol::IO::ElementPtr& element);

    std::uint32_t time = 0;
    std::uint32_t delayCoeff = 0;
    boost::shared_ptr<const std::vector<float>> values;
};

// "traffic_morph_data": the geometry animation's data, with "morph_coeff" (a float, required).
class TrafficMorphData : public TrafficData
{
public:
    explicit TrafficMorphData(const MapSymbol::IO::ElementPtr& element);

    float morphCoeff = 0;
};

// "traffic_skin_data": the colour animation's data.
class TrafficSkinData : public TrafficData
{
public:
    explicit TrafficSkinData(const MapSymbol::IO::ElementPtr& element) : TrafficData(element) {}
};

} // namespace tme
