#pragma once

#include "engine/scene/CTextureFont.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/SColorStream.h"
#include "engine/scene/TextAlignment.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolAnimatorSet.h"
#include "engine/symbols/SymbolMakers.h"

#include <cstdint>

namespace tme {

// The symbol of "simple_text" elements: a label in one font and colour with an optional halo,
// drawn through a font material node whose render nodes a bound factory makes, or (with
// "new_fonts") through a label material node. With "with_height" a shared height scale moves
// between 0 and 1 when the display mode changes. Colours: entry 0 the text's opacity (every
// byte its alpha), entry 1 the text colour made opaque, entry 2 the halo colour. Immutable once
// built (apart from the animators and the height scale they move).
class SimpleTextSymbol : public tmrender::ITextSymbol
{
public:
    // Reads the element in a fixed order; throws MapSymbol::WrongValueFormatException for bad
    // values, MissedMandatoryAttributeException for an absent "height" or an absent or unknown
    // "font", std::runtime_error "Invalid font type" for a font that is no texture font, and the
    // font loader's errors.
    SimpleTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                     const DynamicsTable* labelings, const FontsTable* fonts);
    // A text of program code: colours {opaque white, text, halo} as given (premultiplied).
    SimpleTextSymbol(const tmrender::CTextureFont* font, tmmath::CPremultipliedColor textColor,
                     tmmath::CPremultipliedColor haloColor, tmrender::VAlignmentType vAlign,
                     tmrender::HAlignmentType hAlign, const tmrender::SLabelOffset& offset);

    // A font material node with a copy of the factory (custom colour not used), or with
    // "new_fonts" a label material node with its own, tinted, copy of the colours.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    // Hands the mode to the height animator; nothing without "with_height".
    void setDisplayMode(std::int32_t mode) override;

    // One "animation" element: the symbol's colours with the opacity of "color" (when given) in
    // entry 0, then "type" and the mandatory "time".
    AnimationDescription readSimpleTextAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const;

    FontRenderNodeFactory renderNodeFactory;
    SymbolAnimatorSet animators;
    tmrender::StreamRef<tmrender::SColorStream> colors;
    tmrender::VAlignmentType verticalAlignment = tmrender::VAlignFromLabel;
    tmrender::HAlignmentType horizontalAlignment = tmrender::HAlignFromLabel;
    const tmrender::CTextureFont* font = nullptr;
    const tmrender::CTextureFont* haloFont = nullptr;
    boost::shared_ptr<tmrender::ParameterScaleFactor> heightScale;
    bool withHeight = false;
    bool newFonts = false;
    float lineHeightFactor = 1;
    float letterSpacingEm = 0;
    float referenceScale = 0;
    float fontScale = 1;
    tmrender::SLabelOffset labelOffset;
    std::uint64_t displaySwitchTime = 0;

private:
    // Keep the font objects alive as long as the symbol.
    boost::shared_ptr<tmrender::IFont> fontObject_;
    boost::shared_ptr<tmrender::IFont> haloFontObject_;
};

} // namespace tme
