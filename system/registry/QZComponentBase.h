#pragma once

#include <QObject>

#include <boost/shared_ptr.hpp>

#include <list>
#include <set>
#include <string>

namespace System {

class ComponentHolder;

// What every component offers the registry. Components are found through the lookups of
// Resolve.h; `Initialize` runs once, on the first lookup that returns the component, and
// `Deinitialize` just before an initialised component is destroyed.
class IQZComponent
{
public:
    virtual ~IQZComponent() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void Register() = 0;
    virtual void UnregisterComponent() = 0;
    virtual int GetId() const = 0;
    virtual std::string GetName() const = 0;
};

} // namespace System

Q_DECLARE_INTERFACE(System::IQZComponent, "IQZComponent")

namespace System {

// The QObject base of every component. Built without a parent and with id 0; it enters the
// registry through MakeComponentHolder (ComponentRegistry.h), which assigns the id and calls
// `Register`. `Register` overrides call `RegisterComponent` first, then declare further
// interfaces, names and subscriptions. The component owns the holders of the components it
// creates through `AddOwnedComponent` and releases them, in order of creation, in
// `UnregisterComponent` and (for any left) in its destructor.
// Registration and release happen on the GUI thread; `GetId` and `GetName` may be read anywhere.
class QZComponentBase : public QObject, public IQZComponent
{
    Q_OBJECT
    Q_INTERFACES(System::IQZComponent)

public:
    explicit QZComponentBase(const std::string& name);
    ~QZComponentBase() override;

    int GetId() const override;
    std::string GetName() const override;
    void Initialize() override = 0;
    void Register() override = 0;
    // Withdraws the component from the `IQZComponent` table and releases its owned components.
    // Overrides call this base version.
    void UnregisterComponent() override;
    void Deinitialize() override;

    // Lists the component under `IQZComponent` and marks it registered.
    void RegisterComponent();
    // Puts a newly constructed child into the registry and keeps its holder; answers the child's
    // id. A child that already had an id is not taken over (its holder is empty).
    int AddOwnedComponent(QZComponentBase* child);
    // Adds names the component is found by (each name counts its additions).
    void AddNames(const std::set<std::string>& names);
    bool IsRegistered() const { return registered_; }

    // Deleter of the owning pointer that lookups hand out: `Deinitialize`, then delete.
    // Exceptions from either are swallowed so that a release always completes.
    static void DeleteComponentRef(QZComponentBase* component);

signals:
    void SignalRegisterComponent(int id);
    void SignalUnregisterComponent(int id);

private:
    friend boost::shared_ptr<ComponentHolder> MakeComponentHolder(QZComponentBase* component);
    void ReleaseOwnedComponents();

    int id_ = 0;               // set once under component_mutex, before `Register`
    bool registered_ = false;  // GUI thread only
    std::string name_;
    std::list<boost::shared_ptr<ComponentHolder>> ownedComponents_;  // GUI thread only
};

} // namespace System
