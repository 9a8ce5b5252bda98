#include "platform/ScreenGeometry.h"

#include <algorithm>

namespace Platform {

MainViewGeometry MainViewGeometryFor(const QSize& windowSize)
{
    // A window not yet sized (or sized below nothing) shows the phone's portrait scene.
    const QSize size = windowSize.isEmpty() ? QSize(480, 854)
                                            : QSize(std::max(windowSize.width(), 1), std::max(windowSize.height(), 1));
    MainViewGeometry geometry;
    geometry.view = QRect(QPoint(0, 0), size);
    geometry.scene = QRect(QPoint(0, 0), size);
    geometry.rotation = 0;
    return geometry;
}

} // namespace Platform
