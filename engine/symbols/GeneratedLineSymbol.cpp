#include "engine/symbols/GeneratedLineSymbol.h"

#include "engine/scene/ICoordSystem.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

float toSceneUnits(const tmrender::ICoordSystem* coordSystem, float metres)
{
    return coordSystem ? coordSystem->getUnit().fromBase(metres) : metres;
}

std::string mandatoryAttribute(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    std::string value = element.attribute(name);
    if (value.empty())
        throw MissedMandatoryAttributeException(name);
    return value;
}

float readUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    return static_cast<float>(MapSymbol::parse_color_value(element.attribute(name)));
}

float readMandatoryUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    return static_cast<float>(MapSymbol::parse_color_value(mandatoryAttribute(element, name)));
}

float readOptionalUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name,
                                 float fallback)
{
    const std::string text = element.attribute(name);
    return text.empty() ? fallback : static_cast<float>(MapSymbol::parse_color_value(text));
}

float readScaleStepFactor(const MapSymbol::IO::IStyleLibraryElement& element)
{
    return static_cast<float>(1.0 + static_cast<double>(readUnsignedLength(element, pbl_scale_step_attr_name)) * 0.01);
}

float readOptionalScaleStepFactor(const MapSymbol::IO::IStyleLibraryElement& element, float fallback)
{
    return element.attribute(pbl_scale_step_attr_name).empty() ? fallback : readScaleStepFactor(element);
}

float readMinScale(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const float value = readOptionalUnsignedLength(element, pbl_min_scale_attr_name, 0.0f);
    return value != 0.0f ? value : 1.0f;
}

float readMaxScale(const MapSymbol::IO::IStyleLibraryElement& element)
{
    const float value = readOptionalUnsignedLength(element, pbl_max_scale_attr_name, 0.0f);
    return value != 0.0f ? value : tmmath::hardfloat::real32_t::Max;
}

tmrender::SceneNodePtr GeneratedLineSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    return symbolMakers()->makeMaterialNode(lineNodeSetup(customColor));
}

} // namespace tme
