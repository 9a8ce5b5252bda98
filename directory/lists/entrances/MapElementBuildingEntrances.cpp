#include "directory/lists/entrances/MapElementBuildingEntrances.h"

#include "core/common/ICartoFrame.h"
#include "core/common/ICartoObjectAddress.h"
#include "core/datafiles/QueryCache.h"
#include "directory/lists/entrances/IEntrancesManager.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/IScreenFrame.h"

#include <QCoreApplication>
#include <QPointer>

namespace Directory {

namespace {

boost::shared_ptr<Cartography::ICartoFrame> MapScreen()
{
    const auto frames = ResolveList<Cartography::ICartoFrame>();
    return frames.empty() ? boost::shared_ptr<Cartography::ICartoFrame>() : frames.front();
}

// The map screen is the screen manager's current frame and is fully shown.
bool IsMapFrameCurrent()
{
    const auto screens = Resolve<System::IScreenManager>();
    const auto map = boost::dynamic_pointer_cast<System::IScreenFrame>(MapScreen());
    if (!screens || !map)
        return false;
    const System::IScreenFramePtr current = screens->GetCurrentFrame();
    return current == map && map->GetState() == System::IScreenFrame::Shown;
}

} // namespace

MapElementBuildingEntrances::State::State(const State& other)
    : Cartography::IMapElement::State(other)
{
    std::lock_guard<std::recursive_mutex> lock(other.mutex);
    shown = other.shown;
    pending = other.pending;
    targetFilial = other.targetFilial;
    targetMapObject = other.targetMapObject;
    buildingMapObjectId = other.buildingMapObjectId;
    flown = other.flown;
    flyOnLoad = other.flyOnLoad;
}

int MapElementBuildingEntrances::State::BuildingMapObjectId()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (buildingMapObjectId != 0)
        return buildingMapObjectId;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    if (!cache || cache->GetAddressMapoidQuery() == nullptr || cache->GetFilAddressQuery() == nullptr)
        return buildingMapObjectId;
    VortData::tbl_fil_address::i_query* addresses = cache->GetFilAddressQuery();
    if (targetFilial > 0 && addresses->select(static_cast<std::uint32_t>(targetFilial)))
        buildingMapObjectId = static_cast<int>(cache->GetAddressMapoidQuery()->lookup(addresses->get_address()));
    return buildingMapObjectId;
}

MapElementBuildingEntrances::MapElementBuildingEntrances() : QZComponentBase("MapElementBuildingEntrances") {}

MapElementBuildingEntrances::~MapElementBuildingEntrances()
{
    job_.Cancel();
}

void MapElementBuildingEntrances::Initialize()
{
    if (!state_)
        state_ = boost::make_shared<State>();
}

void MapElementBuildingEntrances::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<MapElementBuildingEntrances>(this);
    System::ComponentPrivate::RegisterInterface<Cartography::IMapElement>(this);
    System::ComponentPrivate::RegisterInterface<Cartography::IUserLayer>(this);
}

void MapElementBuildingEntrances::StartRequest(bool flyOnLoad, int filial, const Cartography::MapObjectRef& object)
{
    CancelLoading();
    HideArrows();
    state_ = boost::make_shared<State>();
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->flyOnLoad = flyOnLoad;
    state_->targetFilial = filial;
    state_->targetMapObject = object;
    UpdateShownFromMap();
}

void MapElementBuildingEntrances::ShowFilialEntrancesOnMap(const System::IActiveObjectPtr& filial)
{
    if (!filial)
        return;
    StartRequest(true, filial->GetId(), {0, 0});
    if (const auto map = MapScreen())
        map->ShowMap();
}

void MapElementBuildingEntrances::ShowFilialEntrances(const System::IActiveObjectPtr& filial)
{
    if (!filial)
        return;
    StartRequest(false, filial->GetId(), {0, 0});
    if (IsMapFrameCurrent()) {
        ShowArrows();
        StartLoading();
    }
}

void MapElementBuildingEntrances::ShowMapObjectEntrances(const Cartography::MapObjectRef& object)
{
    if (object.first == 0 || object.second == 0)
        return;
    StartRequest(false, 0, object);
    if (IsMapFrameCurrent()) {
        ShowArrows();
        StartLoading();
    }
}

void MapElementBuildingEntrances::UpdateShownFromMap()
{
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    if (IsMapFrameCurrent()) {
        state_->shown = true;
    } else {
        state_->shown = false;
        state_->pending = true;
    }
}

void MapElementBuildingEntrances::ShowArrows()
{
    Cartography::HideOtherUserLayersOfGroup(*this);
    if (!state_)
        return;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->arrows.Show();
}

void MapElementBuildingEntrances::HideArrows()
{
    if (!state_)
        return;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->arrows.Hide();
}

void MapElementBuildingEntrances::HideEntrances()
{
    CancelLoading();
    if (!state_)
        return;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    if (state_->shown) {
        HideArrows();
        state_->shown = false;
    }
}

void MapElementBuildingEntrances::StartLoading()
{
    const boost::weak_ptr<State> state = state_;
    job_.Start(
        [state](int id, const bool& cancel, EntranceLoaderResult& result) { return LoaderJob(id, cancel, result, state); },
        this, SLOT(OnLoadingFinished(int)));
}

