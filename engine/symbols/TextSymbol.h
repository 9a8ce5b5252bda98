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

// The symbol of "text" elements: text along lines drawn through a label material node, with a
// font, an optional halo font and colour, an alignment, a label offset and the line-labeling
// values of its last "labeling" entry. Colours: entry 0 the text colour, entry 1 the halo
// colour, premultiplied. Immutable once built (apart from the animator set's cache).
class TextSymbol : public tmrender::ITextSymbol
{
public:
    // Reads the element in a fixed order; throws MapSymbol::WrongValueFormatException for bad
    // values, MissedMandatoryAttributeException for an absent or unknown "font", and the font
    // loader's errors. The font type is not checked.
    TextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
               const DynamicsTable* labelings, const FontsTable* fonts);

    // A label material node with its own (tinted) copy of the colours, the line labeling and
    // the flat-object flag.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;

    // One "animation" element: the symbol's colours with "color" and "halo_color" (when given)
    // in entries 0 and 1, then "type" and the mandatory "time".
    AnimationDescription readTextAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const;
    // "duplication_spacing_lmu"; 300 when absent.
    static std::uint32_t readDuplicationSpacing(const MapSymbol::IO::IStyleLibraryElement& labeling);
    static LineLabelingParameters readLineLabelingParameters(const MapSymbol::IO::IStyleLibraryElement& labeling);

    SymbolAnimatorSet animators;
    tmrender::SColorStream colors;
    tmrender::VAlignmentType verticalAlignment = tmrender::VAlignFromLabel;
    tmrender::HAlignmentType horizontalAlignment = tmrender::HAlignFromLabel;
    std::uint32_t duplicationSpacing = 300;
    LineLabelingParameters lineLabeling;
    const tmrender::CTextureFont* font = nullptr;
    const tmrender::CTextureFont* haloFont = nullptr;
    tmrender::SLabelOffset labelOffset;
    float lineHeightFactor = 1;
    float letterSpacingEm = 0;
    float referenceScale = 0;
    float fontScale = 1;

private:
    // Keep the font objects alive as long as the symbol.
    boost::shared_ptr<tmrender::IFont> fontObject_;
    boost::shared_ptr<tmrender::IFont> haloFontObject_;
};

} // namespace tme
