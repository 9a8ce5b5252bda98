// The OpenGL map widget on a real OpenGL ES 2 context (Mesa's llvmpipe under a virtual X display).
#include "carto/qt/GLCartoWidget.h"

#include "DemoCityMap.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

TEST(GLViewportOfAWidget, FlipsToCountFromTheBottom)
{
    const auto v = Carto::gl_viewport_of(QTransform::fromTranslate(10, 20), 200, 100, 480);
    EXPECT_EQ(v, (std::array<int, 4>{10, 360, 200, 100}));
    // Fractions truncate toward zero.
    const auto f = Carto::gl_viewport_of(QTransform::fromTranslate(0.7, 0.2), 100.9, 50.5, 100);
    EXPECT_EQ(f, (std::array<int, 4>{0, 50, 100, 50}));
}

TEST(GLMapWidget, PaintsIntoTheSceneContextAndRestoresTheViewport)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setVersion(2, 0);
    format.setDepthBufferSize(16);
    QOpenGLContext context;
    context.setFormat(format);
    ASSERT_TRUE(context.create()) << "no OpenGL ES 2 context";
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    ASSERT_TRUE(context.makeCurrent(&surface));
    {
        CartoTest::DemoCityMap city;
        QOpenGLFramebufferObject target(320, 200, QOpenGLFramebufferObject::CombinedDepthStencil);
        ASSERT_TRUE(target.bind());
        // A style the folder does not have draws nothing of the map: the frame is its background.
        Carto::CartoWidgetSetup setup = city.widget_setup();
        setup.style_name = L"none.style";
        Carto::QGLCartoGraphicsWidget widget(setup);
        widget.resize(160, 100);
        widget.viewport()->painter().set_background_color(0xFF336699u);
        QOpenGLPaintDevice device(320, 200);
        {
            QPainter painter(&device);
            painter.fillRect(QRect(0, 0, 320, 200), Qt::magenta);
            painter.translate(20, 30);
            widget.paint(&painter, nullptr, nullptr);
            GLint viewport[4] = {};
            context.functions()->glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(viewport[2], 320);
            EXPECT_EQ(viewport[3], 200);
        }
        const QImage image = target.toImage();
        EXPECT_EQ(image.pixel(20, 30), 0xFF336699u);
        EXPECT_EQ(image.pixel(179, 129), 0xFF336699u);
        // Clearing is not bounded by the GL viewport: only drivers that need the scissor clip get it.
        target.release();
    }
    context.doneCurrent();
}

} // namespace
