#include "carto/view/Viewport.h"

#include "carto/input/Identification.h"
#include "carto/input/ToolManager.h"
#include "carto/view/Carto.h"
#include "carto/view/CoordSystem.h"
#include "carto/view/DrawingVersions.h"
#include "carto/view/IndoorController.h"
#include "carto/layers/EngineStyleSublayer.h"
#include "carto/layers/LabelingCache.h"
#include "carto/view/LayerViewRegistry.h"
#include "carto/view/MapCoordinates.h"
#include "carto/view/MonotonicClock.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/layers/Selection.h"
#include "carto/layers/SelectionViewRegistry.h"
#include "carto/view/ViewSettings.h"
#include "carto/view/ViewportLayerProxy.h"

#include "engine/data/CityProject.h"
#include "engine/data/DeviceType.h"
#include "engine/data/Map.h"
#include "engine/data/ModelCache.h"
#include "engine/data/StyleDynamicSublayer.h"
#include "engine/data/ViewSettings.h"
#include "engine/render/IRender.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CView.h"
#include "engine/scene/ISurfaceManager.h"
#include "engine/style/CSymbolContainer.h"

#include <boost/make_shared.hpp>
#include <boost/unordered_map.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace Carto {

namespace {

// The engine's projection kind: 0 perspective, 1 parallel scaled by the camera distance.
// The animation action that shows every animation's end state.
constexpr std::uint32_t everything_finished = 3;

int engine_projection_kind(int projectionKind)
{
    return projectionKind == 1 ? 0 : 1;
}

} // namespace

class Viewport::Impl : public IViewportPrivate, public IViewportScene
{
public:
    Impl(Viewport* owner, const boost::shared_ptr<ICarto>& carto, const Setup& setup)
        : owner_(owner), carto_(carto), hardware_(setup.renderer ? 1 : 0), deviceType_(setup.device_type),
          projectionKind_(setup.projection_kind), needUpdate_(setup.need_update),
          unknownSymbols_(setup.unknown_symbols), surfaces_(setup.surfaces), renderer_(setup.renderer),
          layerViews_(setup.shown_layers, setup.hidden_layers), viewSettings_(setup.view_settings),
          spaceUnit_(viewport_space_unit(carto->map_coordinates())), coordSystem_(&spaceUnit_),
          clock_(setup.clock ? setup.clock : MonotonicClock(&monotonic_milliseconds))
    {
        if (setup.present)
            presenter_.reset(new Presenter(owner, setup.present));
        make_model_cache(setup.model_source);
        const boost::shared_ptr<void> versionHandle = carto->map_version();
        if (renderer_) {
            const tme::tmrender::SRenderSetup first{100, 100, 1, 1};
            renderer_->initialize(&first);
            view_ = boost::make_shared<tme::tmrender::CView>(surfaces_.get(), versionHandle, renderer_.get());
        } else {
            view_ = boost::make_shared<tme::tmrender::CView>(surfaces_.get(), versionHandle, presenter_.get(), true);
        }
        view_->initialise(tmmath::vector2i{int(size_.width), int(size_.height)}, dpi_, 50.0f,
                          engine_projection_kind(projectionKind_), tmmath::vector3r{0, 0, 1}, tmmath::vector3r{0, 0, 0},
                          tmmath::YAxis, &coordSystem_, hardware_ != 0);
        motionFlags_[0] = 0;
        motionFlags_[1] = 3;
        apply_motion_flags();
        symbols_ = make_symbols(setup.style_source, setup.style_name);
        navigator_.reset(
            new Navigator(owner, &screenCoordinates_, unsigned(projectionKind_), setup.min_scale, needUpdate_, clock_));
        navigator_->add_position_listener([this](const MapPosition&) { camera_changed(); });
        painter_.reset(new Painter(
            view_.get(), navigator_.get(), [this] { return animate(); }, needUpdate_));
        mapBounds_ = carto_->bounds();
    }

