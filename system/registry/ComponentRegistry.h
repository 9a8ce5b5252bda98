#pragma once

#include "system/registry/QZComponentBase.h"

#include <QRecursiveMutex>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace System {

// Keeps one component in the registry. Dropping the last reference takes the component out of
// the registry and destroys it, at once or, while lookup results still hold it, when the last
// of them goes. Never throws from its destructor.
class ComponentHolder
{
public:
    explicit ComponentHolder(int id) : id_(id) {}
    ~ComponentHolder();
    ComponentHolder(const ComponentHolder&) = delete;
    ComponentHolder& operator=(const ComponentHolder&) = delete;

    int GetId() const { return id_; }

private:
    int id_;
};

// Puts a newly constructed component into the registry: assigns its id, calls its `Register`
// and emits `SignalRegisterComponent`. Answers an empty pointer (and does nothing) when the
// component already has an id. An exception from `Register` passes to the caller after the
// component was taken out again and deleted.
boost::shared_ptr<ComponentHolder> MakeComponentHolder(QZComponentBase* component);

namespace ComponentPrivate {

// Registry locks, both recursive. Whenever both are held, interface_mutex is taken first.
// Lookups that initialise a component take the initialisation lock before either (Resolve.h);
// never start such a lookup while holding one of these two.
extern QRecursiveMutex interface_mutex;
extern QRecursiveMutex component_mutex;

enum ComponentState
{
    StateRegistered = 0,
    StateInitialized = 1,
    StateInitializing = 2,
    StateReleasing = 3,
    StateInitFailed = 100,
};

// One registered component. Guarded by component_mutex.
struct ComponentDescriptor
{
    QZComponentBase* component = nullptr;                // not owning
    int state = StateRegistered;
    boost::shared_ptr<QZComponentBase> instance;         // set by the first initialisation
    std::map<std::string, int> names;                    // name -> times added
    bool initRunning = false;                            // `Initialize` is on the stack of a lookup
};

// One subscription to the implementers of an interface. Guarded by interface_mutex.
struct SubInfo
{
    std::string signal;     // as SIGNAL() spells it, e.g. "2SignalCartoDataClosed()"
    std::string slot;       // as SLOT() spells it, e.g. "1OnCartoDataClosed()"
    std::set<std::string> names;  // empty: every implementer
    Qt::ConnectionType type = Qt::AutoConnection;
};

// Registry tables. Call with the named guard held. They live until the process ends (never
// destroyed), so releases that run during static destruction stay safe.
std::map<int, ComponentDescriptor>& ComponentDescriptorTable();        // component_mutex
std::map<int, int>& InterfaceTableOf(const std::type_index& iface);     // interface_mutex
std::map<int, std::list<SubInfo>>& SubscriptionTableOf(const std::type_index& iface);  // interface_mutex

template <class I>
std::map<int, int>& InterfaceTable() { return InterfaceTableOf(typeid(I)); }
template <class I>
std::map<int, std::list<SubInfo>>& SubscriptionTable() { return SubscriptionTableOf(typeid(I)); }

// Calls `UnregisterComponent` and emits `SignalUnregisterComponent`; exceptions are swallowed
// so that a release always completes. No registry mutex may be held.
void WithdrawComponent(QZComponentBase* component);

// Type-erased forms of the templates below.
void RegisterInterfaceOf(const std::type_index& iface, QZComponentBase* component,
                         const std::set<std::string>* names);
void SubscribeOf(const std::type_index& iface, const char* signal, QObject* receiver, const char* slot,
                 Qt::ConnectionType type, const std::set<std::string>& names);

// Declares that `component` implements `I`. Does nothing for a component with id 0.
// Connects the pending subscriptions to `I` when the component becomes an implementer.
template <class I>
void RegisterInterface(QZComponentBase* component)
{
    RegisterInterfaceOf(typeid(I), component, nullptr);
}

// Declares `I` together with the names the component is found by; empty names are ignored.
// Subscriptions with a name filter connect when one of these names (or one added earlier)
// matches.
template <class I>
void RegisterInterface(QZComponentBase* component, const std::set<std::string>& names)
{
    RegisterInterfaceOf(typeid(I), component, &names);
}

template <class I>
void RegisterInterface(QZComponentBase* component, const std::string& name1, const std::string& name2 = {},
                       const std::string& name3 = {}, const std::string& name4 = {},
                       const std::string& name5 = {})
{
    std::set<std::string> names;
    for (const std::string* n : {&name1, &name2, &name3, &name4, &name5})
        if (!n->empty())
            names.insert(*n);
    RegisterInterfaceOf(typeid(I), component, &names);
}

} // namespace ComponentPrivate

// A component known by names only (looked up as `QZComponentBase`), e.g. "start_up".
inline void RegisterComponentNames(QZComponentBase* component, const std::string& name1,
                                   const std::string& name2 = {}, const std::string& name3 = {},
                                   const std::string& name4 = {}, const std::string& name5 = {})
{
    ComponentPrivate::RegisterInterface<QZComponentBase>(component, name1, name2, name3, name4, name5);
}

// Connects `receiver`'s `slot` to `signal` (SIGNAL()/SLOT() strings) of every present and future
// implementer of `I`, with `type`. The receiver must be a registered component: its id keys the
// subscription, and the subscription is dropped once its descriptor is gone. A non-empty `names`
// limits the connections to implementers registered under one of them.
template <class I>
void Subscribe(const char* signal, QObject* receiver, const char* slot,
               Qt::ConnectionType type = Qt::AutoConnection, const std::set<std::string>& names = {})
{
    ComponentPrivate::SubscribeOf(typeid(I), signal, receiver, slot, type, names);
}

// True when `component` is a registered component one of whose names is in `names`; false for
// a null component, an empty set or a component without a descriptor. Takes component_mutex.
bool HasComponentName(const IQZComponent* component, const std::set<std::string>& names);
bool HasComponentName(const IQZComponent* component, const std::string& name);

template <class T>
bool HasComponentName(const T* component, const std::set<std::string>& names)
{
    return HasComponentName(dynamic_cast<const IQZComponent*>(component), names);
}
template <class T>
bool HasComponentName(const T* component, const std::string& name)
{
    return HasComponentName(dynamic_cast<const IQZComponent*>(component), name);
}
template <class T>
bool HasComponentName(const boost::shared_ptr<T>& component, const std::set<std::string>& names)
{
    return HasComponentName(component.get(), names);
}
template <class T>
bool HasComponentName(const boost::shared_ptr<T>& component, const std::string& name)
{
    return HasComponentName(component.get(), name);
}

} // namespace System
