#include "engine/symbols/AreaSymbol.h"

#include "engine/animators/IAnimator.h"
#include "engine/animators/LinesColorSetAnimator.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tme {

namespace {

tmrender::StreamRef<tmrender::SColorStream> area_color_stream(const std::vector<std::uint32_t>& values)
{
    return tmrender::StreamRef<tmrender::SColorStream>(new tmrender::SColorStream(values));
}

} // namespace

AreaSymbol::AreaSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       const TexturesTable* textures, SymbolResolver& resolver, tmrender::DeviceType device)
    : deviceType(device)
{
    setColorValues(colors, {readPremultipliedColor(*element, common_color_attr).value});

    float textureScaleStep = 1.5f;
    const std::string textureName = element->attribute(common_texture_ref_attr);
    if (!textureName.empty()) {
        const std::string useAlpha = element->attribute(common_texture_use_alpha_attr);
        textureUseAlpha = !useAlpha.empty() && MapSymbol::parse_bool_value(useAlpha);
        const auto found = textures ? textures->find(textureName) : TexturesTable::const_iterator();
        if (!textures || found == textures->end())
            throw InvalidElementReferenceException(common_texture_ref_attr, textureName);
        texture = found->second;
        const std::string step = element->attribute(common_texture_scale_step_attr);
        if (!step.empty())
            textureScaleStep = 1.0f + static_cast<float>(MapSymbol::parse_color_value(step)) * 0.01f;
    }

    const std::string borderName = element->attribute(common_border_ref_attr);
    if (!borderName.empty()) {
        SymbolPtr border = resolver.resolve(borderName);
        if (border && border->getSymbolClass() != tmrender::Invisible)
            borderSymbol = border;
    }

    const bool fillVisible = (colors.data[0] >> 24) != 0;
    bool hasVisibleBorder = false;
    if (borderSymbol)
        mergeBorder(fillVisible, hasVisibleBorder);

    if (fillVisible && hasVisibleBorder)
        animators.setDefaultMorphAnimator(boost::make_shared<LinesColorSetAnimator>(1));
    else
        animators.setDefaultMorphAnimator(symbolMakers()->makePrimitiveHideAnimator(hasVisibleBorder, fillVisible));

    if (!textureName.empty() && deviceType == tmrender::printer) {
        animators.setDefaultSkinAnimator(symbolMakers()->makeTexturedAreaAnimator(textureScaleStep));
        return;
    }
    readAnimations(*element, animations);
    if (hasVisibleBorder)
        combineBorderAnimations(fillVisible);
}

AreaSymbol::AreaSymbol(const tmrender::SColorStream& colours, tmrender::DeviceType device) : deviceType(device)
{
    setColorValues(colors, colorValues(colours));
}

void AreaSymbol::mergeBorder(bool fillVisible, bool& hasVisibleBorder)
{
    const tmrender::SceneNodePtr node = borderSymbol->createSceneNode(tmrender::CustomColor());
    const auto borderStream = node ? symbolMakers()->materialNodeColors(*node) : nullptr;
    const std::vector<std::uint32_t> border = borderStream ? colorValues(*borderStream) : std::vector<std::uint32_t>();
    if (border.empty() || (border[0] >> 24) == 0)
        return;
    hasVisibleBorder = deviceType != tmrender::printer || border[0] != colors.data[0];
    if (!hasVisibleBorder)
        return;
    std::vector<std::uint32_t> merged(border);
    if (fillVisible)
        merged.insert(merged.begin(), colors.data[0]);
    setColorValues(colors, merged);
}

AnimationDescription AreaSymbol::readAreaAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const
{
    AnimationDescription description;
    std::vector<std::uint32_t> start = colorValues(colors);
    if (!animation.attribute(common_color_attr).empty() && !start.empty())
        start[0] = readPremultipliedColor(animation, common_color_attr).value;
    description.colors = area_color_stream(start);
    readAnimationTypeAndTime(animation, description);
    return description;
}

void AreaSymbol::readAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations)
{
    for (const MapSymbol::IO::ElementPtr& animation : animationElements(element, animations)) {
        const AnimationDescription description = readAreaAnimation(*animation);
        AppearAnimatorSetup setup;
        setup.duration = description.time;
        setup.from = description.colors;
        setup.to = area_color_stream(colorValues(colors));
        setup.colorIndex = 0;
        const auto animator = symbolMakers()->makeAppearAnimator(setup);
        if (description.type)
            animators.setSkinAnimator(*description.type, animator);
        else
            animators.setDefaultSkinAnimator(animator);
    }
}

// Per animation type, one fade over the merged colours: the fill starts where the area's own
// animation starts, the border colours where the border symbol's animation starts. The border
// colours sit at entry 1 behind a visible fill and at entry 0 when the fill is transparent
// (then there is no fill entry); the border's start colours are copied at that offset and
// never past the end of the merged colours.
void AreaSymbol::combineBorderAnimations(bool fillVisible)
{
    const std::size_t borderOffset = fillVisible ? 1 : 0;
    const auto makers = symbolMakers();
    for (tmrender::AnimationType type : {tmrender::first_appear, tmrender::switch_up, tmrender::switch_down}) {
        const auto own = animators.getSkinAnimator(type, tmrender::CustomColor());
        const auto border = borderSymbol->getSkinAnimator(type, tmrender::CustomColor());
        if (!own && !border)
            continue;
        std::vector<std::uint32_t> start = colorValues(colors);
        std::uint64_t timing = 0;
        std::uint64_t duration = 0;
        std::vector<std::uint32_t> from;
        if (border && makers->appearAnimatorStart(*border, duration, from)) {
            timing = duration;
            for (std::size_t i = 0; i < from.size() && borderOffset + i < start.size(); ++i)
                start[borderOffset + i] = from[i];
        }
        from.clear();
        if (own && makers->appearAnimatorStart(*own, duration, from)) {
            timing = duration;
            if (fillVisible && !from.empty())
                start[0] = from[0];
        }
        AppearAnimatorSetup setup;
        setup.duration = timing;
        setup.from = area_color_stream(start);
        setup.to = area_color_stream(colorValues(colors));
        setup.colorIndex = 0;
        animators.setSkinAnimator(type, makers->makeAppearAnimator(setup));
    }
}

tmrender::SceneNodePtr AreaSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    MaterialNodeSetup setup;
    setup.tilingTexture = deviceType == tmrender::printer && texture;
    setup.colors = customColorStream(colors, 0, customColor);
    if (setup.tilingTexture) {
        setup.texture = texture;
        setup.materialCode = textureUseAlpha ? 0x201 : 0x200;
    } else {
        setup.materialCode = 0x101;
    }
    setup.flags = 0x100;
    setup.trianglesMergeLinker = deviceType == tmrender::printer;
    return symbolMakers()->makeMaterialNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> AreaSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                       const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> AreaSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
