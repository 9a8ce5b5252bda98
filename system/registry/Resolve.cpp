#include "system/registry/Resolve.h"

#include "system/logging/Logger.h"

#include <QMutexLocker>

#include <exception>
#include <vector>

namespace System {
namespace ComponentPrivate {

namespace {

using ComponentList = std::list<boost::shared_ptr<QZComponentBase>>;

// Serialises initialisations. `Initialize` runs holding only this lock (never a registry mutex),
// so it may take any lock its component needs. Lock order: init_mutex, then interface_mutex,
// then component_mutex. A descriptor is StateInitializing only while its initialiser holds this
// lock, so meeting one while holding it means a cycle on this very thread.
QRecursiveMutex init_mutex;

struct Lookup
{
    const std::type_index& iface;
    const std::string& name;
    int maxCount;
    int componentId;
    bool* exists;
    ComponentList result;
    std::vector<int> stale;    // listed for the interface, descriptor gone
    std::vector<int> pending;  // matching, not initialised at the first pass

    bool Full() const { return maxCount != 0 && static_cast<int>(result.size()) >= maxCount; }
};

void LogFailure(const char* what)
{
    QZ_LOG(0, "ResolveList", QStringLiteral("Unhandled exception: %1").arg(QString::fromUtf8(what)));
}

// Initialised matches go to the result, the others to pending. Answers true when the lookup is
// an existence test that found a match.
bool FirstPass(Lookup& l)
{
    QMutexLocker interfaceLock(&interface_mutex);
    const std::map<int, int>& implementers = InterfaceTableOf(l.iface);
    if (implementers.empty())
        return false;
    QMutexLocker componentLock(&component_mutex);
    const std::map<int, ComponentDescriptor>& descriptors = ComponentDescriptorTable();
    for (const auto& implementer : implementers) {
        const int id = implementer.first;
        if (l.componentId != 0 && l.componentId != id)
            continue;
        const auto it = descriptors.find(id);
        if (it == descriptors.end()) {
            l.stale.push_back(id);
            continue;
        }
        const ComponentDescriptor& d = it->second;
        if (d.state >= StateReleasing)
            continue;
        if (!l.name.empty() && !d.names.count(l.name))
            continue;
        if (l.exists) {
            *l.exists = true;
            return true;
        }
        if (!d.instance) {
            l.pending.push_back(id);
            continue;
        }
        l.result.push_back(d.instance);
        if (l.Full())
            break;
    }
    return false;
}

// Records how `Initialize` of `component` ended and answers its owning pointer (empty on
// failure). When the holder was released meanwhile, finishes that release instead.
boost::shared_ptr<QZComponentBase> FinishInitialize(int id, QZComponentBase* component, bool failed)
{
    boost::shared_ptr<QZComponentBase> instance;
    if (!failed)
        instance.reset(component, &QZComponentBase::DeleteComponentRef);
    bool released = false;
    {
        QMutexLocker lock(&component_mutex);
        auto it = ComponentDescriptorTable().find(id);
        released = it == ComponentDescriptorTable().end();
        if (!released) {
            ComponentDescriptor& d = it->second;
            d.initRunning = false;
            d.state = failed ? StateInitFailed : StateInitialized;
            d.instance = instance;
        }
    }
    if (!released)
        return instance;
    WithdrawComponent(component);
    if (failed) {
        try {
            delete component;
        } catch (...) {
        }
    }
    return {};  // dropping `instance` deinitialises and deletes the component
}

void InitializeOne(Lookup& l, int id, QZComponentBase* component)
{
    try {
        component->Initialize();
    } catch (const std::exception& e) {
        FinishInitialize(id, component, true);
        LogFailure(e.what());
        return;
    } catch (...) {
        FinishInitialize(id, component, true);
        throw;
    }
    if (boost::shared_ptr<QZComponentBase> instance = FinishInitialize(id, component, false))
        l.result.push_back(instance);
}

// What the second pass does with one pending id.
enum class Step { Skip, Appended, Cyclic, Initialize };

Step Examine(Lookup& l, int id, QZComponentBase*& component)
{
    QMutexLocker interfaceLock(&interface_mutex);
    QMutexLocker componentLock(&component_mutex);
    auto it = ComponentDescriptorTable().find(id);
    if (it == ComponentDescriptorTable().end()) {
        l.stale.push_back(id);
        return Step::Skip;
    }
    ComponentDescriptor& d = it->second;
    if (d.state >= StateReleasing)
        return Step::Skip;
    if (d.instance) {
        l.result.push_back(d.instance);
        return Step::Appended;
    }
    if (d.state == StateInitializing) {
        d.state = StateInitFailed;
        return Step::Cyclic;
    }
    d.state = StateInitializing;
    d.initRunning = true;
    component = d.component;
    return Step::Initialize;
}

void SecondPass(Lookup& l)
{
    QMutexLocker initLock(&init_mutex);
    for (int id : l.pending) {
        if (l.Full())
            break;
        QZComponentBase* component = nullptr;
        switch (Examine(l, id, component)) {
        case Step::Skip:
        case Step::Appended:
            break;
        case Step::Cyclic:
            LogFailure("Cyclic component initialization");
            break;
        case Step::Initialize:
            InitializeOne(l, id, component);
            break;
        }
    }
}

void EraseStale(const Lookup& l)
{
    if (l.stale.empty())
        return;
    QMutexLocker interfaceLock(&interface_mutex);
    std::map<int, int>& implementers = InterfaceTableOf(l.iface);
    for (int id : l.stale)
        implementers.erase(id);
}

} // namespace

ComponentList ResolveComponents(const std::type_index& iface, const std::string& name, int maxCount,
                                int componentId, bool* exists)
{
    if (exists)
        *exists = false;
    Lookup l{iface, name, maxCount, componentId, exists, {}, {}, {}};
    if (FirstPass(l))
        return {};
    if (!l.pending.empty() && !l.Full())
        SecondPass(l);
    EraseStale(l);
    return std::move(l.result);
}

} // namespace ComponentPrivate
} // namespace System
