#include "carto/view/Painter.h"

#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"

#include "engine/scene/CView.h"
#include "engine/scene/ISurface.h"

namespace Carto {

class Painter::Impl
{
public:
    tme::tmrender::CView* view;
    INavigator* navigator;
    Color background = 0xFFFFFFFFu;
    Color premultiplied = premultiply(0xFFFFFFFFu);
    boost::function<bool()> update;
    boost::function<void()> redraw;
};

Painter::Painter(tme::tmrender::CView* view, INavigator* navigator, const boost::function<bool()>& update,
                 const boost::function<void()>& redraw)
    : impl_(new Impl{view, navigator, 0xFFFFFFFFu, premultiply(0xFFFFFFFFu), update, redraw})
{
}

Painter::~Painter() = default;

const Color& Painter::background_color() const
{
    return impl_->background;
}

void Painter::set_background_color(const Color& color)
{
    if (color == impl_->background)
        return;
    impl_->background = color;
    impl_->premultiplied = premultiply(color);
    impl_->redraw();
}

void Painter::paint()
{
    const bool animating = impl_->navigator->animate();
    impl_->view->prepareFrame(1);
    const bool again = impl_->update();
    impl_->view->rebuildRenderTree(1);
    impl_->view->render(&impl_->premultiplied, true);
    if (animating || again)
        impl_->redraw();
}

Presenter::Presenter(IViewport* viewport, const PresentFunction& present) : viewport_(viewport), present_(present) {}

void Presenter::present(tme::tmrender::ISurface* surface, const tmmath::rect2i& area, int)
{
    const Rect<unsigned int> rect{unsigned(area.minX), unsigned(area.minY), unsigned(area.maxX), unsigned(area.maxY)};
    if (!surface) {
        present_(nullptr, Size<unsigned int>{0, 0}, rect);
        return;
    }
    const unsigned char* pixels = static_cast<const unsigned char*>(surface->lock());
    const tmmath::vector2i& size = surface->getSize();
    present_(pixels, Size<unsigned int>{unsigned(size.x), unsigned(size.y)}, rect);
    surface->unlock();
}

void Presenter::present_pixels(const unsigned char* pixels)
{
    const Size<unsigned int> size = viewport_->size();
    // The whole frame: right and bottom are exclusive.
    present_(pixels, size, Rect<unsigned int>{0, 0, size.width, size.height});
}

} // namespace Carto
