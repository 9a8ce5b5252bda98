#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CLabelableRasterSceneNode;
class CLabelMaterialRenderNode;
class ILabelMaterial;
class ILabelObject;
class SVectorStream;

// What a label material hands to a new label object.
struct SLabelObjectArgs
{
    ILabelMaterial* material = nullptr; // not counted
    std::wstring text;
    SVectorStream* anchorPoints = nullptr; // the label object takes its own count
    std::int32_t multiPoint = 0;
    std::int32_t vAlign = 3;
    std::int32_t hAlign = 3;
    std::uint16_t priority = 0;
    CLabelableRasterSceneNode* icon = nullptr; // the icon of a caption; null for other labels

    SLabelObjectArgs() = default;
    SLabelObjectArgs(ILabelMaterial* labelMaterial, const std::wstring& labelText, SVectorStream* anchors,
                     std::int32_t multi, std::int32_t vertical, std::int32_t horizontal, std::uint32_t labelPriority,
                     CLabelableRasterSceneNode* labelIcon = nullptr)
        : material(labelMaterial), text(labelText), anchorPoints(anchors), multiPoint(multi), vAlign(vertical),
          hAlign(horizontal), priority(std::uint16_t(labelPriority)), icon(labelIcon)
    {
    }
};

// The label objects and label render nodes that label materials make but that the labels layer
// provides. Unless other makers are installed, the engine's own make them.
class ILabelObjectMakers
{
public:
    virtual ~ILabelObjectMakers() = default;
    // A label drawn upright in screen space through the material's text render node provider.
    virtual boost::shared_ptr<ILabelObject> makeScreenLabelObject(const SLabelObjectArgs& args) = 0;
    // A label drawn in the map plane through the material's label render node.
    virtual boost::shared_ptr<ILabelObject> makeMapLabelObject(const SLabelObjectArgs& args) = 0;
    // A new uncounted label render node; null when none can be made.
    virtual CLabelMaterialRenderNode* makeLabelMaterialRenderNode() = 0;
};

// Installs the makers; none restores the engine's own. Guarded by a lock.
void installLabelObjectMakers(const boost::shared_ptr<ILabelObjectMakers>& makers);
// The installed makers; never empty.
boost::shared_ptr<ILabelObjectMakers> labelObjectMakers();

} // namespace tmrender
} // namespace tme