    ~Impl() override = default;

    // Before the implementation goes: listeners hear it, the facade forgets the scene.
    void teardown()
    {
        // Listeners may drop themselves while told: tell a copy of the set.
        const auto listeners = std::move(deletionListeners_);
        deletionListeners_.clear();
        for (const auto& listener : listeners)
            listener->on_viewport_deleted(owner_);
        clear_selections();
        clear_layer_views();
        carto_->impl()->unregister_viewport(*owner_);
        if (renderer_)
            renderer_->releaseResources();
        indoorController_.reset();
    }

    // Binds the map scene that registration built.
    void bind(bool primary)
    {
        map_ = carto_->impl()->register_viewport(*owner_, primary, unknownSymbols_);
        try {
            screenCoordinates_.attach(map_->getViewPort(), &view_->getProjection(), navigator_.get());
            // A new map scene ignores the camera until it is thawed; the camera then starts over
            // the whole map, so that the scene knows what it shows before layers are switched.
            map_->setFrozen(false);
            navigator_->fit_whole_map();
            carto_->impl()->create_layer_views(*owner_);
        } catch (...) {
            clear_layer_views();
            carto_->impl()->unregister_viewport(*owner_);
            throw;
        }
    }

    void rebind()
    {
        if (auto* own = dynamic_cast<ViewSettings*>(viewSettings_.get()))
            own->impl()->set_engine_view_settings(carto_->impl()->scene_part(*owner_));
        screenCoordinates_.set_scene_viewport(map_->getViewPort());
        mapBounds_ = carto_->bounds();
        map_->setFrozen(false);
        navigator_->set_position(navigator_->position(), false);
        carto_->impl()->create_layer_views(*owner_);
    }

    boost::shared_ptr<tme::CSymbolContainer> make_symbols(const boost::shared_ptr<Map::IO::IFolder>& source,
                                                          const std::wstring& name)
    {
        return boost::make_shared<tme::CSymbolContainer>(&coordSystem_, surfaces_.get(), source,
                                                         to_tme_device_type(deviceType_), name);
    }

    // The store it replaces stays alive until the caller has handed the new one to the scene.
    std::unique_ptr<tme::tmrender::ModelCache> make_model_cache(
        const boost::intrusive_ptr<tme::tml::IFileSystemMinimal>& source)
    {
        std::unique_ptr<tme::tmrender::ModelCache> previous = std::move(modelCache_);
        modelSource_ = source;
        if (source)
            modelCache_.reset(new tme::tmrender::ModelCache(
                source.get(), &spaceUnit_, dynamic_cast<tme::tmrender::CSurfaceManager*>(surfaces_.get())));
        return previous;
    }

    // The labels placed now stay as they are: taken from the cache when it knows this scale and
    // density, otherwise collected from the view (and kept in the cache).
    void refresh_active_labeling_info()
    {
        const MapPosition position = navigator_->position();
        if (labelingCache_) {
            if (const LabelingInfo cached = labelingCache_->get_private()->find(position.scale, dpi_)) {
                view_->setLabelingObject(cached);
                view_->setLabelingMode(1);
                return;
            }
        }
        const auto info = boost::make_shared<tme::tmrender::labeling::LabelingCache>();
        view_->setLabelingObject(info);
        view_->setLabelingMode(0);
        view_->collectLabels();
        if (labelingCache_)
            labelingCache_->get_private()->insert(info, position.scale, dpi_);
        view_->setLabelingMode(1);
    }

    // IViewportPrivate
    void place_camera(const tme::tmrender::CameraPose& camera, int engineProjectionKind) override
    {
        view_->suspendNotifications();
        view_->setCamera(camera.eye, camera.target, camera.up);
        if (view_->getProjection().kind != engineProjectionKind)
            view_->setProjectionKind(engineProjectionKind);
        view_->resumeNotifications(0);
    }

