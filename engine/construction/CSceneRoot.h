#pragma once

#include "engine/labels/LabelingTree.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/IViewComponent.h"

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {

class ISceneViewPort;
struct SRenderTreeContext;

// What the map view engine hands over with a city for the scene roots of its maps.
class ISceneRootHandle
{
public:
    virtual ~ISceneRootHandle() = default;
    // 1 when view settings come from the city's own block rather than from a separate stream;
    // the same answer sets the label placement's layout mode.
    virtual int viewSettingsSource() const = 0;
};

// The root of a scene and a component of the view that draws it. Every frame it places the
// labels of the scene through its placement tree and fills the view's render tree from the
// scene. Label placement has three modes: 0 records every placed label in the placement map,
// 1 replays the recorded map without placing anything, 2 (the start) places live every frame
// and records nothing. Scene thread only.
class CSceneRoot : public ISceneNode, public IViewComponent
{
public:
    explicit CSceneRoot(const boost::shared_ptr<ISceneRootHandle>& handle);
    ~CSceneRoot() override;

    // The frame: the labeling pass, then the scene's render nodes into `renderTree`, the
    // placement debug overlay when asked (not in replay), then the placement tree is emptied.
    void constructViewRenderTree(CRenderTree* renderTree, int) override;
    // A labeling pass without drawing.
    void collectViewLabels() override;
    // Throws std::runtime_error "Unexpected mode" for a mode other than 0, 1 or 2 and keeps the
    // old one. Entering replay empties the placement tree; entering live mode drops the map.
    void setLabelingMode(int mode) override;
    // `object` is the placement map (a labeling::LabelingCache) or null. The map becomes the
    // record target only when record mode is entered afterwards.
    void setLabelingObject(const boost::shared_ptr<void>& object) override;

    // The viewport whose visible area labels are placed in; none places nothing. Not owned.
    void setViewPort(const ISceneViewPort* viewport) { viewport_ = viewport; }
    void setShowPlacementDebug(bool show) { showPlacementDebug_ = show; }
    bool showPlacementDebug() const { return showPlacementDebug_; }

    int labelingMode() const { return labelingMode_; }
    const boost::shared_ptr<labeling::LabelingCache>& labelingInfo() const { return labelingInfo_; }
    labeling::CTree& placementTree() { return placementTree_; }
    const boost::shared_ptr<ISceneRootHandle>& handle() const { return handle_; }

private:
    void placeLabels();
    // Applies the recorded map to the labelable nodes under `node`.
    void restoreLabeling(ISceneNode& node, const labeling::LabelingCache& recorded);

    boost::shared_ptr<ISceneRootHandle> handle_;
    labeling::CTree placementTree_;
    int labelingMode_ = 2;
    boost::shared_ptr<labeling::LabelingCache> labelingInfo_;
    bool showPlacementDebug_ = false;
    const ISceneViewPort* viewport_ = nullptr;
};

} // namespace tmrender
} // namespace tme
