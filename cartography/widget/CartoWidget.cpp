#include "cartography/widget/CartoWidget.h"

#include "cartography/edges/CompassLookup.h"
#include "cartography/edges/EdgeWidgetsContainer.h"
#include "cartography/edges/ICartoEdgeWidgets.h"
#include "cartography/map/CartoData.h"
#include "cartography/widget/TargetCross.h"

#include "carto/geometry/Rounding.h"
#include "carto/input/GestureRecognizers.h"
#include "carto/qt/CartoWidget.h"
#include "carto/qt/TimedEvent.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "core/common/IDataFile.h"
#include "core/common/ICalloutMaker.h"
#include "core/common/IDeviceManager.h"
#include "engine/io/IReadFile.h"
#include "core/services/INotificationConsole.h"
#include "system/strings/UIString.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>

#include <QGraphicsScene>
#include <QGraphicsSceneResizeEvent>
#include <QKeyEvent>

#include <exception>

namespace Cartography {

namespace {

// The touch recognisers' tolerances (pixels) and times (milliseconds).
const float longTouchTolerance = 25.0f;
const int longTouchHold = 350;
const unsigned tapTolerance = 35u;
const int tapTimeout = 200;
const int multiTouchDuration = 300;

} // namespace

CartoWidget::CartoWidget(QObject* frame, const MillisecondClock& clock)
    : QGraphicsVortWidget(nullptr), CartoWidgetBase(clock), frame_(frame)
{
    SetObjectNameAndApplyTheme(this, QStringLiteral("CartoWidget"));
    cross_ = new TargetCross(this);
    ShowTargetCross(false);
    keyboardLongTouchTimer_.setTimerType(Qt::PreciseTimer);
    keyboardLongTouchTimer_.setInterval(500);
    connect(&keyboardLongTouchTimer_, &QTimer::timeout, this, &CartoWidget::OnKeyboardLongTouchTimerSlot);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    setFlag(QGraphicsItem::ItemIsFocusable);
    ApplyTheme(this);
    setAcceptTouchEvents(true);
}

CartoWidget::~CartoWidget()
{
    Deinit();
    DropMapView();
}

void CartoWidget::Init(const StartRecord& start)
{
    if (const auto manager = Resolve<ICartoEdgesManager>()) {
        edges_ = manager->Register(this);
        if (edges_) {
            edges_->setZValue(2.0);
            edges_->hide();
            RemoveJamWidgets();
            BuildZoomPanel();
            BuildTopButtons();
            BuildTestButtons();
            edges_->show();
        }
    }
    DropMapView();
    CartoWidgetBase::Init(start);
}

void CartoWidget::Deinit()
{
    if (const auto manager = Resolve<ICartoEdgesManager>()) {
        for (QList<int>* ids : {&jamIds_, &rightIds_, &topIds_, &bottomIds_}) {
            RemoveEdgeWidgets(*ids);
            ids->clear();
        }
        zoomPanel_ = nullptr;
        jamPanelId_ = -1;
        indoorContext_.reset();
        manager->Unregister(this);
        edges_ = nullptr;
    }
    CartoWidgetBase::Deinit();
}

void CartoWidget::OnFrameShowing()
{
    CartoWidgetBase::OnFrameShowing();
    ResolveCompassButton();
    if (edges_)
        BuildTopButtons();
    if (IsToasterAvailable() && !HasMapView())
        ShowToast(System::UIString("CartoWidget", "Loading map..."));
}

void CartoWidget::ShowMessage(const QString& text)
{
    if (const auto console = Resolve<Core::INotificationConsole>())
        // at least three seconds, then as long as the console's queue allows
        console->AddNotification({System::UIString(text), 3, 0, ""});
}

bool CartoWidget::IsToasterAvailable()
{
    const auto toaster = Resolve<Mobility::ISystemToaster>();
    return toaster && toaster->IsToastAvailable();
}

void CartoWidget::ShowToast(const System::UIString& text)
{
    if (const auto toaster = Resolve<Mobility::ISystemToaster>())
        toaster->ShowToast(text.toString(), true);
}

void CartoWidget::OnFrameShown()
{
    CartoWidgetBase::OnFrameShown();
    Relayout();
}

void CartoWidget::DropMapView()
{
    if (!mapView_)
        return;
    // The tools and the navigator hooks go before the viewport that holds them.
    DetachFromViewport();
    Carto::CartoGraphicsWidget* view = mapView_;
    mapView_ = nullptr;
    view->hide();
    view->setParentItem(nullptr);
    if (view->scene())
        view->scene()->removeItem(view);
    delete view;
}

void CartoWidget::CreateMapView()
{
    if (mapView_ || !IsInitialised())
        return;
    try {
        BuildMapView();
    } catch (const std::exception& e) {
        QZ_LOG(1, "Cartography::CartoWidget",
               QStringLiteral("Map widget constructor crashed with: %1").arg(QString::fromLocal8Bit(e.what())));
        DropMapView();
    }
    if (!longPress_) {
        longPress_ = new GraphicsAnimationPrimitive(this, {}, true);
        SetObjectNameAndApplyTheme(longPress_, QStringLiteral("LongPress"));
        longPress_->hide();
    }
    Relayout();
    if (!mapView_)
        return;
    auto processor = new Carto::TouchEventProcessor(mapView_->viewport());
    const auto scheduler = boost::make_shared<Carto::QTimedEventScheduler>();
    processor->add_recognizer(boost::make_shared<Carto::LongTouchRecognizer>(mapView_->viewport(), scheduler,
                                                                             longTouchTolerance, longTouchHold));
    processor->add_recognizer(boost::make_shared<Carto::TapRecognizer>(mapView_->viewport(), scheduler, tapTolerance,
                                                                       tapTimeout, multiTouchDuration));
    mapView_->set_touch_event_processor(processor);
    AttachTools();
    AttachNaviEventProcessor();
    connect(mapView_.data(), &Carto::CartoGraphicsWidget::viewport_size_changed, this,
            &CartoWidget::OnViewportSizeChanged, Qt::QueuedConnection);
    connect(mapView_.data(), &Carto::CartoGraphicsWidget::touched, this,
            &CartoWidget::HideTargetCross);
    ApplyProjection(GetProjection());
    ShowInitialView();
    CartoWidgetBase::CreateMapView();
}

float CartoWidget::DataFileMinScale() const
{
    const auto dataFile = Resolve<Core::IDataFile>();
    return dataFile ? dataFile->GetMapMinScale() : 0.0f;
}

void CartoWidget::BuildMapView()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    const float minScale = DataFileMinScale();
    const auto folder = GetStyleFolder();
    const std::string style = FindBestStyleXml(folder, GetStartRecord()->traffic, GetStartRecord()->projection);
    const auto source = Resolve<CartoData>();
    const auto carto = source ? source->GetCarto() : nullptr;
    if (!carto)
        return;
    // The view block is read while the view is made.
    const boost::intrusive_ptr<tme::tml::IReadFile> viewFile(dataFile ? dataFile->OpenMapViewFile() : nullptr, false);
    Carto::CartoWidgetSetup setup;
    setup.carto = carto;
    setup.view_settings = viewFile.get();
    setup.style_source = folder;
    setup.dpi = EffectiveDpi();
    if (minScale > 0.0f)
        setup.min_scale = minScale;
    setup.style_name = std::wstring(style.begin(), style.end());
    setup.projection_kind = GetStartRecord()->projection == 3 ? 1 : 0;
    auto* view = new Carto::QCartoGraphicsWidget(setup, this);
    view->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    mapView_ = view;
    FitMapView();
}

