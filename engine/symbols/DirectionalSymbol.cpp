#include "engine/symbols/DirectionalSymbol.h"

#include "engine/symbols/LineSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolColors.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

DirectionalSymbol::DirectionalSymbol(const MapSymbol::IO::ElementPtr& element)
{
    std::vector<std::uint32_t> values;
    for (const std::string* name : {&arrow_color_attr, &arrow_border_color_attr, &circle_level0_color_attr,
                                    &circle_level1_color_attr, &circle_level2_color_attr})
        values.push_back(readPremultipliedColor(*element, *name).value);
    setColorValues(colors, values);

    const std::uint32_t moveRadius = MapSymbol::parse_color_value(element->attribute(move_radius_on_screen_attr));
    const std::uint32_t stopRadius = MapSymbol::parse_color_value(element->attribute(stop_radius_on_screen_attr));
    const std::uint32_t level1 = MapSymbol::parse_color_value(element->attribute(stop_level1_radius_percent_attr));
    const std::uint32_t level2 = MapSymbol::parse_color_value(element->attribute(stop_level2_radius_percent_attr));
    geometryAnimator = boost::make_shared<DirectionalGeometryAnimator>(moveRadius, stopRadius, level1, level2);
}

tmrender::SceneNodePtr DirectionalSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    return symbolMakers()->makeMaterialNode(coloredNodeSetup(colors, customColor, 0));
}

boost::shared_ptr<tmrender::IMorphAnimator> DirectionalSymbol::getMorphAnimator(tmrender::AnimationType)
{
    return geometryAnimator;
}

} // namespace tme
