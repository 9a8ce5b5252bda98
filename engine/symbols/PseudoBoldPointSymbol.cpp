#include "engine/symbols/PseudoBoldPointSymbol.h"

#include "engine/symbols/GeneratedLineSymbol.h"
#include "engine/symbols/LineSymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

PseudoBoldPointSymbol::PseudoBoldPointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                             tmrender::ICoordSystem* coordSystem, bool heavyFlag)
    : heavy(heavyFlag)
{
    const MapSymbol::IO::IStyleLibraryElement& e = *element;
    const std::vector<std::string> colorNames = makeColorAttributeNames();
    std::vector<std::uint32_t> own;
    for (const std::string& name : colorNames)
        own.push_back(readPremultipliedColor(e, name).value);
    setColorValues(colors, own);
    readAppearAnimations(e, animations, colorNames, colors, animators);

    PseudoBoldAnimatorSetup setup;
    const float pointWidth = readUnsignedLength(e, common_width_on_screen_attr);
    const float borderWidth = readUnsignedLength(e, pbl_border_width_attr_name);
    setup.scaleStep = readScaleStepFactor(e);
    setup.minScale = readMinScale(e);
    setup.maxScale = readMaxScale(e);
    setup.width = toSceneUnits(coordSystem, pointWidth);
    setup.borderWidth = toSceneUnits(coordSystem, borderWidth);
    animators.setDefaultMorphAnimator(symbolMakers()->makePseudoBoldPointAnimator(setup));
}

tmrender::SceneNodePtr PseudoBoldPointSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    return symbolMakers()->makeMaterialNode(coloredNodeSetup(colors, customColor, 0x100));
}

boost::shared_ptr<tmrender::ISkinAnimator> PseudoBoldPointSymbol::getSkinAnimator(
    tmrender::AnimationType type, const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> PseudoBoldPointSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
