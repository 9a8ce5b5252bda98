#pragma once

#include "engine/scene/RenderNodeLists.h"

namespace tme {
namespace tmrender {

// The skin animation running on a label material's render node: in mode 1 the node is shared
// around each change (saveAnimationState) and let go afterwards (restoreAnimationState). Ending
// the animation empties the shared node's list and drops it.
template <typename Node>
class LabelSkinAnimation
{
public:
    explicit LabelSkinAnimation(int animationMode) : mode(animationMode) {}
    LabelSkinAnimation(const LabelSkinAnimation&) = delete;
    LabelSkinAnimation& operator=(const LabelSkinAnimation&) = delete;
    ~LabelSkinAnimation()
    {
        if (animatedNode) {
            animatedNode->clear();
            release_render_node(animatedNode);
        }
    }

    void save(Node* current)
    {
        if (mode == 1 && !animatedNode && current) {
            animatedNode = current;
            ++current->refCount;
        }
    }
    void restore()
    {
        if (mode == 1 && animatedNode) {
            release_render_node(animatedNode);
            animatedNode = nullptr;
        }
    }

    Node* animatedNode = nullptr; // one render-node count
    int mode;
};

} // namespace tmrender
} // namespace tme
