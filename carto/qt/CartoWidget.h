#pragma once

#include "carto/view/Viewport.h"

#include <QGraphicsWidget>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QGraphicsSceneResizeEvent;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;
class QGraphicsSceneWheelEvent;

namespace tme {
namespace tml {
class IReadFile;
}
} // namespace tme

namespace Carto {

class ICarto;
class TouchEventProcessor;

// A map widget as application code sees it.
class ICartoWidget
{
public:
    virtual ~ICartoWidget() = default;
    virtual Viewport* viewport() = 0;
    virtual const Viewport* viewport() const = 0;
    // Takes ownership (null allowed); the processor held before is deleted.
    virtual void set_touch_event_processor(TouchEventProcessor* processor) = 0;
    virtual TouchEventProcessor* touch_event_processor() = 0;
};

} // namespace Carto

Q_DECLARE_INTERFACE(Carto::ICartoWidget, "ICartoWidget")

namespace Carto {

// What both map widgets are built from.
struct CartoWidgetSetup
{
    boost::shared_ptr<ICarto> carto;
    // The view_settings document for the map's own look; read at construction.
    tme::tml::IReadFile* view_settings = nullptr;
    boost::shared_ptr<Map::IO::IFolder> style_source;
    float dpi = 96.0f;
    float min_scale = 100.0f;
    std::wstring style_name;
    UnknownSymbolsHandler unknown_symbols;
    // 0 screen, 1 printer.
    int device_type = 0;
    // 1 perspective, 0 isometric.
    int projection_kind = 1;
    // Nanoseconds between consecutive paints; may be empty.
    boost::function<void(std::uint64_t)> frame_time;
    std::vector<std::wstring> shown_layers;
    std::vector<std::wstring> hidden_layers;
    // Nanoseconds of a monotonic clock; empty: CLOCK_MONOTONIC.
    boost::function<std::uint64_t()> clock;
};

// The core both widgets share: the surface manager with the TGA and Qt image loaders, the view
// settings, the viewport and the touch event processor. GUI thread only.
class CartoWidgetImpl
{
public:
    using Clock = boost::function<std::uint64_t()>;
    // Throws what building the view settings or the viewport throws.
    CartoWidgetImpl(const CartoWidgetSetup& setup, const boost::shared_ptr<tme::tmrender::IRender>& renderer,
                    const boost::function<void()>& needUpdate, const PresentFunction& present);
    ~CartoWidgetImpl();
    CartoWidgetImpl(const CartoWidgetImpl&) = delete;
    CartoWidgetImpl& operator=(const CartoWidgetImpl&) = delete;

    // One frame; the frame-time callback hears the time since the previous paint (not on the
    // first one, and the clock is not read without a callback).
    void paint();
    void resize(unsigned width, unsigned height);
    // True when the event became touch input of the processor.
    bool scene_event(QEvent* event);
    // True when the viewport accepted the wheel turn; horizontal turns are ignored.
    bool wheel_event(QGraphicsSceneWheelEvent* event);
    Viewport* viewport() const { return viewport_.get(); }
    TouchEventProcessor* touch_event_processor() const { return touchProcessor_.get(); }
    void set_touch_event_processor(TouchEventProcessor* processor);

    static std::uint64_t monotonic_nanoseconds();

    // A plain widget host's events, converted and sent straight to the viewport; the mouse,
    // wheel and touch events are accepted when the viewport accepted them. A press of a single
    // button holds moves back until one leaves 5 pixels around it, and a release nobody took
    // after such a press becomes a click.
    void mouse_press_event(QMouseEvent* event);
    void mouse_release_event(QMouseEvent* event);
    void mouse_move_event(QMouseEvent* event);
    void mouse_double_click_event(QMouseEvent* event);
    void wheel_event(QWheelEvent* event);
    void key_press_event(QKeyEvent* event);
    // Auto-repeated releases are dropped.
    void key_release_event(QKeyEvent* event);
    void touch_event(QTouchEvent* event);

private:
    bool movesHeld_ = false;
    Point2d<int> pressPosition_{0, 0};
    bool clickPending_ = false;
    boost::shared_ptr<ICarto> carto_;
    std::unique_ptr<TouchEventProcessor> touchProcessor_;
    boost::function<void(std::uint64_t)> frameTime_;
    std::unique_ptr<Viewport> viewport_;
    Clock clock_;
    std::uint64_t lastPaint_ = 0;
};

// What both map widgets share: the core, the signals, the repaint request from any thread and
// the toolkit's resize, wheel and scene events. Repaints only when the viewport asks.
class CartoGraphicsWidget : public QGraphicsWidget, public ICartoWidget
{
    Q_OBJECT
    Q_INTERFACES(Carto::ICartoWidget)
public:
    ~CartoGraphicsWidget() override;

    Viewport* viewport() override { return core_->viewport(); }
    const Viewport* viewport() const override { return core_->viewport(); }
    void set_touch_event_processor(TouchEventProcessor* processor) override
    {
        core_->set_touch_event_processor(processor);
    }
    TouchEventProcessor* touch_event_processor() override { return core_->touch_event_processor(); }
    // Asks for need_update on the widget's thread; callable from any thread.
    void invoke_need_update();
    CartoWidgetImpl& core() { return *core_; }

    Q_INVOKABLE void need_update();

signals:
    void viewport_size_changed();
    void position_changed();
    void touched();

protected:
    explicit CartoGraphicsWidget(QGraphicsItem* parent);
    // Builds the core and hands the viewport its first size and density.
    void build(const CartoWidgetSetup& setup, const boost::shared_ptr<tme::tmrender::IRender>& renderer,
               const PresentFunction& present);
    bool sceneEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    std::unique_ptr<CartoWidgetImpl> core_;
};

// The software map widget: the engine renders into memory and the frames are drawn with the
// painter of the paint in progress, straight from the engine's buffer.
class QCartoGraphicsWidget : public CartoGraphicsWidget
{
    Q_OBJECT
public:
    explicit QCartoGraphicsWidget(const CartoWidgetSetup& setup, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Draws a frame's part (right and bottom exclusive) at the widget's origin; the rectangle
    // (0, 0, max, max) stands for the whole frame. Nothing outside paint.
    void present(const unsigned char* pixels, const Size<unsigned int>& size, const Rect<unsigned int>& rect);

private:
    QPainter* painter_ = nullptr;
};

// Draws a software frame's part (right and bottom exclusive) with its top-left corner at the
// painter's origin, straight from the pixels (0xffRRGGBB words); the rectangle (0, 0, max, max)
// stands for the whole frame.
void draw_frame(QPainter& painter, const unsigned char* pixels, const Size<unsigned int>& size,
                const Rect<unsigned int>& rect);

// A mouse press, a scene mouse press or a touch begin: the events that make a widget `touched`.
bool is_touch_start(const QEvent* event);

} // namespace Carto
