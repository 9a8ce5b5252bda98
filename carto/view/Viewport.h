#pragma once

#include "carto/input/Events.h"
#include "carto/view/IViewport.h"
#include "carto/layers/LayerViews.h"
#include "carto/layers/StyleDynamicLayerView.h"
#include "carto/view/MonotonicClock.h"
#include "carto/view/Painter.h"

#include "engine/io/IFileSystem.h"

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Map {
namespace IO {
class IFolder;
}
} // namespace Map

namespace tme {
namespace tmrender {
class CView;
class IPlanManager;
class IRender;
class ISurfaceManager;
class ISymbolContainer;
class Map;
class ModelCache;
} // namespace tmrender
} // namespace tme

namespace Carto {

class ICarto;
class IIndoorController;
class ISelection;
class ISelectionView;
class LabelingCache;
class IViewSettings;
class IViewportLayerProxy;
class Navigator;
class ToolManager;
class Viewport;

// Hears that a viewport goes away; told once, with the dying viewport.
class IViewportDeletionListener
{
public:
    virtual ~IViewportDeletionListener() = default;
    virtual void on_viewport_deleted(Viewport* viewport) = 0;
};

// Receives the report of symbols that the view settings name and the style lacks.
using UnknownSymbolsHandler = boost::function<void(const std::wstring&)>;

// What the facade and the layers reach of a viewport beyond its public face.
class IViewportScene
{
public:
    virtual ~IViewportScene() = default;
    virtual boost::shared_ptr<tme::tmrender::CView> view() const = 0;
    virtual int device_type() const = 0;
    virtual boost::shared_ptr<tme::tmrender::ISymbolContainer> symbol_container() const = 0;
    // The 3D model store; null without a model source.
    virtual tme::tmrender::ModelCache* model_cache() const = 0;
    // The renderer, if any, deletes every GPU buffer it holds; they are made again when drawn.
    virtual void release_render_buffers() = 0;
    // Refused (false) when the id or name is registered already.
    virtual bool add_layer_view(std::uint32_t id, const std::wstring& name,
                                const boost::shared_ptr<ILayerView>& view) = 0;
    // Nothing for an id that is not registered.
    virtual void remove_layer_view(std::uint32_t id) = 0;
    virtual void clear_layer_views() = 0;
    // The selection's look in this viewport; a selection already shown keeps its view.
    virtual void add_selection(ISelection* selection) = 0;
    // Nothing for a selection that is not shown.
    virtual void remove_selection(ISelection* selection) = 0;
    virtual void clear_selections() = 0;
    // The view of a shown selection; null otherwise.
    virtual const ISelectionView* selection_view(ISelection* selection) const = 0;
    virtual void set_plan_manager(std::uint32_t scene, const boost::shared_ptr<tme::tmrender::IPlanManager>& plans) = 0;
    virtual void reset_indoor_controller() = 0;
    virtual boost::shared_ptr<IViewSettings> view_settings() const = 0;
    // Asks the widget for a repaint; the one call allowed from the engine's loader thread.
    virtual void request_update() = 0;
    // One frame step of the city's and the dynamic layer views' animations; true while another
    // frame is needed.
    virtual bool animate() = 0;
};

// One view of the map: the engine view and its camera, the screen size and density, the style,
// the tools that receive input, the navigator, the screen coordinates and the painter, and the
// map scene that the facade builds for it. As an event processor it handles resize and density
// changes itself and hands every event to its tool manager. Registered with the facade from
// construction to destruction. GUI thread only, except request_update. Empty callbacks throw
// boost::bad_function_call where they are called, after the other effects.
class Viewport : public IViewport, public IEventProcessor, public IStyleLayerHost
{
public:
    struct Setup
    {
        // Empty for software drawing.
        boost::shared_ptr<tme::tmrender::IRender> renderer;
        // 0 screen, 1 printer.
        int device_type = 0;
        float min_scale = 100.0f;
        // 1 perspective, 0 isometric.
        int projection_kind = 0;
        boost::intrusive_ptr<tme::tmrender::ISurfaceManager> surfaces;
        boost::shared_ptr<IViewSettings> view_settings;
        // Where the style library lies, and the style's name; no folder gives an empty style.
        boost::shared_ptr<Map::IO::IFolder> style_source;
        std::wstring style_name;
        UnknownSymbolsHandler unknown_symbols;
        boost::function<void()> need_update;
        // Layers whose visibility this viewport forces.
        std::vector<std::wstring> shown_layers;
        std::vector<std::wstring> hidden_layers;
        // Receives the software frames; empty for OpenGL.
        PresentFunction present;
        bool primary = true;
        // Milliseconds for the frame steps; empty: the monotonic clock.
        MonotonicClock clock;
        // Where the city's 3D models lie; empty for none.
        boost::intrusive_ptr<tme::tml::IFileSystemMinimal> model_source;
    };

