#include "carto/qt/CartoWidget.h"

#include "carto/input/GestureRecognizers.h"
#include "carto/qt/EventConversion.h"
#include "carto/qt/QtSurfaceLoader.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"
#include "carto/view/ViewSettings.h"

#include "engine/render/IRender.h"
#include "engine/scene/CSurfaceCache.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/style/CSurfaceLoaderTGA.h"

#include <QGraphicsSceneResizeEvent>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QMetaObject>
#include <QPainter>

#include <boost/make_shared.hpp>

#include <limits>

#include <time.h>

namespace Carto {

CartoWidgetImpl::CartoWidgetImpl(const CartoWidgetSetup& setup,
                                 const boost::shared_ptr<tme::tmrender::IRender>& renderer,
                                 const boost::function<void()>& needUpdate, const PresentFunction& present)
    : carto_(setup.carto), frameTime_(setup.frame_time),
      clock_(setup.clock ? setup.clock : Clock(&CartoWidgetImpl::monotonic_nanoseconds))
{
    // TGA files go to the engine's own loader, every other image to Qt's readers.
    boost::intrusive_ptr<tme::tmrender::CSurfaceManager> surfaces(new tme::tmrender::CSurfaceManager());
    surfaces->addLoader(new SurfaceLoader::CSurfaceLoaderTGA());
    surfaces->addLoader(new QtSurfaceLoader());
    surfaces->setCache(new tme::tmrender::CSurfaceCache());

    Viewport::Setup viewport;
    viewport.renderer = renderer;
    viewport.device_type = setup.device_type;
    viewport.min_scale = setup.min_scale;
    viewport.projection_kind = setup.projection_kind;
    viewport.surfaces = surfaces;
    viewport.view_settings = boost::make_shared<ViewSettings>(*carto_, setup.view_settings);
    viewport.style_source = setup.style_source;
    viewport.style_name = setup.style_name;
    viewport.unknown_symbols = setup.unknown_symbols;
    viewport.need_update = needUpdate;
    viewport.shown_layers = setup.shown_layers;
    viewport.hidden_layers = setup.hidden_layers;
    viewport.present = present;
    viewport.primary = true;
    viewport_.reset(new Viewport(carto_, viewport));
}

CartoWidgetImpl::~CartoWidgetImpl()
{
    touchProcessor_.reset();
    frameTime_.clear();
    viewport_.reset();
    carto_.reset();
}

std::uint64_t CartoWidgetImpl::monotonic_nanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
}

void CartoWidgetImpl::paint()
{
    viewport_->painter().paint();
    if (!frameTime_)
        return;
    const std::uint64_t now = clock_();
    if (lastPaint_ != 0)
        frameTime_(now - lastPaint_);
    lastPaint_ = now;
}

void CartoWidgetImpl::resize(unsigned width, unsigned height)
{
    ResizeEvent event({width, height});
    viewport_->on_resize(event);
}

bool CartoWidgetImpl::scene_event(QEvent* event)
{
    if (!touchProcessor_)
        return false;
    boost::optional<TouchEvent> touch = to_touch_event(event);
    if (!touch)
        return false;
    touchProcessor_->process(*touch);
    return true;
}

bool CartoWidgetImpl::wheel_event(QGraphicsSceneWheelEvent* event)
{
    if (event->orientation() == Qt::Horizontal)
        return false;
    const int buttons = int(event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
    MouseWheelEvent wheel(event->delta(), to_point(event->pos()), to_mouse_buttons(buttons),
                          to_modifiers(int(event->modifiers())), 1);
    viewport_->on_mouse_wheel(wheel);
    return wheel.accepted();
}

void CartoWidgetImpl::set_touch_event_processor(TouchEventProcessor* processor)
{
    touchProcessor_.reset(processor);
}

bool is_touch_start(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::GraphicsSceneMousePress ||
           event->type() == QEvent::TouchBegin;
}

CartoGraphicsWidget::CartoGraphicsWidget(QGraphicsItem* parent) : QGraphicsWidget(parent, Qt::WindowFlags()) {}

CartoGraphicsWidget::~CartoGraphicsWidget() = default;

void CartoGraphicsWidget::build(const CartoWidgetSetup& setup,
                                const boost::shared_ptr<tme::tmrender::IRender>& renderer,
                                const PresentFunction& present)
{
    core_.reset(new CartoWidgetImpl(
        setup, renderer, [this] { invoke_need_update(); }, present));
    core_->viewport()->navigator().add_position_listener([this](const MapPosition&) { emit position_changed(); });
    const QSizeF now = size();
    core_->resize(truncate_to_unsigned(now.width()), truncate_to_unsigned(now.height()));
    DpiChangeEvent density(setup.dpi);
    core_->viewport()->on_dpi_change(density);
    setAcceptTouchEvents(true);
}

void CartoGraphicsWidget::need_update()
{
    update(QRectF());
}

void CartoGraphicsWidget::invoke_need_update()
{
    QMetaObject::invokeMethod(this, "need_update", Qt::AutoConnection);
}

bool CartoGraphicsWidget::sceneEvent(QEvent* event)
{
    if (is_touch_start(event))
        emit touched();
    if (core_->scene_event(event)) {
        event->accept();
        return true;
    }
    return QGraphicsWidget::sceneEvent(event);
}

void CartoGraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    const QSizeF now = event->newSize();
    core_->resize(truncate_to_unsigned(now.width()), truncate_to_unsigned(now.height()));
    event->accept();
    emit viewport_size_changed();
}

void CartoGraphicsWidget::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (core_->wheel_event(event))
        event->accept();
}

QCartoGraphicsWidget::QCartoGraphicsWidget(const CartoWidgetSetup& setup, QGraphicsItem* parent)
    : CartoGraphicsWidget(parent)
{
    build(setup, boost::shared_ptr<tme::tmrender::IRender>(),
          [this](const unsigned char* pixels, const Size<unsigned int>& size, const Rect<unsigned int>& rect) {
              present(pixels, size, rect);
          });
}

void QCartoGraphicsWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter_ = painter;
    try {
        core().paint();
    } catch (...) {
        painter_ = nullptr;
        throw;
    }
    painter_ = nullptr;
}

void draw_frame(QPainter& painter, const unsigned char* pixels, const Size<unsigned int>& size,
                const Rect<unsigned int>& rect)
{
    if (!pixels)
        return;
    const QImage image(pixels, int(size.width), int(size.height), int(size.width) * 4, QImage::Format_RGB32);
    const unsigned all = std::numeric_limits<unsigned>::max();
    if (rect.x1 == 0 && rect.y1 == 0 && rect.x2 == all && rect.y2 == all) {
        painter.drawImage(QPointF(0, 0), image);
        return;
    }
    painter.drawImage(QPointF(0, 0), image,
                      QRectF(rect.x1, rect.y1, double(rect.x2 - rect.x1), double(rect.y2 - rect.y1)));
}

void QCartoGraphicsWidget::present(const unsigned char* pixels, const Size<unsigned int>& size,
                                   const Rect<unsigned int>& rect)
{
    if (painter_)
        draw_frame(*painter_, pixels, size, rect);
}

} // namespace Carto
