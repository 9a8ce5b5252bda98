#include "cartography/widget/CartoWidgetBase.h"

#include "cartography/map/CartoData.h"
#include "cartography/widget/NaviEventProcessor.h"

#include "carto/layers/MapBoxClipper.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"
#include "carto/view/ViewportLayerProxy.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "engine/style/MapFolder.h"
#include "system/build/IDisplayResolution.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <QMetaType>

namespace Cartography {

namespace {

// The density class of a style name: 0 LD, 1 normal, 2 UD, 3 HD, 4 SHD.
const char* const densityInfix[] = {"LD", "", "UD", "HD", "SHD"};

} // namespace

int CartoWidgetBase::MetaTypeRegistration()
{
    return qRegisterMetaType<Carto::Point2d<int>>("Cartography::ScreenPointQueued") +
           qRegisterMetaType<System::MapPoint>("Cartography::MapPointQueued") +
           qRegisterMetaType<QList<IdentifiedE3DObject>>("Cartography::IdentifiedE3DObjectsListQueued");
}

const int CartoWidgetBase::meta_type_registration_ = CartoWidgetBase::MetaTypeRegistration();

CartoWidgetBase::CartoWidgetBase(const MillisecondClock& clock)
    : shiftAccelerator_(10.0f, 2500.0f, 700.0f, 350.0f, clock),
      rotationAccelerator_(4.0f, 2500.0f, 700.0f, 350.0f, clock)
{
    zoomInTap_.onRelease = [this] { ZoomInStep(); };
    zoomInTap_.onLongTap = [this] { StartZoomingIn(); };
    zoomInTap_.onLongTapRelease = [this] { StopMovement(); };
    zoomOutTap_.onRelease = [this] { ZoomOutStep(); };
    zoomOutTap_.onLongTap = [this] { StartZoomingOut(); };
    zoomOutTap_.onLongTapRelease = [this] { StopMovement(); };
}

CartoWidgetBase::~CartoWidgetBase() = default;

void CartoWidgetBase::Init(const StartRecord& start)
{
    start_ = start;
}

void CartoWidgetBase::Deinit()
{
    start_.reset();
    DetachFromViewport();
}

void CartoWidgetBase::DetachFromViewport()
{
    tools_.Detach();
    DetachNaviEventProcessor();
    if (listenedViewport_ && listenedViewport_ == Viewport())
        listenedViewport_->navigator().remove_position_listener(positionListener_);
    listenedViewport_ = nullptr;
}

void CartoWidgetBase::CreateMapView()
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    Carto::INavigator& navigator = viewport->navigator();
    navigator.set_position_clipper(boost::make_shared<Carto::MapBoxClipper>(viewport));
    if (listenedViewport_ == viewport)
        navigator.remove_position_listener(positionListener_);
    positionListener_ =
        navigator.add_position_listener([this](const Carto::MapPosition& p) { OnMapPositionChanged(p); });
    listenedViewport_ = viewport;
}

void CartoWidgetBase::AttachTools()
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    const QRect rect = MapViewRect();
    viewport->set_size({unsigned(std::max(0, rect.width())), unsigned(std::max(0, rect.height()))});
    E3DToolsManager::Callbacks callbacks;
    callbacks.interaction = [this](const Carto::Shift3d<int>& s, float r, float z) { OnMapInteraction(s, r, z); };
    callbacks.identify = [this](const Carto::Point2d<int>& p, const QList<IdentifiedE3DObject>& o) { Identify(p, o); };
    callbacks.longTouch = [this](const Carto::Point2d<int>& p, Carto::LongTouchStage s) { LongTouch(p, s); };
    callbacks.zoomOutAt = [this](const Carto::Point2d<int>& p) { return ZoomOutAt(p); };
    callbacks.zoomInAt = [this](const Carto::Point2d<int>& p) { return ZoomInAt(p); };
    callbacks.mapMoved = [this] { NotifyMapMoved(); };
    tools_.Attach(viewport, callbacks);
    slopes_.Install(viewport);
}

void CartoWidgetBase::AttachNaviEventProcessor()
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    naviProcessor_ = boost::make_shared<NaviEventProcessor>();
    viewport->navigator().add_event_processor(naviProcessor_);
}

void CartoWidgetBase::DetachNaviEventProcessor()
{
    if (Carto::Viewport* viewport = Viewport())
        if (naviProcessor_)
            viewport->navigator().remove_event_processor(naviProcessor_);
    naviProcessor_.reset();
    flySubscription_ = 0;
}

Carto::MapPosition CartoWidgetBase::GetMapPosition() const
{
    if (Carto::Viewport* viewport = Viewport())
        return viewport->navigator().position();
    return {0, 0, 0, 0.0f, 0.0f};
}

float CartoWidgetBase::GetMinScale() const
{
    Carto::Viewport* viewport = Viewport();
    return viewport ? viewport->navigator().min_scale() : 0.0f;
}

float CartoWidgetBase::GetMaxScale() const
{
    Carto::Viewport* viewport = Viewport();
    return viewport ? viewport->navigator().max_scale() : 0.0f;
}

int CartoWidgetBase::GetProjection() const
{
    if (Carto::Viewport* viewport = Viewport())
        return viewport->projection_kind() == 1 ? 3 : 2;
    return start_ ? start_->projection : 2;
}