QObject* CartoWidget::MapView() const
{
    return mapView_.data();
}

Carto::Viewport* CartoWidget::Viewport() const
{
    return mapView_ ? mapView_->viewport() : nullptr;
}

void CartoWidget::FitMapView()
{
    if (mapView_)
        mapView_->setGeometry(0, 0, size().width(), size().height());
}

QRect CartoWidget::MapViewRect() const
{
    if (!mapView_)
        return QRect();
    const QRectF g = mapView_->geometry();
    const int left = Carto::truncate_to_int(g.x()), top = Carto::truncate_to_int(g.y());
    const int right = Carto::truncate_to_int(g.x() + g.width()), bottom = Carto::truncate_to_int(g.y() + g.height());
    return QRect(left, top, right - left, bottom - top);
}

ICallout* CartoWidget::CreateCallout(const CalloutData& data)
{
    const auto maker = Resolve<ICalloutMaker>();
    if (!maker)
        return nullptr;
    // The frame hears of a callout's new data and reopens it elsewhere; without its handler the
    // widget shows the new callout itself.
    const QPointer<QObject> frame = Frame();
    const auto dataChanged = [frame](const CalloutData& changed) {
        if (frame && frame->metaObject()->indexOfMethod("EventCalloutDataChanged(Cartography::CalloutData)") >= 0)
            QMetaObject::invokeMethod(frame, "EventCalloutDataChanged", Qt::DirectConnection,
                                      QGenericArgument("Cartography::CalloutData", &changed));
    };
    const auto reopen = [this, frame](const CalloutData& next, const FlyContext& context) {
        if (frame
            && frame->metaObject()->indexOfMethod("ReopenCallout(Cartography::CalloutData,Cartography::FlyContext)") >= 0)
            QMetaObject::invokeMethod(frame, "ReopenCallout", Qt::DirectConnection,
                                      QGenericArgument("Cartography::CalloutData", &next),
                                      QGenericArgument("Cartography::FlyContext", &context));
        else
            ShowCalloutInView(next, context);
    };
    return maker->MakeCallout(*this, data, dataChanged, reopen);
}

