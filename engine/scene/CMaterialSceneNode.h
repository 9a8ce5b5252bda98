#pragma once

#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ICustomOrderRendering.h"
#include "engine/scene/IMaterialSceneNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CRenderNode;
class IMaterialRenderNode;
class ISceneContext;
class RenderObjectArena;
class CPrimitiveRenderNodeList;
class CVertexRenderNodeList;

// The working material node. It caches one material render node (made by createRenderNode from
// the symbol's flags) and, in a render pass, appends it to the output list and routes the vertex
// render nodes of its whole subtree into it, so the group's renderer state is set once. Out-of-
// order passes get clones of it, recycled between passes. Skin animators swap its streams and
// its line width through the skin interface. Without a render node it draws nothing and its
// subtree is not visited. Render-node counts are plain: one thread builds and draws.
class CMaterialSceneNode : public IMaterialSceneNode, public ISkinAnimatedSceneNode, public ICustomOrderRendering
{
public:
    static constexpr std::uint32_t type_code = 0x10000805;
    // Factory flags: no render node; a polygonal-line node; low byte 1: an alpha-colour node.
    static constexpr unsigned no_render_node_flag = 0x200;
    static constexpr unsigned polygonal_line_flag = 0x400;

    CMaterialSceneNode() = default;
    ~CMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    IAnimatedSceneNode* getAnimatedNode() override { return static_cast<ISkinAnimatedSceneNode*>(this); }
    ICustomOrderRendering* getCustomOrderRendering() override { return this; }
    // Re-links the linker when the changed bit is set or it holds nothing; then, when there is a
    // render node, an output list and (with a linker) a visible group: begins the material,
    // builds the linked geometry or visits the children, and ends it.
    void constructRenderTree(SRenderTreeContext& context) override;
    SColorStream* getColorStream() const override;
    STextureStream* getTextureStream() const override;

    // Skin animation: mode 1 captures the render node and the line width around each change.
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    void restoreAnimationState(int) override;
    SColorStream* getSavedColorStream() override;
    void setSavedColorStream(SColorStream* stream) override;
    STextureStream* getSavedTextureStream() override;
    void setSavedTextureStream(STextureStream* stream) override;
    // The line width (millimetres) that the next restoreAnimationState puts in force.
    void setSkinParameter(const float& width) override;

    // Puts every clone handed out since the last reset back, cleared, on the free list.
    void resetCustomOrder() override;
    // Saves the context's lists, sets the render node's width and empties it, appends it (or,
    // re-entered, a recycled clone) to the output list and routes the geometry below into it.
    // Without a render node only the saving is done.
    void beginCustomOrder(SRenderTreeContext& context, bool reentered) override;
    // Puts the saved lists back; the context's current material stays.
    void endCustomOrder(SRenderTreeContext& context) override;

    // The render-node factory: 0x200 none, 0x400 polygonal line, low byte 1 alpha colour, else
    // solid colour.
    virtual IMaterialRenderNode* createRenderNode(unsigned flags);

    // Drops the cached render node and keeps a new one from createRenderNode (may be none).
    void rebuildRenderNode(unsigned flags);
    // Hand the stream to the render node; nothing without one.
    void setColorStream(SColorStream* stream);
    void setTextureStream(STextureStream* stream);
    // Millimetres, 0 for one dot; in force from the next begin of the material.
    void setLineWidth(const float& width) { lineWidth = width; }
    float getLineWidth() const { return lineWidth; }
    // A change reaches an alpha-colour render node (opaque with depth writes while set).
    void setDepthWriting(bool writing);
    bool isDepthWriting() const { return depthWriting; }
    RenderObjectArena* ensureRenderNodeArena();
    void releaseRenderNodeArena();
    // Called by every symbol once the node is configured; nothing to do.
    void finishSetup() {}

    IMaterialRenderNode* renderNode = nullptr; // counted
    float lineWidth = 0.0f;
    bool depthWriting = false;
    RenderObjectArena* renderNodeArena = nullptr; // owned
    std::vector<IMaterialRenderNode*> freeRenderNodes; // counted
    std::vector<IMaterialRenderNode*> usedRenderNodes; // counted

    struct SkinTarget
    {
        IMaterialRenderNode* node; // counted, may be null
        int mode;
    };
    struct SkinLineWidth
    {
        float value;
        int mode;
    };
    std::unique_ptr<SkinTarget> skinTarget;
    std::unique_ptr<SkinLineWidth> skinLineWidth;

    ISceneContext* savedSceneContext = nullptr;
    CVertexRenderNodeList* savedVertexList = nullptr;
    CPrimitiveRenderNodeList* savedPrimitiveList = nullptr;

protected:
    // Resets and re-links the linker when the changed bit is set or it holds nothing; answers
    // whether the node counts as linked (a linker, a render node and an output list).
    bool linkIfNeeded(boost::shared_ptr<ISceneLinker>& held, SRenderTreeContext& context);
    // With linked content: builds the merged geometry and refreshes its data when the data-changed
    // bit is set; otherwise the default child traversal.
    void constructContent(const boost::shared_ptr<ISceneLinker>& held, bool linked, SRenderTreeContext& context);
    // The render node's line width in dots for the width in millimetres: at least one dot.
    static std::int32_t lineWidthInDots(float millimetres, const SRenderTreeContext& context);
};

// Drops one count of a render node, destroying it at 0; null does nothing.
void releaseRenderNode(CRenderNode* node);

} // namespace tmrender
} // namespace tme