    // IViewportScene
    boost::shared_ptr<tme::tmrender::CView> view() const override { return view_; }
    int device_type() const override { return deviceType_; }
    boost::shared_ptr<tme::tmrender::ISymbolContainer> symbol_container() const override { return symbols_; }
    tme::tmrender::ModelCache* model_cache() const override { return modelCache_.get(); }
    void release_render_buffers() override
    {
        if (renderer_)
            renderer_->purgeBufferCaches();
    }
    bool add_layer_view(std::uint32_t id, const std::wstring& name, const boost::shared_ptr<ILayerView>& view) override
    {
        return layerViews_.add_layer_view(id, name, view);
    }
    void remove_layer_view(std::uint32_t id) override { layerViews_.remove_layer_view(id); }
    void clear_layer_views() override { layerViews_.clear_layer_views(); }
    void add_selection(ISelection* selection) override
    {
        if (selectionViews_.count(selection) == 0) {
            SelectionViewHost host;
            host.find_layer_proxy = [this](unsigned layer) { return layerViews_.layer_by_id(layer); };
            host.redraw = [this] { request_update(); };
            selectionViews_.emplace(selection, selection->get_private()->create_view(host));
        }
    }
    void remove_selection(ISelection* selection) override { selectionViews_.erase(selection); }
    void clear_selections() override { selectionViews_.clear(); }
    const ISelectionView* selection_view(ISelection* selection) const override
    {
        const auto found = selectionViews_.find(selection);
        return found == selectionViews_.end() ? nullptr : found->second.get();
    }
    void set_plan_manager(std::uint32_t scene, const boost::shared_ptr<tme::tmrender::IPlanManager>& plans) override
    {
        indoorController_ = boost::make_shared<IndoorController>(scene, plans, boost::shared_ptr<void>(), view_,
                                                                 needUpdate_);
    }
    void reset_indoor_controller() override { indoorController_.reset(); }
    boost::shared_ptr<IViewSettings> view_settings() const override { return viewSettings_; }
    void request_update() override { needUpdate_(); }

    // One frame step: the dynamic layer views' frame hooks, then the city's and the views'
    // animations at now; with animation off everything jumps to its final state.
    bool animate() override
    {
        layerViews_.for_each_dynamic([](IDynamicLayerView& view) { view.on_frame(); });
        const std::uint32_t now = std::uint32_t(clock_());
        const auto city = carto_->impl()->city_of_viewport(*owner_);
        if (animationEnabled_ == 0) {
            if (city)
                city->dispatchAnimationEvent(everything_finished, std::int32_t(now));
            layerViews_.for_each_dynamic(
                [now](IDynamicLayerView& view) { view.show_final_state(int(everything_finished), now); });
            return false;
        }
        bool more = city && city->hasActiveAnimations(now);
        layerViews_.for_each_dynamic([&more, now](IDynamicLayerView& view) { more = view.animate(now) || more; });
        return more;
    }

    void camera_changed() { layerViews_.viewport_changed(CameraMoved); }

    // The view recomputes its camera for a new size, density or mode; the navigator places the
    // camera again for it.
    void recompute(
        const boost::function<void()>& change, const boost::function<void()>& changed = [] {})
    {
        view_->suspendNotifications();
        change();
        view_->setProjectionKind(engine_projection_kind(projectionKind_));
        view_->resumeNotifications(0);
        changed();
        navigator_->animate();
        navigator_->set_position(navigator_->position(), false);
    }

    void set_size(const Size<unsigned int>& size)
    {
        if (size.width != size_.width || size.height != size_.height) {
            size_ = size;
            // The scene takes the new size in once, with the camera placed for it.
            map_->setFrozen(true);
            recompute(
                [this] {
                    view_->setViewportSize(tmmath::vector2i{int(size_.width), int(size_.height)});
                },
                [this] { map_->setFrozen(false); });
        }
        layerViews_.viewport_changed(SizeSet);
    }

