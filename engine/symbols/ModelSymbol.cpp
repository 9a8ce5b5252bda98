#include "engine/symbols/ModelSymbol.h"

#include "engine/animators/IAnimator.h"
#include "engine/scene/CTransformSceneNode.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

const float ModelSymbol::flat_height_ = 0.1f;

namespace {

// The lower bound the model height animators start from.
constexpr float model_height_start = 0.1f;

tmrender::StreamRef<tmrender::SColorStream> model_color_stream(const std::vector<std::uint32_t>& values)
{
    return tmrender::StreamRef<tmrender::SColorStream>(new tmrender::SColorStream(values));
}

} // namespace

void ModelSymbol::readModel(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                            bool volumetric)
{
    const std::string* const names[] = {&model_texture_color_name, &model_contour_color_name};
    std::vector<std::uint32_t> own;
    for (const std::string* name : names)
        own.push_back(readPremultipliedColor(element, *name).value);
    setColorValues(colors, own);

    const auto makers = symbolMakers();
    for (const MapSymbol::IO::ElementPtr& animation : animationElements(element, animations)) {
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        std::vector<std::uint32_t> start = own;
        bool coloured = false;
        for (std::size_t i = 0; i < 2; ++i) {
            if (animation->attribute(*names[i]).empty())
                continue;
            start[i] = readPremultipliedColor(*animation, *names[i]).value;
            coloured = true;
        }
        if (coloured) {
            AppearAnimatorSetup fade;
            fade.duration = description.time;
            fade.from = model_color_stream(start);
            fade.to = model_color_stream(own);
            const auto skin = makers->makeAppearAnimator(fade);
            if (description.type)
                animators.setSkinAnimator(*description.type, skin);
            else
                animators.setDefaultSkinAnimator(skin);
        }
        if (volumetric) {
            const auto height = makers->makeHeightTransformAnimator(description.time, model_height_start, 1.0f);
            if (description.type)
                animators.setTransformAnimator(*description.type, height);
            else
                animators.setDefaultTransformAnimator(height);
        }
    }

    if (!animators.defaultSkinAnimator) {
        AppearAnimatorSetup fade;
        fade.from = model_color_stream(own);
        fade.to = model_color_stream(own);
        animators.setDefaultSkinAnimator(makers->makeAppearAnimator(fade));
    }
    if (!volumetric)
        animators.setDefaultTransformAnimator(makers->makeHeightTransformAnimator(0, model_height_start, flat_height_));
    else if (!animators.defaultTransformAnimator)
        animators.setDefaultTransformAnimator(makers->makeHeightTransformAnimator(0, model_height_start, 1.0f));
}

tmrender::SceneNodePtr ModelSymbol::createSceneNode(const tmrender::CustomColor&)
{
    return {};
}

tmrender::SceneNodePtr ModelSymbol::createTransformSceneNode()
{
    auto* node = new tmrender::CTransformSceneNode;
    tmrender::SceneNodePtr held(node);
    node->setTransform(tmmath::IdentityMatrix);
    return held;
}

boost::shared_ptr<tmrender::ISkinAnimator> ModelSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                        const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> ModelSymbol::getMorphAnimator(tmrender::AnimationType)
{
    return {};
}

boost::shared_ptr<tmrender::ITransformAnimator> ModelSymbol::getTransformAnimator(tmrender::AnimationType type)
{
    return animators.getTransformAnimator(type);
}

ModelSymbolFlat::ModelSymbolFlat(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations)
{
    readModel(*element, animations, false);
}

ModelSymbolVolumetric::ModelSymbolVolumetric(const MapSymbol::IO::ElementPtr& element,
                                             const DynamicsTable* animations)
{
    readModel(*element, animations, true);
}

} // namespace tme