void MapElementBuildingEntrances::CancelLoading()
{
    job_.Cancel();
}

bool MapElementBuildingEntrances::LoaderJob(int, const bool& cancel, EntranceLoaderResult& result,
                                            const boost::weak_ptr<State>& weakState)
{
    const boost::shared_ptr<State> state = weakState.lock();
    if (!state)
        return false;
    int filial = 0;
    Cartography::MapObjectRef object{0, 0};
    {
        std::lock_guard<std::recursive_mutex> lock(state->mutex);
        filial = state->targetFilial;
        object = state->targetMapObject;
    }
    if (cancel)
        return false;
    const auto managers = ResolveList<IEntrancesManager>();
    if (managers.empty() || !managers.front())
        return false;
    if (filial != 0)
        result.entrances = managers.front()->GetFilialEntrances(filial);
    else if (object.first != 0 && object.second != 0)
        result.entrances = managers.front()->GetMapObjectEntrances(object);
    else
        return false;
    return !cancel;
}

void MapElementBuildingEntrances::OnLoadingFinished(int id)
{
    if (!job_.IsCurrent(id) || !state_)
        return;
    entrances_ = job_.Result().entrances;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    if (state_->flown || !state_->flyOnLoad) {
        AddArrows();
        return;
    }
    FlyToEntrances();
    state_->flown = true;
}

void MapElementBuildingEntrances::AddArrows()
{
    if (!state_)
        return;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->arrows.ReplaceEntrances(entrances_);
}

void MapElementBuildingEntrances::FlyToEntrances()
{
    // Without a first entrance, or when the map does not fly, the arrows go on at once: nothing
    // would call back to add them.
    const auto map = MapScreen();
    bool flies = false;
    if (!entrances_.isEmpty() && map && map->IsMapShown()) {
        const Carto::Point2d<int> end = entrances_.first().last();
        System::MapPoint point;
        point.x = end.x;
        point.y = end.y;
        point.z = 0;
        const QPointer<MapElementBuildingEntrances> self(this);
        flies = map->MoveToLastPoint({point}, [self] {
            if (self)
                self->OnShowAnimationFinished();
        });
    }
    if (!flies)
        AddArrows();
}

void MapElementBuildingEntrances::OnShowAnimationFinished()
{
    AddArrows();
}

boost::shared_ptr<Cartography::IMapElement::State> MapElementBuildingEntrances::GetState()
{
    if (!state_)
        return {};
    return boost::make_shared<State>(*state_);
}

bool MapElementBuildingEntrances::SetState(const boost::shared_ptr<Cartography::IMapElement::State>& saved)
{
    // The load of the State it replaces ends here: its arrows must not reach the adopted one.
    CancelLoading();
    const auto state = boost::dynamic_pointer_cast<State>(saved);
    if (!state) {
        state_ = boost::make_shared<State>();
        return false;
    }
    state_ = state;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    if (state_->shown && !IsMapFrameCurrent()) {
        state_->shown = false;
        state_->pending = true;
    }
    return true;
}

QSet<unsigned int> MapElementBuildingEntrances::GetObjectIds()
{
    if (!state_)
        return {};
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    return state_->arrows.GetObjectIds();
}

QStringList MapElementBuildingEntrances::GetDynamicLayerNames()
{
    if (!state_)
        return {};
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    return state_->arrows.GetStyleNames();
}

bool MapElementBuildingEntrances::IsShown()
{
    if (!state_)
        return false;
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    return state_->shown;
}

void MapElementBuildingEntrances::OnMapFrameVisible()
{
    if (!state_)
        return;
    bool shown = false;
    {
        std::lock_guard<std::recursive_mutex> lock(state_->mutex);
        if (state_->pending) {
            state_->shown = true;
            state_->pending = false;
        }
        shown = state_->shown;
    }
    if (shown) {
        ShowArrows();
        StartLoading();
    }
}

void MapElementBuildingEntrances::OnMapDataClosed()
{
    CancelLoading();
    HideArrows();
    state_ = boost::make_shared<State>();
}

void MapElementBuildingEntrances::OnCalloutDataChanged(const Cartography::MapObjectRef& ref,
                                                       const System::IActiveObjectPtr& object)
{
    if (!state_ || !IsShown())
        return;
    if (object && object->GetType() == OrganizationFilial::ObjectType()) {
        std::lock_guard<std::recursive_mutex> lock(state_->mutex);
        if (object->GetId() == state_->targetFilial)
            return;
    }
    if (dynamic_cast<Cartography::ICartoObjectAddress*>(object.get()) != nullptr
        && static_cast<int>(ref.second) == state_->BuildingMapObjectId())
        return;
    HideEntrances();
}

QString MapElementBuildingEntrances::GetName()
{
    return QCoreApplication::translate("Directory::MapElementBuildingEntrances", "entrances");
}

void MapElementBuildingEntrances::SetShown(bool on)
{
    if (!state_)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(state_->mutex);
        if (on == state_->shown)
            return;
        state_->shown = on;
    }
    if (!on) {
        CancelLoading();
        HideArrows();
        return;
    }
    if (IsMapFrameCurrent()) {
        ShowArrows();
        StartLoading();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->shown = false;
    state_->pending = true;
}

} // namespace Directory