    void set_dpi(float dpi)
    {
        if (dpi == dpi_)
            return;
        dpi_ = dpi;
        recompute([this] { view_->setDotsPerInch(dpi_); });
        layerViews_.viewport_changed(DpiChanged);
    }

    void set_render_mode(int mode)
    {
        if (mode == renderMode_)
            return;
        renderMode_ = mode;
        recompute([] {});
        layerViews_.viewport_changed(RenderModeChanged);
    }

    void set_projection_kind(int kind)
    {
        if (kind == projectionKind_)
            return;
        projectionKind_ = kind;
        navigator_->set_projection_kind(unsigned(kind));
    }

    void set_motion_state(int state)
    {
        if (state == motionState_)
            return;
        motionState_ = state;
        apply_motion_flags();
        needUpdate_();
    }

    void apply_motion_flags()
    {
        const auto found = motionFlags_.find(unsigned(motionState_));
        const unsigned flags = found == motionFlags_.end() ? 0 : found->second;
        view_->setOption1((flags & 2) != 0);
        view_->setOption2((flags & 1) != 0);
    }

    Viewport* owner_;
    boost::shared_ptr<ICarto> carto_;
    int hardware_;
    int deviceType_;
    int projectionKind_;
    int loadingMode_ = 0;
    int labelingRefresh_ = 0;
    boost::function<void()> needUpdate_;
    UnknownSymbolsHandler unknownSymbols_;
    boost::intrusive_ptr<tme::tmrender::ISurfaceManager> surfaces_;
    boost::shared_ptr<tme::tmrender::IRender> renderer_;
    LayerViewRegistry layerViews_;
    boost::shared_ptr<IViewSettings> viewSettings_;
    tmmath::SpaceUnit spaceUnit_;
    CoordSystem coordSystem_;
    std::unique_ptr<Presenter> presenter_;
    boost::intrusive_ptr<tme::tml::IFileSystemMinimal> modelSource_;
    std::unique_ptr<tme::tmrender::ModelCache> modelCache_;
    boost::shared_ptr<LabelingCache> labelingCache_;
    boost::shared_ptr<tme::tmrender::CView> view_;
    float dpi_ = 96.0f;
    ToolManager tools_;
    int renderMode_ = 1;
    Size<unsigned int> size_{100, 100};
    ScreenCoordinates screenCoordinates_;
    std::unique_ptr<Navigator> navigator_;
    std::unique_ptr<Painter> painter_;
    tme::tmrender::Map* map_ = nullptr;
    Box<int> mapBounds_{0, 0, 0, 0, 0, 0};
    boost::shared_ptr<tme::CSymbolContainer> symbols_;
    boost::unordered_map<unsigned, unsigned> motionFlags_;
    int motionState_ = 0;
    int animationEnabled_ = 1;
    boost::shared_ptr<IIndoorController> indoorController_;
    std::vector<boost::shared_ptr<IViewportDeletionListener>> deletionListeners_;
    boost::unordered_map<ISelection*, boost::shared_ptr<ISelectionView>> selectionViews_;
    MonotonicClock clock_;
};

Viewport::Viewport(const boost::shared_ptr<ICarto>& carto, const Setup& setup) : impl_(new Impl(this, carto, setup))
{
    impl_->bind(setup.primary);
}

Viewport::~Viewport()
{
    impl_->teardown();
}

const Box<int>& Viewport::map_bounds() const
{
    return impl_->mapBounds_;
}
float Viewport::dpi() const
{
    return impl_->dpi_;
}
const Size<unsigned int>& Viewport::size() const
{
    return impl_->size_;
}
int Viewport::projection_kind() const
{
    return impl_->projectionKind_;
}
void Viewport::set_motion_state(int state)
{
    impl_->set_motion_state(state);
}
IViewportPrivate* Viewport::impl()
{
    return impl_.get();
}
IToolManager& Viewport::tool_manager()
{
    return impl_->tools_;
}
INavigator& Viewport::navigator()
{
    return *impl_->navigator_;
}
IScreenCoordinates& Viewport::screen_coordinates()
{
    return impl_->screenCoordinates_;
}

