#include "engine/symbols/AreaWithBorderSymbol.h"

#include "engine/animators/AreaWithBorderAnimator.h"
#include "engine/scene/ICoordSystem.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace tme {

AreaWithBorderSymbol::AreaWithBorderSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                           tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : LineSymbol(element, animations, makeColorAttributeNames(), device)
{
    float borderWidth = static_cast<float>(MapSymbol::parse_color_value(element->attribute(common_width_on_map_attr)));
    if (coordSystem)
        borderWidth = coordSystem->getUnit().fromBase(borderWidth);

    // A step of 0 makes the quantiser a plain clamp, so the stepped scale is always 100.
    animators.setDefaultMorphAnimator(boost::make_shared<AreaWithBorderAnimator>(borderWidth, 0.0f, 100.0f, 100.0f, 1));

    for (tmrender::AnimationType type : {tmrender::first_appear, tmrender::switch_up, tmrender::switch_down}) {
        if (animators.getSkinAnimator(type, tmrender::CustomColor()))
            throw std::runtime_error("AreaWithBorderSymbol: Animation is not supported!");
    }
}

tmrender::SceneNodePtr AreaWithBorderSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    MaterialNodeSetup setup = lineNodeSetup(customColor);
    setup.morphingLinker = true;
    return symbolMakers()->makeMaterialNode(setup);
}

} // namespace tme
