#include "cartography/screen/frame/CartoFrame2.h"

#include "core/common/IBookmarkManager.h"
#include "core/common/ICartoData.h"
#include "core/common/IDataFile.h"
#include "core/feedback/IFeedbackSender.h"
#include "core/settings/ISettings.h"
#include "system/objects/IActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "ui/framework/SimpleButton.h"

#include <QMetaObject>

namespace Cartography {

namespace {

const char* const kContext = "CartoFrame2";
const char* const kPointMenu = "carto_context_point";

// The first component of the interface as a QObject; null without one.
template <class I>
QObject* FirstAsQObject()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? nullptr : dynamic_cast<QObject*>(found.front().get());
}

} // namespace

CartoFrame2::CartoFrame2() : ScreenFrame("CartoFrame2"), map_(MakeCartoFrameMap(*this)) {}

CartoFrame2::~CartoFrame2() = default;

void CartoFrame2::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<ICartoFrame>(this, "route_point_picker", "caption_can_be_changed",
                                                             "tabbar_carto");
    System::ComponentPrivate::RegisterInterface<ICartoFrameSettings>(this);
    RegisterNames("map_and_navigation_settings");
    System::ComponentPrivate::RegisterInterface<Mobility::IDeviceBacklightConsumer>(this);
    System::Subscribe<ICartoData>(SIGNAL(SignalCartoDataClosed()), this, SLOT(OnCartoDataClosed()));
    System::Subscribe<ICartoData>(SIGNAL(SignalCartoDataOpened()), this, SLOT(OnCartoDataOpened()));

    System::ScreenActivatorButton::Params entry;
    entry.componentName = "cartography";
    entry.imageName = QStringLiteral("cartography");
    entry.orderKey = "2";
    entry.groups = {"main_menu"};
    entry.caption = System::UIString(kContext, "Carto");
    entry.targetFrameId = GetId();
    entry.animation = 0;
    AddOwnedComponent(new System::ScreenActivatorButton(entry));
}

void CartoFrame2::Initialize()
{
    if (QObject* device = FirstAsQObject<Mobility::IDeviceManager>())
        connect(device, SIGNAL(SignalActivate(bool)), this, SLOT(OnApplicationActivation(bool)));
    if (QObject* file = FirstAsQObject<Core::IDataFile>())
        connect(file, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()));

    // The point menu orders its entries by id, byte-wise: feedback comes last.
    System::SimpleButton::Params entry;
    entry.groups = {kPointMenu};
    if (Resolve<Mine::IBookmarkManager>()) {
        entry.orderKey = "p3";
        entry.caption = System::UIString(kContext, "Add Bookmark");
        AddOwnedComponent(new System::SimpleButton(this, SLOT(OnAddBookmark()), entry));
    }
    if (const auto feedback = Resolve<Core::IFeedbackSender>()) {
        entry.orderKey = "zzzzzzzz";
        entry.caption = feedback->GetCaption();
        AddOwnedComponent(new System::SimpleButton(this, SLOT(OnSendFeedbackFromPointMenu()), entry));
    }
}

System::UIString CartoFrame2::GetCaption()
{
    return System::UIString();
}

System::UIString CartoFrame2::GetConfirmButtonText()
{
    return ScreenFrame::GetConfirmButtonText();
}

QGraphicsWidget* CartoFrame2::GetWidget()
{
    return map_->Widget();
}

void CartoFrame2::OnKeyPress(QKeyEvent* event)
{
    map_->HandleKeyPress(event);
}

void CartoFrame2::OnKeyAction(QKeyEvent* event)
{
    map_->HandleKeyRelease(event);
}

bool CartoFrame2::OnBack()
{
    return map_->CloseOverlays();
}

System::AnimationSettings CartoFrame2::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.keepContextPanel = 0;
    settings.frameArea = 1;
    settings.captionPanel = 2;
    settings.contextMenu = 1;
    settings.menuKey = 3;
    settings.searchPanel = 1;
    settings.confirmButton = 1;
    settings.menuButton = map_->CalloutState() == 2 ? 2 : 1;
    settings.option8 = 1;
    settings.option9 = 0;
    settings.option10 = 0;
    return settings;
}

void CartoFrame2::OnContextSet()
{
    if (const auto context = GetContext())
        map_->OnContextSet(context, IsActive());
}

void CartoFrame2::OnContextTaken()
{
    if (const auto context = GetContext())
        map_->OnContextTaken(context);
}

void CartoFrame2::OnShowing(const System::SwitchFrameContextPtr&)
{
    UpdateStyle(0xffff);
    map_->OnShowing(IsActive());
    if (GetMapKeepsBacklight())
        if (const auto device = Resolve<Mobility::IDeviceManager>())
            device->UpdateBacklightConsumers();
}

