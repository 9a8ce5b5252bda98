#pragma once

#include "LabelingTestSupport.h"
#include "engine/io/CMemoryFile.h"
#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/labels/CMapLabelObject.h"
#include "engine/labels/MapLabelData.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFont.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/SRenderTreeContext.h"

#include <memory>
#include <string>

namespace maplabeltest {

using namespace tme::tmrender;
using tme::TInterface;

// A flat view in which one dot is one scene unit and two map metres, four dots make a
// millimetre and a glyph texel at font scale 1 is one dot (96 dots per inch).
class MapLabelViewPort : public labelingtest::FlatViewPort
{
public:
    MapLabelViewPort() : FlatViewPort(200.0f, 100.0f) {}
    using FlatViewPort::metresToSpace;
    using FlatViewPort::spaceToMetres;
    float millimetresToScreen(float v) const override { return v * 4.0f; }
    float screenToMap(float v) const override { return v * 2.0f; }
    float mapToScreen(float v) const override { return v * 0.5f; }
    float metresToSpace(float v) const override { return v * 0.5f; }
    float spaceToMetres(float v) const override { return v * 2.0f; }
    float metresToScreen(float v) const override { return v / CMapLabelMaterialRenderNode::PixelMetres; }
    float getScale() const override { return 1000.0f; }
    float getTilt() const override { return tiltRadians; }
    tmmath::vector3r getScreenXAxis() const override { return axis; }

    float tiltRadians = 0.0f;
    tmmath::vector3r axis{1, 0, 0};
};

class ViewContext : public ISceneContext
{
public:
    explicit ViewContext(ISceneViewPort* v) : view(v) {}
    ISceneViewPort* getViewPort() const override { return view; }
    ISceneViewPort* view;
};

inline std::string glyphXml(int id, int x, int y, int w, int h, int xoffset, int yoffset, int xadvance)
{
    return "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" xoffset=\"" +
           std::to_string(xoffset) + "\" yoffset=\"" + std::to_string(yoffset) + "\" xadvance=\"" +
           std::to_string(xadvance) + "\"/>";
}

// A font whose letters a to e are 6 × 10 texels (lead 1, top 2, advance 8) and whose 'x' is
// 6 × 8 (so the x-height centre is 16 − 4 = 12 texels below the top); line height 20.
inline std::unique_ptr<CTextureFont> smallFont(ISurface* image)
{
    std::string chars;
    for (int c = 'a'; c <= 'e'; ++c)
        chars += glyphXml(c, 8 * (c - 'a'), 0, 6, 10, 1, 2, 8);
    chars += glyphXml('x', 40, 0, 6, 8, 1, 8, 8);
    const std::string xml = "<?xml version=\"1.0\"?><font><info padding=\"0,0,0,0\" size=\"16\"/>"
                            "<common lineHeight=\"20\" base=\"16\"/><chars>" +
                            chars + "</chars><kernings></kernings></font>";
    tme::tml::CMemoryFile file(xml.data(), std::int32_t(xml.size()), "font.xml");
    return std::unique_ptr<CTextureFont>(new CTextureFont(&file, image));
}

// A label material handing out one map-text render node.
class MapMaterial : public ILabelMaterial
{
public:
    MapMaterial() : node(new CMapLabelMaterialRenderNode) { ++node->refCount; }
    ~MapMaterial() { release_node(); }
    ITextRenderNodeProvider* getTextRenderNodeProvider() override { return nullptr; }
    CLabelMaterialRenderNode* getLabelMaterialRenderNode() override { return node; }
    boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring&, SVectorStream*, std::int32_t, std::int32_t,
                                                      std::int32_t, std::uint32_t, void*) override
    {
        return {};
    }
    void release_node()
    {
        if (node && --node->refCount <= 0)
            delete node;
        node = nullptr;
    }
    CMapLabelMaterialRenderNode* node;
};

// A view, a font over a full-coverage glyph image, a material and a context whose visible
// rectangle is the whole screen.
struct MapLabelScene
{
    MapLabelScene() : sceneContext(&view)
    {
        image = TInterface<ISurface>(new CSysMemSurface(SF_A8, {64, 16}, 0u));
        image->fill(255);
        font = smallFont(image.get());
        SLabelMaterialStyle style;
        style.font = font.get();
        style.size = 1.0f;
        style.colors = new SColorStream({0xFFFFFFFFu, 0xFF000000u});
        material.node->setup(style);
        context.sceneContext = &sceneContext;
        const float rect[4] = {0, 0, 200, 100};
        std::copy(rect, rect + 4, context.visibleRect);
    }

    StreamRef<SVectorStream> points(const std::vector<float>& xyz)
    {
        StreamRef<SVectorStream> stream(new SVectorStream);
        std::vector<float> copy(xyz);
        stream->assign(copy.data(), std::uint32_t(copy.size() / 3), 6, true);
        return stream;
    }
    std::unique_ptr<CMapLabelObject> label(const std::wstring& text, const std::vector<float>& xyz,
                                           std::int32_t hAlign = 3)
    {
        const auto stream = points(xyz);
        return std::unique_ptr<CMapLabelObject>(new CMapLabelObject(SLabelObjectArgs(
            &material, text, stream.get(), stream->count > 1 ? 1 : 0, 3, hAlign, 5)));
    }

    MapLabelViewPort view;
    ViewContext sceneContext;
    TInterface<ISurface> image;
    std::unique_ptr<CTextureFont> font;
    MapMaterial material;
    SRenderTreeContext context;
};

} // namespace maplabeltest