    // Throws what registering with the facade throws (no city, unreadable view settings); nothing
    // stays registered then.
    Viewport(const boost::shared_ptr<ICarto>& carto, const Setup& setup);
    ~Viewport() override;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    // IViewport
    const Box<int>& map_bounds() const override;
    float dpi() const override;
    const Size<unsigned int>& size() const override;
    int projection_kind() const override;
    void set_motion_state(int state) override;
    IViewportPrivate* impl() override;
    IToolManager& tool_manager() override;
    INavigator& navigator() override;
    IScreenCoordinates& screen_coordinates() override;
    boost::shared_ptr<ScreenCoordinates> create_screen_coordinates(const MapPosition& position,
                                                                   const Size<unsigned int>& size, int projectionKind,
                                                                   float dpi, const ScaleToSlope& slope) override;

    // IEventProcessor: resize and density changes first change the view; everything reaches the
    // tools.
    void on_key_press(KeyPressEvent& e) override;
    void on_key_release(KeyReleaseEvent& e) override;
    void on_mouse_press(MousePressEvent& e) override;
    void on_mouse_release(MouseReleaseEvent& e) override;
    void on_mouse_click(MouseClickEvent& e) override;
    void on_mouse_double_click(MouseDoubleClickEvent& e) override;
    void on_mouse_move(MouseMoveEvent& e) override;
    void on_mouse_wheel(MouseWheelEvent& e) override;
    void on_reserved_event(IEvent& e) override;
    void on_touch(TouchEvent& e) override;
    void on_long_touch(LongTouchEvent& e) override;
    void on_tap(TapEvent& e) override;
    void on_resize(ResizeEvent& e) override;
    void on_dpi_change(DpiChangeEvent& e) override;
    void on_cancel(CancelEvent& e) override;

    boost::shared_ptr<ICarto> carto() const override;
    void identify(AbstractIdentifyProcessor& processor, const Point2d<int>& pixel, float radius) override;
    // A new proxy over the registered layer view; empty when there is none.
    boost::shared_ptr<IViewportLayerProxy> layer_by_name(const std::wstring& name) const;
    boost::shared_ptr<IViewportLayerProxy> layer_by_id(std::uint32_t id) const;
    int render_mode() const;
    void set_render_mode(int mode);
    // Dynamic layer views hear the size was set even when it is the same.
    void set_size(const Size<unsigned int>& size);
    int device_type() const;
    IPainter& painter();
    void request_update();
    bool is_hardware() const;
    int animation_enabled() const;
    void set_animation_enabled(int enabled);
    int motion_state() const;
    // The flags of a state the caller has defined (0 and 1 always are): bit 1 the view's first
    // motion switch, bit 0 its second. Throws std::out_of_range for another state.
    unsigned motion_flags(unsigned state) const;
    // Takes effect at the next change of state.
    void set_motion_flags(unsigned state, unsigned flags);
    void set_projection_kind(int kind);
    int loading_mode() const;
    void set_loading_mode(int mode);
    // The largest visible scale of the map scene's view settings for this device; empty when
    // they name none.
    boost::optional<float> max_visible_scale() const;
    // Rebuilds the map scene with new settings; selections and layer views are made anew.
    void set_view_settings(const boost::shared_ptr<IViewSettings>& settings);
    boost::shared_ptr<IViewSettings> view_settings() const;
    // A new style for the map scene and every dynamic layer view.
    void set_style(const boost::shared_ptr<Map::IO::IFolder>& source, const std::wstring& name, int flag);
    // Rebuilds the map scene with the settings it has; the indoor controller is released.
    void reload_map();
    int labeling_refresh() const;
    // 1 fixes the labels placed now (per scale and density when a cache is set), 2 does so over
    // the whole map; 0 lets the view place its labels freely again.
    void set_labeling_refresh(int refresh);
    void set_labeling_cache(const boost::shared_ptr<LabelingCache>& cache);
    // Passed on to the map scene.
    void set_map_option(int option);
    // A new 3D model store from the source (none for an empty source), handed to the scene.
    void set_model_source(const boost::intrusive_ptr<tme::tml::IFileSystemMinimal>& source);
    // Empty until the facade hands over a plan manager.
    const boost::shared_ptr<IIndoorController>& indoor_controller() const;
    // A listener added twice is told once.
    void add_deletion_listener(const boost::shared_ptr<IViewportDeletionListener>& listener);
    void remove_deletion_listener(const boost::shared_ptr<IViewportDeletionListener>& listener);
    // Runs the job with the camera over the whole map at the present scale, flat, without
    // animation (labels load synchronously while it runs when `sync`), then puts size, position,
    // motion, mode, animation and projection back, also when the job throws.
    void with_whole_map_view(const boost::function<void()>& job, bool sync);
    IViewportScene& scene();
    tme::tmrender::Map* map() const;

    // Style dynamic layers draw into sublayers made with the named drawing version group of the
    // map scene's view settings; none for a name the settings lack.
    boost::shared_ptr<IStyleLayerSublayer> make_sublayer(const std::wstring& layer_name, unsigned layer_id,
                                                         const std::wstring& style_name, bool styler_flag) override;
    void insert_project(const boost::shared_ptr<tme::tmrender::IProject>& project,
                        const boost::shared_ptr<tme::tmrender::IProject>& next) override;
    void remove_project(const boost::shared_ptr<tme::tmrender::IProject>& project) override;
    void request_redraw() override;
    DeviceType host_device_type() const override;

    class Impl;

private:
    // The whole map at the position's scale, flat and still.
    void show_whole_map(const MapPosition& position);

    std::unique_ptr<Impl> impl_;
};

} // namespace Carto
