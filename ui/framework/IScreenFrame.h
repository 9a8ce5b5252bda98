#pragma once

#include "ui/framework/FrameContext.h"

#include <QVariant>

class QGraphicsWidget;

namespace System {

// A screen of the application, a component found by its names. GUI thread only.
class IScreenFrame
{
public:
    virtual ~IScreenFrame() = default;
    // A state value kept by every frame; 3 when the frame is constructed.
    virtual int GetFrameState() const = 0;
    // The frame's graphics widget, built on the first call and owned by the frame.
    virtual QGraphicsWidget* GetFrameWidget() = 0;
    // The screen manager has switched to this frame with `context` and `parameter`.
    virtual void Activate(const IFrameContextPtr& context, int kind, const QVariant& parameter) = 0;
};

using IScreenFramePtr = boost::shared_ptr<IScreenFrame>;

} // namespace System
