#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CRenderNode.h"

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

// A render node that draws one label text for the provider that made it (`providerId`), with the
// alignment codes it was made with. Label objects hold it and list it with its provider in the
// frames their label is shown.
class CTextRenderNode : public CRenderNode
{
public:
    CTextRenderNode(const std::wstring& text, std::int32_t providerId, std::int32_t hAlign, std::int32_t vAlign)
        : text(text), providerId(providerId), hAlign(hAlign), vAlign(vAlign)
    {
    }
    // Gives back the renderer objects the node keeps of its own.
    virtual void releaseRendererResources() = 0;
    // An extra displacement in dots, set by the label object before each shown frame.
    virtual void setScreenOffset(const tmmath::vector2r& offset) { (void)offset; }

    std::wstring text;
    std::int32_t providerId;
    std::int32_t hAlign;
    std::int32_t vAlign;
};

using CTextRenderNodeList = CRenderNodeList<CTextRenderNode>;

} // namespace tmrender
} // namespace tme
