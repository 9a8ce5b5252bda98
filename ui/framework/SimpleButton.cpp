#include "ui/framework/SimpleButton.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <atomic>

namespace System {

namespace {

std::atomic<int> g_order_key_counter{0};   // generated order keys, in creation order

std::string ComponentNameOf(const SimpleButton::Params& params)
{
    return params.componentName.empty() ? std::string("SimpleButton") : params.componentName;
}

} // namespace

SimpleButton::SimpleButton(QObject* receiver, const char* slot, const Params& params)
    : QZComponentBase(ComponentNameOf(params))
    , params_(params)
    , receiver_(receiver)
{
    receiverIsComponent_ = qobject_cast<QZComponentBase*>(receiver) != nullptr;
    if (params_.orderKey.empty()) {
        params_.orderKey = QStringLiteral("SimpleButton_%1")
                               .arg(g_order_key_counter.fetch_add(1), 6, 10, QLatin1Char('0'))
                               .toStdString();
    }
    if (receiver && slot && *slot)
        connect(this, SIGNAL(SignalOnClick()), receiver, slot, Qt::QueuedConnection);
}

void SimpleButton::Register()
{
    RegisterComponent();
    {
        QMutexLocker lock(&ComponentPrivate::interface_mutex);
        ComponentPrivate::RegisterInterface<ISimpleButton>(this, params_.groups);
    }
    ComponentPrivate::RegisterInterface<SimpleButton>(this);
}

UIString SimpleButton::GetAltCaption()
{
    return params_.altCaption.isEmpty() ? params_.caption : params_.altCaption;
}

bool SimpleButton::TakeKey(int key)
{
    if (key != params_.keyCode)
        return false;
    OnClick();
    return true;
}

void SimpleButton::OnClick()
{
    if (receiverIsComponent_) {
        receiverIsComponent_ = false;
        if (auto* component = qobject_cast<QZComponentBase*>(receiver_.data()))
            ResolveList<IQZComponent>(std::string(), 1, component->GetId());
    }
    emit SignalOnClick();
}

NotificationButton::NotificationButton(QObject* receiver, const char* slot, const Params& params)
    : SimpleButton(receiver, slot, params)
    , visible_(params.visible)
{
}

void NotificationButton::Register()
{
    SimpleButton::Register();
    const std::string panel = "notifications_panel";
    if (GetParams().groups.count(panel))
        ComponentPrivate::RegisterInterface<NotificationButton>(this);
    else
        ComponentPrivate::RegisterInterface<NotificationButton>(this, panel);
}

void NotificationButton::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    emit SignalVisibilitychanged();
}

ScreenActivatorButton::ScreenActivatorButton(const Params& params)
    : SimpleButton(nullptr, nullptr, params)
    , targetFrameId_(params.targetFrameId)
    , frameContext_(params.frameContext)
    , animation_(params.animation)
    , parameter_(params.parameter)
{
}

ScreenActivatorButton::ScreenActivatorButton(const SimpleButton::Params& params, int targetFrameId)
    : SimpleButton(nullptr, nullptr, params)
    , targetFrameId_(targetFrameId)
    , animation_(1)
{
}

void ScreenActivatorButton::OnClick()
{
    const auto frame = targetFrameId_ ? ResolveById<IScreenFrame>(targetFrameId_) : boost::shared_ptr<IScreenFrame>();
    const auto manager = Resolve<IScreenManager>();
    if (frame && manager)
        manager->ShowScreenFrame(frame, frameContext_, animation_, parameter_);
}

} // namespace System
