#pragma once

#include "engine/scene/CTextureFont.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/RasterItems.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/PoiRasterTable.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tme {

// A caption attribute given to a POI with text that has no "font". Not a reason to try the
// next definition of the symbol.
class AttributeConflictException : public std::runtime_error
{
public:
    AttributeConflictException(const std::string& attribute, const std::string& needed)
        : std::runtime_error("Attribute: " + attribute + " should not be used without attribute: " + needed)
    {
    }
};

// The symbol of "poi_with_text" elements: an icon chosen by object class and pixel size, with
// an optional caption in a texture font (text colour and halo, centred under the icon). Nodes
// share the symbol's icon table, filled on the first node request. Immutable once built apart
// from that table; nodes may outlive the symbol.
class PoiWithTextSymbol : public tmrender::ISymbol
{
public:
    // Reads the icon attributes, the caption attributes, the animations, the labeling margins
    // and the class rasters, in that order. Throws MissedMandatoryAttributeException (also for
    // an unknown "font"), InvalidElementReferenceException (also for an unknown "animation_ref"
    // or "labeling_ref"), AttributeConflictException for a caption attribute without "font",
    // MapSymbol::WrongValueFormatException for malformed values, and the font loader's errors.
    PoiWithTextSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      const DynamicsTable* labelings, const RastersTable* rasters, const FontsTable* fonts);

    // An icon-with-caption node (icon only without a caption) sharing the icon table and with a
    // copy of the margins. The custom colour is not used.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    // The height animator for every type when "with_height" is false, else none.
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    tmrender::SymbolClass getSymbolClass() const override { return tmrender::PoiWithText; }

    boost::shared_ptr<MapSymbol::RasterItem> raster;
    float width = 0;
    float referenceScale = 0;
    bool withHeight = true;
    boost::shared_ptr<tmrender::ParameterScaleFactor> heightScale;
    std::uint64_t displaySwitchTime = 0;
    boost::shared_ptr<PoiRasterTable> rasterTable;
    const tmrender::CTextureFont* font = nullptr; // none without a caption
    float fontHeight = 0;
    tmrender::StreamRef<tmrender::SColorStream> colors; // none without a caption
    float lineHeightFactor = 1;
    float letterSpacing = 0;
    tmrender::SLabelOffset labelOffset;
    std::vector<ClassRaster> classRasters;
    SymbolAnimatorSet animators;
    tmrender::SLabelingMarginsLMU labelingMargins;

private:
    void readCaption(const MapSymbol::IO::IStyleLibraryElement& element, const FontsTable* fonts);
    void readClassRasters(const MapSymbol::IO::IStyleLibraryElement& element, const RastersTable* rasters);

    boost::shared_ptr<tmrender::IFont> fontObject_; // keeps `font` alive
};

} // namespace tme