boost::shared_ptr<ScreenCoordinates> Viewport::create_screen_coordinates(const MapPosition& position,
                                                                         const Size<unsigned int>& size,
                                                                         int projectionKind, float dpi,
                                                                         const ScaleToSlope& slope)
{
    return boost::make_shared<ScreenCoordinates>(position, std::int32_t(size.width), std::int32_t(size.height),
                                                 unsigned(projectionKind), dpi, 50.0f, g_mm_per_scene_unit, slope);
}

void Viewport::on_key_press(KeyPressEvent& e)
{
    impl_->tools_.on_key_press(e);
}
void Viewport::on_key_release(KeyReleaseEvent& e)
{
    impl_->tools_.on_key_release(e);
}
void Viewport::on_mouse_press(MousePressEvent& e)
{
    impl_->tools_.on_mouse_press(e);
}
void Viewport::on_mouse_release(MouseReleaseEvent& e)
{
    impl_->tools_.on_mouse_release(e);
}
void Viewport::on_mouse_click(MouseClickEvent& e)
{
    impl_->tools_.on_mouse_click(e);
}
void Viewport::on_mouse_double_click(MouseDoubleClickEvent& e)
{
    impl_->tools_.on_mouse_double_click(e);
}
void Viewport::on_mouse_move(MouseMoveEvent& e)
{
    impl_->tools_.on_mouse_move(e);
}
void Viewport::on_mouse_wheel(MouseWheelEvent& e)
{
    impl_->tools_.on_mouse_wheel(e);
}
void Viewport::on_reserved_event(IEvent& e)
{
    impl_->tools_.on_reserved_event(e);
}
void Viewport::on_touch(TouchEvent& e)
{
    impl_->tools_.on_touch(e);
}
void Viewport::on_long_touch(LongTouchEvent& e)
{
    impl_->tools_.on_long_touch(e);
}
void Viewport::on_tap(TapEvent& e)
{
    impl_->tools_.on_tap(e);
}
void Viewport::on_cancel(CancelEvent& e)
{
    impl_->tools_.on_cancel(e);
}

void Viewport::on_resize(ResizeEvent& e)
{
    impl_->set_size(e.size());
    impl_->tools_.on_resize(e);
    e.accept();
}

void Viewport::on_dpi_change(DpiChangeEvent& e)
{
    impl_->set_dpi(e.dpi());
    impl_->tools_.on_dpi_change(e);
    e.accept();
}

boost::shared_ptr<ICarto> Viewport::carto() const
{
    return impl_->carto_;
}

void Viewport::identify(AbstractIdentifyProcessor& processor, const Point2d<int>& pixel, float radius)
{
    processor.prepare(pixel, *this, *impl_->view_, radius, impl_->map_->getViewPort());
    impl_->view_->hitTest(processor);
}
boost::shared_ptr<IViewportLayerProxy> Viewport::layer_by_name(const std::wstring& name) const
{
    return impl_->layerViews_.layer_by_name(name);
}
boost::shared_ptr<IViewportLayerProxy> Viewport::layer_by_id(std::uint32_t id) const
{
    return impl_->layerViews_.layer_by_id(id);
}
int Viewport::render_mode() const
{
    return impl_->renderMode_;
}
void Viewport::set_render_mode(int mode)
{
    impl_->set_render_mode(mode);
}
void Viewport::set_size(const Size<unsigned int>& size)
{
    impl_->set_size(size);
}
int Viewport::device_type() const
{
    return impl_->deviceType_;
}
IPainter& Viewport::painter()
{
    return *impl_->painter_;
}
void Viewport::request_update()
{
    impl_->needUpdate_();
}
bool Viewport::is_hardware() const
{
    return impl_->hardware_ != 0;
}
int Viewport::animation_enabled() const
{
    return impl_->animationEnabled_;
}
void Viewport::set_animation_enabled(int enabled)
{
    impl_->animationEnabled_ = enabled;
}
int Viewport::motion_state() const
{
    return impl_->motionState_;
}
unsigned Viewport::motion_flags(unsigned state) const
{
    return impl_->motionFlags_.at(state);
}
void Viewport::set_motion_flags(unsigned state, unsigned flags)
{
    impl_->motionFlags_[state] = flags;
}

