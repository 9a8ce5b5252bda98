#pragma once

#include "carto/qt/CartoWidget.h"

#include <array>

class QTransform;

namespace Carto {

// The GL viewport of a widget of w × h pixels whose painter maps it with `combined` onto a device
// `deviceHeight` pixels high: x, y (from the bottom), width, height, each truncated toward zero.
std::array<int, 4> gl_viewport_of(const QTransform& combined, double w, double h, int deviceHeight);

// The OpenGL map widget: draws the map with the engine's OpenGL ES 2 renderer inside the scene's
// GL context, clipped to the widget where the driver needs it. Constructed, painted and destroyed
// with the scene's GL context current. Repaints only when the viewport asks (from any thread).
class QGLCartoGraphicsWidget : public QGraphicsWidget, public ICartoWidget
{
    Q_OBJECT
    Q_INTERFACES(Carto::ICartoWidget)
public:
    explicit QGLCartoGraphicsWidget(const CartoWidgetSetup& setup, QGraphicsItem* parent = nullptr);
    ~QGLCartoGraphicsWidget() override;

    Viewport* viewport() override { return core_->viewport(); }
    const Viewport* viewport() const override { return core_->viewport(); }
    void set_touch_event_processor(TouchEventProcessor* processor) override
    {
        core_->set_touch_event_processor(processor);
    }
    TouchEventProcessor* touch_event_processor() override { return core_->touch_event_processor(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void invoke_need_update();
    CartoWidgetImpl& core() { return *core_; }

    Q_INVOKABLE void need_update();

signals:
    void viewport_size_changed();
    void position_changed();
    void touched();

protected:
    bool sceneEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    std::unique_ptr<CartoWidgetImpl> core_;
};

} // namespace Carto
