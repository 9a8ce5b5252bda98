#include "system/registry/ComponentRegistry.h"

#include <QMutexLocker>

#include <boost/make_shared.hpp>

namespace System {
namespace ComponentPrivate {

QRecursiveMutex interface_mutex;
QRecursiveMutex component_mutex;

namespace {

int lastComponentId = 0;  // guarded by component_mutex; ids are never given twice

struct InterfaceEntry
{
    std::map<int, int> implementers;                   // component id -> registrations
    std::map<int, std::list<SubInfo>> subscriptions;   // subscriber id -> its subscriptions
};

// Guarded by interface_mutex. Never destroyed (see ComponentDescriptorTable).
std::map<std::type_index, InterfaceEntry>& Interfaces()
{
    static auto* interfaces = new std::map<std::type_index, InterfaceEntry>;
    return *interfaces;
}

bool NamesMatch(const std::set<std::string>& filter, const std::map<std::string, int>& names)
{
    if (filter.empty())
        return true;
    for (const auto& entry : names)
        if (filter.count(entry.first))
            return true;
    return false;
}

void Connect(const QObject* sender, const SubInfo& sub, const QObject* receiver)
{
    QObject::connect(sender, sub.signal.c_str(), receiver, sub.slot.c_str(), sub.type);
}

} // namespace

std::map<int, ComponentDescriptor>& ComponentDescriptorTable()
{
    static auto* table = new std::map<int, ComponentDescriptor>;
    return *table;
}

std::map<int, int>& InterfaceTableOf(const std::type_index& iface)
{
    return Interfaces()[iface].implementers;
}

std::map<int, std::list<SubInfo>>& SubscriptionTableOf(const std::type_index& iface)
{
    return Interfaces()[iface].subscriptions;
}

void WithdrawComponent(QZComponentBase* component)
{
    try {
        component->UnregisterComponent();
        emit component->SignalUnregisterComponent(component->GetId());
    } catch (...) {
        // A release always completes; the component is going away regardless.
    }
}

void RegisterInterfaceOf(const std::type_index& iface, QZComponentBase* component,
                         const std::set<std::string>* names)
{
    if (!component || component->GetId() == 0)
        return;
    const int id = component->GetId();
    QMutexLocker interfaceLock(&interface_mutex);
    if (names)
        component->AddNames(*names);
    // A further registration for the same interface only counts: its subscribers are connected.
    if (++InterfaceTableOf(iface)[id] != 1)
        return;
    std::map<int, std::list<SubInfo>>& subscriptions = SubscriptionTableOf(iface);
    if (subscriptions.empty())
        return;
    QMutexLocker componentLock(&component_mutex);
    std::map<int, ComponentDescriptor>& descriptors = ComponentDescriptorTable();
    const auto implementer = descriptors.find(id);
    if (implementer == descriptors.end())
        return;
    for (auto it = subscriptions.begin(); it != subscriptions.end();) {
        if (it->second.empty()) {
            ++it;
            continue;
        }
        const auto subscriber = descriptors.find(it->first);
        if (subscriber == descriptors.end() || !subscriber->second.component) {
            it = subscriptions.erase(it);
            continue;
        }
        for (const SubInfo& sub : it->second)
            if (NamesMatch(sub.names, implementer->second.names))
                Connect(component, sub, subscriber->second.component);
        ++it;
    }
}

void SubscribeOf(const std::type_index& iface, const char* signal, QObject* receiver, const char* slot,
                 Qt::ConnectionType type, const std::set<std::string>& names)
{
    if (!receiver || !signal || !slot)
        return;
    SubInfo sub;
    sub.signal = signal;
    sub.slot = slot;
    sub.names = names;
    sub.type = type;
    const QZComponentBase* subscriber = qobject_cast<const QZComponentBase*>(receiver);
    const int key = subscriber ? subscriber->GetId() : 0;

    QMutexLocker interfaceLock(&interface_mutex);
    SubscriptionTableOf(iface)[key].push_back(sub);
    QMutexLocker componentLock(&component_mutex);
    const std::map<int, ComponentDescriptor>& descriptors = ComponentDescriptorTable();
    for (const auto& implementer : InterfaceTableOf(iface)) {
        const auto it = descriptors.find(implementer.first);
        if (it != descriptors.end() && it->second.component && NamesMatch(names, it->second.names))
            Connect(it->second.component, sub, receiver);
    }
}

} // namespace ComponentPrivate

using namespace ComponentPrivate;

ComponentHolder::~ComponentHolder()
{
    boost::shared_ptr<QZComponentBase> ref;
    {
        QMutexLocker lock(&component_mutex);
        auto it = ComponentDescriptorTable().find(id_);
        if (it == ComponentDescriptorTable().end())
            return;
        ComponentDescriptor& d = it->second;
        if (d.initRunning) {
            // The lookup running `Initialize` finishes the release when it returns.
        } else if (d.state == StateInitialized) {
            ref = d.instance;
        } else if (d.state == StateRegistered || d.state == StateInitFailed) {
            ref.reset(d.component, [](QZComponentBase* c) {
                try {
                    delete c;
                } catch (...) {
                }
            });
        }
        d.state = StateReleasing;
    }
    if (ref)
        WithdrawComponent(ref.get());
    {
        QMutexLocker lock(&component_mutex);
        ComponentDescriptorTable().erase(id_);
    }
    ref.reset();
}

boost::shared_ptr<ComponentHolder> MakeComponentHolder(QZComponentBase* component)
{
    if (!component || component->id_ != 0)
        return {};
    boost::shared_ptr<ComponentHolder> holder;
    {
        QMutexLocker lock(&component_mutex);
        const int id = ++lastComponentId;
        ComponentDescriptorTable()[id].component = component;
        component->id_ = id;
        holder = boost::make_shared<ComponentHolder>(id);
    }
    component->Register();
    emit component->SignalRegisterComponent(component->GetId());
    return holder;
}

bool HasComponentName(const IQZComponent* component, const std::set<std::string>& names)
{
    if (!component || names.empty())
        return false;
    QMutexLocker lock(&component_mutex);
    const auto& descriptors = ComponentDescriptorTable();
    const auto it = descriptors.find(component->GetId());
    if (it == descriptors.end() || static_cast<const IQZComponent*>(it->second.component) != component)
        return false;
    for (const auto& entry : it->second.names)
        if (names.count(entry.first))
            return true;
    return false;
}

bool HasComponentName(const IQZComponent* component, const std::string& name)
{
    return HasComponentName(component, std::set<std::string>{name});
}

} // namespace System