std::array<System::MapPoint, 4> CartoWidgetBase::GetVisibleArea() const
{
    std::array<System::MapPoint, 4> area{};
    for (System::MapPoint& p : area)
        p = {0, 0, 0};
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return area;
    const int w = int(viewport->size().width), h = int(viewport->size().height);
    const Carto::Point2d<int> corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        const Carto::Point2d<int> p = viewport->screen_coordinates().screen_to_map(corners[i]);
        area[i] = {p.x, p.y, 0};
    }
    return area;
}

QSize CartoWidgetBase::GetViewportSize() const
{
    Carto::Viewport* viewport = Viewport();
    return viewport ? QSize(int(viewport->size().width), int(viewport->size().height)) : QSize(0, 0);
}

bool CartoWidgetBase::IsLayerVisible(const std::wstring& name) const
{
    Carto::Viewport* viewport = Viewport();
    const auto layer = viewport ? viewport->layer_by_name(name) : nullptr;
    return layer && layer->is_visible();
}

void CartoWidgetBase::SetLayerVisible(const std::wstring& name, bool visible)
{
    Carto::Viewport* viewport = Viewport();
    if (const auto layer = viewport ? viewport->layer_by_name(name) : nullptr)
        layer->set_visible(visible);
}

void CartoWidgetBase::OnFrameShowing() {}
void CartoWidgetBase::OnFrameShown() {}
void CartoWidgetBase::ShowMessage(const QString&) {}
void CartoWidgetBase::ShowTargetCross(bool) {}
void CartoWidgetBase::HideTargetCross() {}

Carto::Point2d<int> CartoWidgetBase::TargetCrossPoint() const
{
    return {2147483647, 2147483647};
}

void CartoWidgetBase::SetZoomAnimationSec(float seconds)
{
    zoomAnimationSec_ = seconds < 0.0f ? 0.0f : seconds;
}

// Style choice.

float CartoWidgetBase::EffectiveDpi() const
{
    const auto display = Resolve<System::IDisplayResolution>();
    if (!display)
        return 250.0f;
    float dpi = display->GetDisplayResolution();
    if (const auto settings = Resolve<Core::ISettings>())
        if (const auto entry = settings->GetEntry(QStringLiteral("EntryCartoViewFrame"), 1))
            if (entry->GetBool(QStringLiteral("BigFonts"), false))
                dpi *= 1.5f;
    return dpi;
}

std::string CartoWidgetBase::StyleFileName(int traffic, int projection, bool densityAware) const
{
    int density = 1;
    if (densityAware) {
        const float dpi = EffectiveDpi();
        const auto source = Resolve<CartoData>();
        const auto folder = GetStyleFolder();
        const auto has = [&](const char* name) { return source && source->FileExists(folder, name); };
        if (dpi <= 155.0f)
            density = 0;
        else if (dpi < 230.0f)
            density = 1;
        else if (dpi < 300.0f)
            density = has("3dUD.style") ? 2 : 1;
        else if (dpi < 400.0f)
            density = 3;
        else
            density = has("3dSHD.style") ? 4 : 3;
    }
    return std::string(projection == 3 ? "3d" : "2d") + densityInfix[density] +
           (traffic == 1 ? ".traffic.style" : ".style");
}

std::string CartoWidgetBase::FindBestStyleXml(const boost::shared_ptr<Map::IO::IFolder>& folder, int traffic,
                                              int projection) const
{
    const std::string name = StyleFileName(traffic, projection, true);
    try {
        if (!folder)
            throw Map::IO::FileNotFoundException(name);
        if (folder->open_file(name))
            return name;
        throw Map::IO::FileNotFoundException(name);
    } catch (const Map::IO::FileNotFoundException&) {
    }
    QZ_LOG(2, "FindBestStyleXml",
           QStringLiteral("Resolution-specific map style is not available. Falling back to default style."));
    return StyleFileName(traffic, projection, false);
}

boost::shared_ptr<Map::IO::IFolder> CartoWidgetBase::GetStyleFolder() const
{
    const auto source = Resolve<CartoData>();
    if (!source)
        return nullptr;
    try {
        return source->GetFolder(QStringLiteral("map3d_style"));
    } catch (const std::exception& error) {
        // A city without a style library: the map cannot be drawn, the screen stays usable.
        QZ_LOG(1, "GetStyleFolder", QString::fromUtf8(error.what()));
        return nullptr;
    }
}

bool CartoWidgetBase::HasTrafficStyle() const
{
    const auto source = Resolve<CartoData>();
    return source && source->FileExists(GetStyleFolder(), "3d.traffic.style");
}

void CartoWidgetBase::ReloadStyle()
{
    Carto::Viewport* viewport = Viewport();
    if (!start_ || !viewport)
        return;
    const auto folder = GetStyleFolder();
    const std::string name = FindBestStyleXml(folder, start_->traffic, GetProjection());
    viewport->set_style(folder, std::wstring(name.begin(), name.end()), 0);
}

void CartoWidgetBase::SetProjection(int projection)
{
    if (!start_ || projection == GetProjection())
        return;
    ApplyProjection(projection);
    ReloadStyle();
}

void CartoWidgetBase::ApplyProjection(int projection)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport || (projection != 2 && projection != 3))
        return;
    viewport->set_projection_kind(projection == 3 ? 1 : 0);
    if (start_)
        start_->projection = projection;
}

} // namespace Cartography
