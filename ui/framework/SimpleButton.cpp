#include "ui/framework/SimpleButton.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <atomic>

namespace System {

namespace {

std::atomic<int> g_sort_key_counter{0};   // generated sort keys, in creation order

std::string ComponentNameOf(const SimpleButtonDescription& description)
{
    return description.componentName.empty() ? std::string("SimpleButton") : description.componentName;
}

} // namespace

SimpleButton::SimpleButton(QObject* receiver, const char* slot, const SimpleButtonDescription& description)
    : QZComponentBase(ComponentNameOf(description))
    , params_(description)
    , receiver_(receiver)
{
    receiver_is_component_ = qobject_cast<QZComponentBase*>(receiver) != nullptr;
    if (params_.sortKey.empty()) {
        params_.sortKey = QStringLiteral("SimpleButton_%1")
                              .arg(g_sort_key_counter.fetch_add(1), 6, 10, QLatin1Char('0'))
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

UIString SimpleButton::GetAltCaption() const
{
    return params_.secondCaption.isEmpty() ? params_.caption : params_.secondCaption;
}

bool SimpleButton::TakeKey(int key)
{
    if (key != params_.code)
        return false;
    OnClick();
    return true;
}

void SimpleButton::OnClick()
{
    if (receiver_is_component_) {
        receiver_is_component_ = false;
        if (auto* component = qobject_cast<QZComponentBase*>(receiver_.data()))
            ResolveList<IQZComponent>(std::string(), 1, component->GetId());
    }
    emit SignalOnClick();
}

NotificationButton::NotificationButton(QObject* receiver, const char* slot,
                                       const NotificationButtonDescription& description)
    : SimpleButton(receiver, slot, description)
    , visible_(description.visible)
{
}

void NotificationButton::Register()
{
    SimpleButton::Register();
    const std::string panel = "notifications_panel";
    if (Description().groups.count(panel))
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

} // namespace System
