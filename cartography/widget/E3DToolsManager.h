#pragma once

#include "cartography/widget/CartoWidgetTypes.h"
#include "cartography/widget/TouchTool.h"

#include "carto/input/Events.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <QList>

#include <vector>

namespace Carto {
class ITool;
class Viewport;
} // namespace Carto

namespace Cartography {

// Installs the map's input tools on a viewport and reports what they see: the touch tool (drag,
// pinch, twist, fling), identification of a tap, long touches, a double tap zooming in, a
// two-finger tap zooming out and the mouse wheel. GUI thread only; the viewport outlives the
// attachment.
class E3DToolsManager
{
public:
    struct Callbacks
    {
        TouchTool::MoveCallback interaction;
        boost::function<void(const Carto::Point2d<int>&, const QList<IdentifiedE3DObject>&)> identify;
        boost::function<void(const Carto::Point2d<int>&, Carto::LongTouchStage)> longTouch;
        boost::function<bool(const Carto::Point2d<int>&)> zoomOutAt;
        boost::function<bool(const Carto::Point2d<int>&)> zoomInAt;
        boost::function<void()> mapMoved;
    };

    E3DToolsManager();
    ~E3DToolsManager();
    E3DToolsManager(const E3DToolsManager&) = delete;
    E3DToolsManager& operator=(const E3DToolsManager&) = delete;

    // Replaces a former attachment.
    void Attach(Carto::Viewport* viewport, const Callbacks& callbacks);
    // Removes the tools; nothing when not attached.
    void Detach();
    // The 3D objects under the screen point, best first; empty when not attached.
    QList<IdentifiedE3DObject> IdentifyObjectsAt(const Carto::Point2d<int>& point) const;

private:
    Carto::Viewport* viewport_ = nullptr;
    std::vector<boost::shared_ptr<Carto::ITool>> tools_;
};

} // namespace Cartography
