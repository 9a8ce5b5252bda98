#include "location/device/DeviceManager.h"

#include "location/device/DeviceManagerPlatform.h"
#include "location/device/IInputDevices.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>

namespace Mobility {

namespace {

// The private event types, registered at program start in this order.
const int kMemoryCheckEvent = QEvent::registerEventType();
const int kBacklightEvent = QEvent::registerEventType();
const int kCpuEvent = QEvent::registerEventType();
const int kWifiEvent = QEvent::registerEventType();

qint64 MonotonicMs()
{
    static QElapsedTimer timer;   // started once, on first use (GUI thread)
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// Asks every consumer of I, in lookup order, until one answers true.
template <class I>
bool AnyConsumerWants(bool (I::*question)())
{
    for (const auto& consumer : ResolveList<I>())
        if (((*consumer).*question)())
            return true;
    return false;
}

} // namespace

DeviceManager::DeviceManager()
    : QZComponentBase("DeviceManager")
    , clock_(&MonotonicMs)
{
    minimisationTimer_.setSingleShot(true);
    minimisationTimer_.setInterval(30000);
    connect(&minimisationTimer_, &QTimer::timeout, this, &DeviceManager::MemoryMonitorMinimization);
}

DeviceManager::~DeviceManager()
{
    LeaveHandler();   // never leave a dangling handler in the process-wide registry
}

void DeviceManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IDeviceManager>(this);
    System::ComponentPrivate::RegisterInterface<System::IMemoryManagment>(this);
    System::ComponentPrivate::RegisterInterface<IPhoneModelProvider>(this);
    System::ComponentPrivate::RegisterInterface<ISystemToaster>(this);
}

void DeviceManager::Initialize()
{
    platform_ = std::make_shared<DeviceManagerPlatform>(this);
    EnterHandler();
    StartMemoryMonitorPolling();
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &DeviceManager::OnApplicationQuit, Qt::UniqueConnection);
}

void DeviceManager::Deinitialize()
{
    LeaveHandler();
    platform_.reset();
    QZComponentBase::Deinitialize();
}

void DeviceManager::SetApplicationActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    UpdateBacklightConsumers();
    emit SignalActivate(active);
    if (active) {
        minimisationTimer_.stop();
    } else {
        minimisationTimer_.start();
        QMetaObject::invokeMethod(this, "ForceFreeMemory", Qt::QueuedConnection, Q_ARG(int, 3));
    }
}

void DeviceManager::PostOnce(int type, int priority)
{
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(type)), priority);
}

void DeviceManager::ScheduleCheckAvailableMemory()
{
    PostOnce(kMemoryCheckEvent, -2);   // below Qt::LowEventPriority
}

void DeviceManager::UpdateBacklightConsumers()
{
    PostOnce(kBacklightEvent);
}

void DeviceManager::UpdateCpuConsumers()
{
    PostOnce(kCpuEvent);
}

void DeviceManager::UpdateWifiConsumers()
{
    PostOnce(kWifiEvent);
}

bool DeviceManager::event(QEvent* event)
{
    const int type = event->type();
    if (type != kMemoryCheckEvent && type != kBacklightEvent && type != kCpuEvent && type != kWifiEvent)
        return QZComponentBase::event(event);
    // A burst of requests leads to one evaluation.
    QCoreApplication::removePostedEvents(this, type);
    if (type == kMemoryCheckEvent)
        CheckAvailableMemory();
    else if (type == kBacklightEvent)
        EvaluateBacklight();
    else if (type == kCpuEvent)
        AnyConsumerWants(&IDeviceCpuConsumer::IsCpuRequired);   // no control of the processor here
    else
        AnyConsumerWants(&IDeviceWifiConsumer::IsWifiRequired);  // no control of Wi-Fi here
    return true;
}

void DeviceManager::EvaluateBacklight()
{
    backlightWanted_ = AnyConsumerWants(&IDeviceBacklightConsumer::IsBacklightRequired);
    ApplyInhibitionRule();
}

void DeviceManager::ApplyInhibitionRule()
{
    const bool inhibit = screenOn_ && active_ && backlightWanted_ && !batteryLow_;
    if (inhibit == screenSaverInhibited_)
        return;
    screenSaverInhibited_ = inhibit;
    if (platform_)
        platform_->SetScreenSaverInhibited(inhibit);
}

void DeviceManager::PlatformScreenStatus(bool on)
{
    screenOn_ = on;
    ApplyInhibitionRule();
    emit SignalScreenStatus(on);
}

void DeviceManager::PlatformBatteryStatus(bool low)
{
    batteryLow_ = low;
    ApplyInhibitionRule();
    emit SignalBatteryStatus(low);
}

void DeviceManager::UpdateNetworkState()
{
    emit SignalNetworkStateChanged();
}

void DeviceManager::OnApplicationQuit()
{
    const auto inputs = ResolveList<Core::IInputDevices>(std::string(), 1);
    if (!inputs.empty())
        inputs.front()->SetDisableSipOpening(true);
    StopMemoryMonitorPolling();
    LeaveHandler();
    active_ = false;
    ApplyInhibitionRule();
    emit SignalActivate(false);
}

int DeviceManager::GetNetworkState()
{
    return platform_ && platform_->IsOnline() ? NetworkStateOnline : NetworkStateOffline;
}

int DeviceManager::GetNetworkType()
{
    return platform_ ? platform_->GetNetworkType() : NetworkTypeNone;
}

bool DeviceManager::CopyToClipboard(const QString& text, bool showToast)
{
    if (text.isEmpty())
        return false;
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard) {
        QZ_LOG(2, "CopyToClipboard", QStringLiteral("Clipboard is not accessible!"));
        return false;
    }
    clipboard->setText(text, QClipboard::Clipboard);
    if (showToast) {
        const auto toasters = ResolveList<ISystemToaster>(std::string(), 1);
        if (!toasters.empty())
            toasters.front()->ShowToast(QCoreApplication::translate("Mobility::DeviceManager", "Copied to clipboard."),
                                        false);
    }
    return true;
}

QString DeviceManager::CpuArchitectureName(int code)
{
    switch (code) {
    case CpuArchArm: return QStringLiteral("arm");
    case CpuArchArmV5: return QStringLiteral("armv5");
    case CpuArchArmV7: return QStringLiteral("armv7");
    case CpuArchX86: return QStringLiteral("x86");
    default: return QStringLiteral("unknown");
    }
}

QString DeviceManager::GetCpuArchitectureName()
{
    return CpuArchitectureName(GetCpuArchitecture());
}

} // namespace Mobility
