#pragma once

#include "engine/scene/IMaterialSceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CLabelMaterialRenderNode;
class ILabelObject;
class ITextRenderNodeProvider;
class SVectorStream;

// What a label node asks of the material it is drawn with.
class ILabelMaterial
{
public:
    // The provider through which screen labels draw; null when the material has none.
    virtual ITextRenderNodeProvider* getTextRenderNodeProvider() = 0;
    // The render node through which map-plane labels draw; null when the material has none.
    virtual CLabelMaterialRenderNode* getLabelMaterialRenderNode() = 0;
    // A new label object for the label's data; empty when the material cannot make one.
    // `sharedData` is the icon of a caption (a CLabelableRasterSceneNode), or null.
    virtual boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring& text, SVectorStream* anchorPoints,
                                                              std::int32_t multiPoint, std::int32_t vAlign,
                                                              std::int32_t hAlign, std::uint32_t priority,
                                                              void* sharedData) = 0;

protected:
    ~ILabelMaterial() = default;
};

// A material node that is also a label material.
class ILabelMaterialSceneNode : public IMaterialSceneNode, public ILabelMaterial
{
};

// The label-material interface of `node` when its type code is exactly one of the label
// materials' (font 0x1805, map plane 0x80000805, icon with caption 0xa0000805); null for any
// other node and for null.
ILabelMaterial* labelMaterialOf(ISceneNode* node);

} // namespace tmrender
} // namespace tme
