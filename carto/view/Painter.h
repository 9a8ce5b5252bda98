#pragma once

#include "carto/geometry/GeometryNodes.h"
#include "carto/geometry/Types.h"

#include "engine/scene/ISurfacePresenter.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {
class CView;
}
} // namespace tme

namespace Carto {

class INavigator;
class IViewport;

class IPainter
{
public:
    virtual ~IPainter() = default;
    virtual const Color& background_color() const = 0;
    // A new colour asks for a redraw.
    virtual void set_background_color(const Color& color) = 0;
    // One frame: advances the camera, lets the viewport update its scene, draws the view cleared
    // to the background; asks for the next frame while anything moves.
    virtual void paint() = 0;
};

// Draws one viewport's frames. The view and navigator are the viewport's and outlive it; empty
// functions throw boost::bad_function_call where they are called. GUI thread only.
class Painter : public IPainter
{
public:
    Painter(tme::tmrender::CView* view, INavigator* navigator, const boost::function<bool()>& update,
            const boost::function<void()>& redraw);
    ~Painter() override;

    const Color& background_color() const override;
    void set_background_color(const Color& color) override;
    void paint() override;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Receives pixels, their size and the changed rectangle (right and bottom exclusive).
using PresentFunction =
    boost::function<void(const unsigned char*, const Size<unsigned int>&, const Rect<unsigned int>&)>;

// Hands the software renderer's finished frames to the software map widget.
class Presenter : public tme::tmrender::ISurfacePresenter, private boost::noncopyable
{
public:
    Presenter(IViewport* viewport, const PresentFunction& present);

    // The surface's pixels and size with the area; a null surface gives no pixels and 0 × 0.
    void present(tme::tmrender::ISurface* surface, const tmmath::rect2i& area, int flags) override;
    // A whole frame of the viewport's size.
    void present_pixels(const unsigned char* pixels);

private:
    IViewport* viewport_;
    PresentFunction present_;
};

} // namespace Carto
