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
// with the scene's GL context current.
class QGLCartoGraphicsWidget : public CartoGraphicsWidget
{
    Q_OBJECT
public:
    explicit QGLCartoGraphicsWidget(const CartoWidgetSetup& setup, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

} // namespace Carto