void Viewport::set_projection_kind(int kind)
{
    impl_->set_projection_kind(kind);
}

int Viewport::labeling_refresh() const
{
    return impl_->labelingRefresh_;
}

void Viewport::set_labeling_refresh(int refresh)
{
    Impl& d = *impl_;
    if (refresh == 1) {
        d.refresh_active_labeling_info();
    } else if (refresh == 2) {
        with_whole_map_view([&d] { d.refresh_active_labeling_info(); }, true);
    } else if (refresh == 0 && d.labelingRefresh_ != 0) {
        d.view_->setLabelingMode(2);
        d.labelingRefresh_ = refresh;
        d.needUpdate_();
        return;
    }
    d.labelingRefresh_ = refresh;
}

void Viewport::set_labeling_cache(const boost::shared_ptr<LabelingCache>& cache)
{
    impl_->labelingCache_ = cache;
}

void Viewport::set_map_option(int option)
{
    impl_->map_->setOption(option);
    impl_->needUpdate_();
}

void Viewport::set_model_source(const boost::intrusive_ptr<tme::tml::IFileSystemMinimal>& source)
{
    const auto previous = impl_->make_model_cache(source);
    impl_->carto_->impl()->apply_model_cache(*this);
    impl_->needUpdate_();
}

void Viewport::with_whole_map_view(const boost::function<void()>& job, bool sync)
{
    Impl& d = *impl_;
    const bool perspective = d.projectionKind_ == 1;
    const auto controller = d.navigator_->running_controller();
    const Size<unsigned int> size = d.size_;
    const MapPosition position = d.navigator_->position();
    const int mode = d.renderMode_;
    const int animation = d.animationEnabled_;
    ICartoPrivate& carto = *d.carto_->impl();

    d.navigator_->start({});
    if (sync)
        carto.set_labeling_loading_mode(*this, true);
    const auto restore = [&] {
        if (sync)
            carto.set_labeling_loading_mode(*this, false);
        if (perspective)
            d.set_projection_kind(1);
        d.set_size(size);
        d.navigator_->set_position(position, false);
        d.navigator_->start(controller);
        d.animationEnabled_ = animation;
        d.set_render_mode(mode);
    };
    try {
        show_whole_map(position);
        job();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Viewport::show_whole_map(const MapPosition& position)
{
    Impl& d = *impl_;
    const bool perspective = d.projectionKind_ == 1;
    const Box<int>& box = d.mapBounds_;
    const auto pixels = [&](std::int64_t length) {
        const int n = map_length_to_pixels(int(std::min<std::int64_t>(length, 0x7fffffff)), position.scale, d.dpi_);
        return n > 0 ? unsigned(n) : 0u;
    };
    d.set_size({pixels(std::int64_t(box.x2) - box.x1), pixels(std::int64_t(box.y2) - box.y1)});
    const MapPosition whole{std::int32_t((std::int64_t(box.x1) + box.x2) / 2),
                            std::int32_t((std::int64_t(box.y1) + box.y2) / 2), 0, position.scale, 0.0f};
    d.navigator_->set_position(whole, false);
    d.set_render_mode(0);
    d.animationEnabled_ = 0;
    if (perspective) {
        d.set_projection_kind(0);
        d.navigator_->set_position(d.navigator_->position(), false);
    }
}

int Viewport::loading_mode() const
{
    return impl_->loadingMode_;
}

void Viewport::set_loading_mode(int mode)
{
    if (mode == impl_->loadingMode_)
        return;
    impl_->loadingMode_ = mode;
    impl_->carto_->impl()->apply_loading_mode(*this);
    impl_->needUpdate_();
}

boost::optional<float> Viewport::max_visible_scale() const
{
    const auto settings = impl_->carto_->impl()->scene_part(*this);
    if (!settings)
        return boost::none;
    return settings->get_3d_max_visible_scale(to_tme_device_type(impl_->deviceType_));
}

void Viewport::set_view_settings(const boost::shared_ptr<IViewSettings>& settings)
{
    impl_->clear_selections();
    impl_->clear_layer_views();
    impl_->viewSettings_ = settings;
    impl_->map_ = impl_->carto_->impl()->apply_view_settings(*this, impl_->unknownSymbols_);
    impl_->rebind();
    impl_->needUpdate_();
}

boost::shared_ptr<IViewSettings> Viewport::view_settings() const
{
    return impl_->viewSettings_;
}

void Viewport::set_style(const boost::shared_ptr<Map::IO::IFolder>& source, const std::wstring& name, int flag)
{
    const auto old = impl_->symbols_;
    impl_->symbols_ = impl_->make_symbols(source, name);
    impl_->carto_->impl()->apply_symbol_container(*this, flag, impl_->unknownSymbols_);
    const boost::shared_ptr<tme::tmrender::ISymbolContainer> symbols = impl_->symbols_;
    impl_->layerViews_.for_each_dynamic(
        [&symbols, flag](IDynamicLayerView& view) { view.set_symbol_container(symbols, flag != 0); });
    impl_->needUpdate_();
}

void Viewport::reload_map()
{
    impl_->clear_selections();
    impl_->clear_layer_views();
    impl_->map_ = impl_->carto_->impl()->rebuild_viewport_map(*this, impl_->unknownSymbols_);
    impl_->rebind();
    impl_->needUpdate_();
    impl_->reset_indoor_controller();
}

const boost::shared_ptr<IIndoorController>& Viewport::indoor_controller() const
{
    return impl_->indoorController_;
}

void Viewport::add_deletion_listener(const boost::shared_ptr<IViewportDeletionListener>& listener)
{
    auto& listeners = impl_->deletionListeners_;
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Viewport::remove_deletion_listener(const boost::shared_ptr<IViewportDeletionListener>& listener)
{
    auto& listeners = impl_->deletionListeners_;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

IViewportScene& Viewport::scene()
{
    return *impl_;
}
tme::tmrender::Map* Viewport::map() const
{
    return impl_->map_;
}

boost::shared_ptr<IStyleLayerSublayer> Viewport::make_sublayer(const std::wstring& layer_name, unsigned layer_id,
                                                               const std::wstring& style_name, bool styler_flag)
{
    const auto settings = impl_->carto_->impl()->scene_part(*this);
    const auto group = settings ? settings->get_drawing_version_group(style_name)
                                : boost::shared_ptr<tme::tmrender::DrawingVersionGroup>();
    if (!group)
        return {};
    return make_engine_style_sublayer(boost::make_shared<tme::tmrender::StyleDynamicSublayer>(
        layer_name, layer_id, *group, impl_->symbol_container(), impl_->view_.get(), styler_flag,
        to_tme_device_type(impl_->deviceType_)));
}

void Viewport::insert_project(const boost::shared_ptr<tme::tmrender::IProject>& project,
                              const boost::shared_ptr<tme::tmrender::IProject>& next)
{
    if (impl_->map_)
        impl_->map_->addProject(project, next);
}

void Viewport::remove_project(const boost::shared_ptr<tme::tmrender::IProject>& project)
{
    if (impl_->map_)
        impl_->map_->removeProject(project);
}

void Viewport::request_redraw()
{
    impl_->request_update();
}

DeviceType Viewport::host_device_type() const
{
    return impl_->deviceType_ == Printer ? Printer : Screen;
}

} // namespace Carto
