#include "carto/qt/GLCartoWidget.h"

#include "engine/render/COpenGLRender.h"
#include "engine/render/DeviceHacks.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <boost/make_shared.hpp>

namespace Carto {

std::array<int, 4> gl_viewport_of(const QTransform& combined, double w, double h, int deviceHeight)
{
    const QRectF area = combined.mapRect(QRectF(0, 0, w, h));
    return {int(area.x()), deviceHeight - int(area.y() + area.height()), int(area.width()), int(area.height())};
}

QGLCartoGraphicsWidget::QGLCartoGraphicsWidget(const CartoWidgetSetup& setup, QGraphicsItem* parent)
    : CartoGraphicsWidget(parent)
{
    build(setup, boost::make_shared<tme::tmrender::COpenGLRender>(), PresentFunction());
}

void QGLCartoGraphicsWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* gl = context->functions();
    painter->beginNativePainting();
    const int deviceWidth = painter->device()->width(), deviceHeight = painter->device()->height();
    const std::array<int, 4> v = gl_viewport_of(painter->combinedTransform(), size().width(), size().height(),
                                                deviceHeight);
    gl->glViewport(v[0], v[1], v[2], v[3]);
    // The first paint reads the renderer string, with the scene's context current.
    const bool scissor = tme::tmrender::DeviceHacks::instance()->useScissorClip();
    if (scissor) {
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(v[0], v[1], v[2], v[3]);
    }
    const auto end = [&] {
        if (scissor) {
            gl->glScissor(0, 0, deviceWidth, deviceHeight);
            gl->glDisable(GL_SCISSOR_TEST);
        }
        gl->glViewport(0, 0, deviceWidth, deviceHeight);
        painter->endNativePainting();
    };
    try {
        core().paint();
    } catch (...) {
        end();
        throw;
    }
    end();
}

} // namespace Carto