IPointContextMenu* CartoWidget::CreatePointContextMenu(const System::IActiveObjectPtr& object,
                                                       const QList<boost::shared_ptr<System::ISimpleButton>>& items,
                                                       const System::UIString& caption)
{
    const auto maker = Resolve<ICalloutMaker>();
    IPointContextMenu* menu = maker ? maker->MakePointContextMenu(*this, object, items, caption) : nullptr;
    if (menu)
        if (const auto screens = Resolve<System::IScreenManager>())
            if (auto* widget = dynamic_cast<QGraphicsWidget*>(menu))
                screens->FocusFirstItem(widget);
    return menu;
}

void CartoWidget::ShowPointContextMenu(const System::IActiveObjectPtr& object)
{
    QMetaObject::invokeMethod(this, "ShowPointContextMenuPrivate", Qt::QueuedConnection,
                              Q_ARG(System::IActiveObjectPtr, object));
}

void CartoWidget::ShowPointContextMenuPrivate(System::IActiveObjectPtr object)
{
    CartoWidgetBase::ShowPointContextMenu(object);
}

QMargins CartoWidget::CalloutPadding() const
{
    const QMargins& p = calloutPadding_;
    if (p.left() < 0 && p.top() < 0 && p.right() < 0 && p.bottom() < 0)
        return CartoWidgetBase::CalloutPadding();
    return p;
}

void CartoWidget::Relayout()
{
    FitMapView();
    const QRectF area = mapView_ ? mapView_->geometry() : geometry();
    if (edges_ && edges_->isVisible())
        edges_->setGeometry(0, 0, area.width(), area.height());
    // A turned phone gets the floor chooser on the edge of its new orientation.
    if (indoorContext_ && indoorContext_->portrait != (area.width() < area.height() ? 1 : 0))
        if (const auto edges = Resolve<ICartoEdgeWidgets>()) {
            edges->DeleteWidget(indoorContext_->edgeId);
            rightIds_.removeAll(indoorContext_->edgeId);
            BuildFloorChooser(*indoorContext_);
        }
}

void CartoWidget::OnZoom(float scaleFactor)
{
    ZoomBy(boost::none, scaleFactor);
}

void CartoWidget::OnStandardZoomIn()
{
    ZoomInStep();
}

void CartoWidget::OnStandardZoomOut()
{
    ZoomOutStep();
}

void CartoWidget::OnViewportSizeChanged()
{
    const QSet<ICallout*> open = callouts_;
    for (ICallout* callout : open)
        callout->EventViewportSizeChanged();
}

bool CartoWidget::sceneEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (mapView_ && (type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
                     type == QEvent::TouchCancel)) {
        if (mapView_->core().scene_event(event))
            return true;
    }
    return QGraphicsVortWidget::sceneEvent(event);
}

void CartoWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    // The cross stays in the middle of a resized map.
    CentreTargetCross();
    Relayout();
}

void CartoWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    HandleKeyPress(event);
    if (!event->isAccepted())
        QGraphicsVortWidget::keyPressEvent(event);
}

void CartoWidget::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
    HandleKeyRelease(event);
    if (!event->isAccepted())
        QGraphicsVortWidget::keyReleaseEvent(event);
}

void CartoWidget::SetPositionField(const boost::function<void(Carto::MapPosition&)>& change)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    Carto::MapPosition position = viewport->navigator().position();
    change(position);
    viewport->navigator().set_position(position, false);
}

void CartoWidget::SetMapPositionX(double v)
{
    SetPositionField([v](Carto::MapPosition& p) { p.x = Carto::truncate_to_int(v); });
}

void CartoWidget::SetMapPositionY(double v)
{
    SetPositionField([v](Carto::MapPosition& p) { p.y = Carto::truncate_to_int(v); });
}

void CartoWidget::SetMapPositionZ(double v)
{
    SetPositionField([v](Carto::MapPosition& p) { p.z = Carto::truncate_to_int(v); });
}

void CartoWidget::SetMapPositionScale(double v)
{
    SetPositionField([v](Carto::MapPosition& p) { p.scale = float(v); });
}

void CartoWidget::SetMapPositionAngle(double v)
{
    SetPositionField([v](Carto::MapPosition& p) { p.angle = float(v); });
}

} // namespace Cartography
