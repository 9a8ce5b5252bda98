#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/ISurface.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class CTextureFont;
class CTextureFontRenderNode;
struct ParameterScaleFactor;
struct SLabelOffset;

// The wanted size of an icon in tenths of a millimetre, the view scale at which it applies (0:
// the size does not follow the view scale) and its images by width in dots.
struct SIconSizeEntry
{
    float size = 0.0f;
    float referenceScale = 0.0f;
    std::map<std::uint32_t, std::uint32_t> sizeToIndex; // image width → index into images
};

struct SIconImage
{
    TInterface<ISurface> image;
    tmmath::vector2r anchor{0.0f, 0.0f};
};

// The icon images of a symbol, shared by all its material nodes. Textures are made from the
// images once, at the first render pass, and again when the images changed in number.
struct SIconImageTable
{
    std::unordered_map<std::uint32_t, SIconSizeEntry> sizeEntries; // by raster index
    SIconSizeEntry defaultSizeEntry; // for raster indices missing from sizeEntries
    std::vector<SIconImage> images;
    StreamRef<STextureStream> textures; // one per image; null slots for images without one
};

// An image index and how many times to magnify it.
struct SIconImageChoice
{
    std::uint32_t index = 0;
    std::uint16_t magnification = 1;
};

// The image nearest `wantedDots` (a tie takes the smaller); magnification 1 up to the largest
// width, beyond it wanted / largest rounded, saturating at 65535 (0 when the largest is 0).
SIconImageChoice chooseIconImage(const std::map<std::uint32_t, std::uint32_t>& sizeToIndex, float wantedDots);

// The material of a layer of icons with captions: one raster render node draws all its icons,
// each with the image that best fits its wanted size in the current view, and one caption
// render node draws the captions of accepted icons. Captions get label objects only while it
// has a caption render node. The image table is not owned and must outlive the node. Scene
// thread only.
class CPoiWithTextMaterialSceneNode : public CMaterialSceneNode, public IRasterMaterial, public ILabelMaterial
{
public:
    static constexpr std::uint32_t type_code = 0xa0000805;

    CPoiWithTextMaterialSceneNode(SIconImageTable* table, const SRasterMargins& margins);
    ~CPoiWithTextMaterialSceneNode() override;

    // A new raster render node; no caption render node.
    void initRenderNodes();
    // A new raster render node and a caption render node of the font (top, centred).
    void initRenderNodes(const CTextureFont* font, const boost::shared_ptr<ParameterScaleFactor>& scaleFactor,
                         float lineSpacing, SColorStream* colors, const SLabelOffset& offset);
    // Chooses image and magnification for a labelable icon; other nodes are passed over. True.
    bool setChildRasterParams(ISceneNode* node, float fixedFactor, float scaledFactor);

    std::uint32_t typeCode() const override { return type_code; }
    void collectLabels(SRenderTreeContext& context) override;
    // Makes the textures when needed, chooses every icon's image, then lists the captions and
    // the icons (captions first) when they have something to draw.
    void constructRenderTree(SRenderTreeContext& context) override;
    // Reaches the captions as well as the icons.
    void setSavedColorStream(SColorStream* stream) override;

    const SRasterMargins& getMargins() override { return margins; }
    ITexture2d* getTexture(int index) override;
    float getScaleFactor() override;
    void getRasterParams(SRasterParams& out, ISceneViewPort* viewport, unsigned rasterIndex) override;
    int getSkinValue() override;
    void setSkinValue(int value) override;

    ITextRenderNodeProvider* getTextRenderNodeProvider() override;
    CLabelMaterialRenderNode* getLabelMaterialRenderNode() override { return nullptr; }
    // A screen label object that knows its icon; empty without a caption render node.
    boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring& text, SVectorStream* anchorPoints,
                                                      std::int32_t multiPoint, std::int32_t vAlign,
                                                      std::int32_t hAlign, std::uint32_t priority,
                                                      void* sharedData) override;

    CTextureFontRenderNode* getCaptionRenderNode() const { return captionRenderNode; }

private:
    const SIconSizeEntry& sizeEntry(std::uint32_t rasterIndex) const;
    void ensureTextures(SRenderTreeContext& context);
    void replaceRasterRenderNode();

    SIconImageTable* imageTable; // not owned
    SRasterMargins margins;
    CTextureFontRenderNode* captionRenderNode = nullptr; // one render-node count
};

} // namespace tmrender
} // namespace tme