void CartoFrame2::OnShown(const System::SwitchFrameContextPtr&)
{
    QMetaObject::invokeMethod(this, "OnVisible_Delayed", Qt::QueuedConnection);
}

void CartoFrame2::OnVisible_Delayed()
{
    // The switch may have moved on while the call waited.
    if (GetState() != Shown)
        return;
    map_->OnVisibleDelayed();
    emit SignalMapHidden(false);
}

void CartoFrame2::OnHiding(const System::SwitchFrameContextPtr&)
{
    map_->OnHiding();
    if (const auto device = Resolve<Mobility::IDeviceManager>())
        device->UpdateBacklightConsumers();
}

void CartoFrame2::OnHidden(const System::SwitchFrameContextPtr&)
{
    map_->OnHidden();
    emit SignalMapHidden(true);
}

void CartoFrame2::OnCartoDataOpened()
{
    map_->OnCartoDataOpened();
}

void CartoFrame2::OnCartoDataClosed()
{
    map_->OnCartoDataClosed();
}

void CartoFrame2::OnDataFileAboutToClose()
{
    if (IsMapShown())
        map_->SaveLastPosition();
    OnClearMap();
}

void CartoFrame2::OnClearMap()
{
    map_->OnClearMap();
}

void CartoFrame2::OnAddBookmark()
{
    const auto bookmarks = Resolve<Mine::IBookmarkManager>();
    if (!bookmarks)
        return;
    if (const auto object = map_->ShownObject())
        bookmarks->AddBookmark(object);
}

void CartoFrame2::OnSendFeedbackFromPointMenu()
{
    const auto feedback = Resolve<Core::IFeedbackSender>();
    if (!feedback)
        return;
    if (const auto object = map_->ShownObject())
        feedback->ReportMapDataError(object);
    else
        feedback->ReportGeneralError();
}

void CartoFrame2::OnApplicationActivation(bool active)
{
    if (!active && IsMapShown())
        map_->SaveLastPosition();
}

Carto::MapPosition CartoFrame2::GetMapPosition()
{
    return CopyViewPosition<Carto::MapPosition>(map_->GetMapPosition());
}

void CartoFrame2::MoveMap(const boost::optional<System::MapPoint>& centre, const boost::optional<double>& scale,
                          const boost::optional<float>& azimuth,
                          const boost::optional<std::pair<float, float>>& anchor, const std::vector<System::MapPoint>&,
                          int flag)
{
    boost::optional<float> s;
    if (scale)
        s = float(*scale);
    map_->MoveMapTo(centre, s, azimuth, anchor, flag != 0);
}

void CartoFrame2::ShowMapPoints(const std::vector<System::MapPoint>& points, int fitMode,
                                const boost::optional<float>& azimuth, const boost::optional<double>& value, int flag)
{
    boost::optional<float> s;
    if (value)
        s = float(*value);
    map_->ShowPoints(QList<System::MapPoint>(points.begin(), points.end()), fitMode, s, flag != 0, azimuth);
}

void CartoFrame2::SetRotationPivot(const boost::optional<System::MapPoint>& pivot)
{
    map_->SetZoomCenter(pivot);
}

bool CartoFrame2::IsMapShown()
{
    return GetState() == Shown;
}

void CartoFrame2::ShowMap()
{
    map_->ShowMap();
}

bool CartoFrame2::MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished)
{
    return map_->MoveToLastPoint(points, finished);
}

int CartoFrame2::GetProjection()
{
    return map_->HasWidget() ? map_->GetProjection() : GetDefaultProjection();
}

void CartoFrame2::SetProjection(int projection)
{
    map_->SetProjection(projection);
}

bool CartoFrame2::GetMapKeepsBacklight()
{
    if (!keepsBacklight_) {
        bool value = false;
        if (const auto entry = Core::GetSettingEntry(QStringLiteral("EntryCartoViewFrame"), Core::ScopeUser)) {
            bool found = false;
            value = entry->GetBool(QStringLiteral("MapKeepsBacklight"), false, &found);
            if (!found)
                value = false;
        }
        keepsBacklight_ = value;
    }
    return *keepsBacklight_;
}

void CartoFrame2::SetMapKeepsBacklight(bool keep)
{
    if (GetMapKeepsBacklight() == keep)
        return;
    keepsBacklight_ = keep;
    if (const auto entry = Core::GetSettingEntry(QStringLiteral("EntryCartoViewFrame"), Core::ScopeUser))
        entry->SetBool(QStringLiteral("MapKeepsBacklight"), keep);
    if (const auto device = Resolve<Mobility::IDeviceManager>())
        device->UpdateBacklightConsumers();
}

bool CartoFrame2::IsBacklightRequired()
{
    if (GetState() == Hiding || GetState() == Hidden)
        return false;
    return GetMapKeepsBacklight();
}

} // namespace Cartography

// Compiled here, apart from the map side's meta-objects.
#include "moc_CartoFrame2.cpp"
