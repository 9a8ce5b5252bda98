#include "cartography/screen/frame/CartoFrameMap.h"

#include "cartography/e3d/E3DInterfaces.h"
#include "cartography/objects/ICartoObjectFactory.h"
#include "cartography/widget/CartoWidgetBase.h"

#include "core/common/ICartoData.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/common/IDataFile.h"
#include "core/common/IUserLayer.h"
#include "core/common/Location.h"
#include "core/datafiles/QueryCache.h"
#include "core/settings/ISettings.h"
#include "location/position/ILocationService.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/WidgetFactory.h"

#include <QGraphicsWidget>

#include <boost/make_shared.hpp>

#include <cmath>
#include <exception>
#include <limits>

namespace Cartography {

namespace {

// The last view position read from the settings and the city data file it belongs to (null: none
// read yet). GUI thread only.
boost::optional<Carto::MapPosition> s_previous_position_;
QString s_previous_position_map_;

const QString kPositionGroup = QStringLiteral("CartoFrame");

template <class I>
boost::shared_ptr<I> First()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

QString OpenDataFilePath()
{
    const auto file = First<Core::IDataFile>();
    return file ? file->GetDataFilePath() : QString();
}

// The start position from a current location fix inside the city.
boost::optional<Carto::MapPosition> PositionOfLocationFix()
{
    const auto service = Resolve<Location::ILocationService>();
    if (!service || !service->IsAnySubserviceStarted())
        return boost::none;
    const qzLocation::Data::Location fix = service->GetLocation();
    if (!fix.latitude().present || !fix.longitude().present)
        return boost::none;
    const auto carto = Resolve<ICartoData>();
    Core::GeoPoint at;
    at.longitude = fix.longitude().value;
    at.latitude = fix.latitude().value;
    if (!carto || !carto->ContainsGeoPoint(at))
        return boost::none;
    const auto transformation = Resolve<Core::ICoordinateTransformationGeo>();
    Core::GeoPoint geo;
    geo.longitude = fix.longitude().value;
    geo.latitude = fix.latitude().value;
    Core::MapPoint point;
    if (!transformation || !transformation->GeoToLocal(geo, point))
        return boost::none;
    return Carto::MapPosition{point.x, point.y, 0, 8000.0f, 0.0f};
}

} // namespace

boost::shared_ptr<CartoFrameInternalData> GetOrCreateInternalData(const System::IFrameContextPtr& context)
{
    if (!context)
        return boost::make_shared<CartoFrameInternalData>();
    auto data = boost::dynamic_pointer_cast<CartoFrameInternalData>(context->internalData);
    if (!data) {
        data = boost::make_shared<CartoFrameInternalData>();
        context->internalData = data;
    }
    return data;
}

std::unique_ptr<ICartoFrameMap> MakeCartoFrameMap(System::ScreenFrame& frame)
{
    return std::unique_ptr<ICartoFrameMap>(new CartoFrameMap(frame));
}

CartoFrameMap::CartoFrameMap(System::ScreenFrame& frame) : frame_(frame)
{
    CartoWidgetBase::MetaTypeRegistration();
}

CartoFrameMap::~CartoFrameMap()
{
    DropWidget();
}

bool CartoFrameMap::IsShowingOrShown() const
{
    return frame_.GetState() < System::IScreenFrame::Hiding;
}

QGraphicsWidget* CartoFrameMap::Widget()
{
    if (!widget_) {
        widget_ = WFPrivate::WidgetFactoryInfo<CartoWidgetBase, CartoFrameMap>::Create(this);
        if (!widget_)
            return nullptr;
        CartoWidgetBase::StartRecord start;
        start.start = LoadLastPosition();
        if (!start.start)
            start.start = PositionOfLocationFix();
        start.projection = 3;
        if (const auto entry = Core::GetSettingEntry(QStringLiteral("EntryCartoViewFrame"), Core::ScopeCity)) {
            bool found = false;
            const int stored = entry->GetInt(QStringLiteral("Projection"), 3, &found);
            if (found)
                start.projection = stored;
        }
        // No traffic control yet: the plain style.
        start.traffic = 0;
        widget_->Init(start);
    }
    return widget_->GraphicsWidget();
}

void CartoFrameMap::DropWidget()
{
    if (!widget_)
        return;
    CartoWidgetBase* widget = widget_;
    widget_ = nullptr;
    widget->Deinit();
    System::DisposeGraphicsItem(widget->GraphicsWidget());
}

void CartoFrameMap::HandleKeyPress(QKeyEvent* event)
{
    if (widget_)
        widget_->HandleKeyPress(event);
}

void CartoFrameMap::HandleKeyRelease(QKeyEvent* event)
{
    if (widget_)
        widget_->HandleKeyRelease(event);
}

bool CartoFrameMap::CloseOverlays()
{
    return widget_ && widget_->CloseOverlays();
}

int CartoFrameMap::GetProjection() const
{
    return widget_ ? widget_->GetProjection() : 3;
}

void CartoFrameMap::SetProjection(int projection)
{
    if (widget_)
        widget_->SetProjection(projection);
}

int CartoFrameMap::CalloutState() const
{
    return widget_ ? widget_->GetCalloutState() : 0;
}

boost::shared_ptr<System::IActiveObject> CartoFrameMap::ShownObject() const
{
    return widget_ ? widget_->GetShownObject() : nullptr;
}

void CartoFrameMap::OnShowing(bool)
{
    Widget();
    if (!widget_)
        return;
    widget_->OnFrameShowing();
    widget_->CloseCallouts();
}

void CartoFrameMap::OnVisibleDelayed()
{
    if (widget_) {
        try {
            widget_->CreateMapView();
            widget_->OnFrameShown();
        } catch (const std::exception& e) {
            // Passed on, the exception would end the program from the event loop; the map stays
            // without its view.
            QZ_LOG(1, "OnVisible_Delayed",
                   QStringLiteral("Map widget initialization crashed with: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    }
    const auto data = GetOrCreateInternalData(frame_.GetContext());
    Replay(*data);
    boost::optional<Core::IndoorPlanDataUniqueKey> plan;
    if (IsIndoorShown())
        plan = widget_->CurrentIndoorPlan();
    MapElements::NotifyShown(plan);
}

void CartoFrameMap::OnHiding()
{
    SaveLastPosition();
    MapElements::NotifyHiding();
    if (widget_)
        widget_->OnFrameHiding();
}

void CartoFrameMap::OnHidden()
{
    if (widget_)
        widget_->DismissPointMenu();
    MapElements::NotifyHidden();
}

void CartoFrameMap::OnCartoDataOpened()
{
    factoryLayers_.clear();
    if (const auto factory = First<ICartoObjectFactory>())
        for (const uint layer : factory->GetLayerHandles())
            factoryLayers_.insert(layer);
}

void CartoFrameMap::OnCartoDataClosed()
{
    factoryLayers_.clear();
    DropWidget();
}

void CartoFrameMap::OnClearMap()
{
    if (widget_)
        widget_->CloseCallouts();
    if (const auto selection = First<IE3DSelectionManager>())
        selection->ClearSelection();
    for (const auto& layer : ResolveList<IUserLayer>()) {
        layer->SetShown(false);
        layer->Reset();
    }
    if (widget_)
        widget_->ClearMarkedPlans();
}

void CartoFrameMap::ForgetLastPosition()
{
    s_previous_position_ = boost::none;
    s_previous_position_map_ = QString();
}

boost::optional<Carto::MapPosition> CartoFrameMap::LoadLastPosition()
{
    const QString path = OpenDataFilePath();
    if (!path.isEmpty() && path == s_previous_position_map_)
        return s_previous_position_;
    s_previous_position_map_ = path;
    s_previous_position_ = boost::none;
    const auto transformation = First<Core::ICoordinateTransformationGeo>();
    if (!First<Core::ISettings>() || !transformation)
        return s_previous_position_;
    const auto entry = Core::GetSettingEntry(kPositionGroup, Core::ScopeCity);
    if (!entry)
        return s_previous_position_;
    bool found[5] = {};
    Core::GeoPoint geo;
    geo.longitude = entry->GetDouble(QStringLiteral("LastPositionCenterLon"), 0.0, &found[0]);
    geo.latitude = entry->GetDouble(QStringLiteral("LastPositionCenterLat"), 0.0, &found[1]);
    const int z = entry->GetInt(QStringLiteral("LastPositionCenterZ"), 0, &found[2]);
    const double scale = entry->GetDouble(QStringLiteral("LastPositionScale"), 0.0, &found[3]);
    const double rotation = entry->GetDouble(QStringLiteral("LastPositionRotation"), 0.0, &found[4]);
    for (const bool f : found)
        if (!f)
            return s_previous_position_;
    // A scale the view cannot take counts as no position.
    if (!std::isfinite(scale) || scale <= 0 || scale > std::numeric_limits<float>::max() || !std::isfinite(rotation))
        return s_previous_position_;
    const auto carto = Resolve<ICartoData>();
    if (carto && !carto->ContainsGeoPoint(geo))
        return s_previous_position_;
    Core::MapPoint point;
    if (!transformation->GeoToLocal(geo, point))
        return s_previous_position_;
    s_previous_position_ = Carto::MapPosition{point.x, point.y, z, float(scale), float(rotation)};
    return s_previous_position_;
}

void CartoFrameMap::SaveLastPosition()
{
    if (!widget_)
        return;
    const Carto::MapPosition position = widget_->GetMapPosition();
    const auto transformation = First<Core::ICoordinateTransformationGeo>();
    const auto file = First<Core::IDataFile>();
    if (!First<Core::ISettings>() || !transformation || !file || !file->GetDataFile())
        return;
    const auto entry = Core::GetSettingEntry(kPositionGroup, Core::ScopeCity);
    if (!entry)
        return;
    Core::MapPoint point;
    point.x = position.x;
    point.y = position.y;
    point.z = position.z;
    Core::GeoPoint geo;
    if (!transformation->LocalToGeo(point, geo))
        return;
    entry->SetDouble(QStringLiteral("LastPositionCenterLon"), geo.longitude);
    entry->SetDouble(QStringLiteral("LastPositionCenterLat"), geo.latitude);
    entry->SetInt(QStringLiteral("LastPositionCenterZ"), position.z);
    entry->SetDouble(QStringLiteral("LastPositionScale"), position.scale);
    entry->SetDouble(QStringLiteral("LastPositionRotation"), position.angle);
    s_previous_position_map_ = QString();
}

} // namespace Cartography
