#include "system/registry/QZComponentBase.h"

#include "system/registry/ComponentRegistry.h"

#include <QMutexLocker>

namespace System {

QZComponentBase::QZComponentBase(const std::string& name)
    : QObject(nullptr)
    , name_(name)
{
}

QZComponentBase::~QZComponentBase()
{
    ReleaseOwnedComponents();
}

int QZComponentBase::GetId() const { return id_; }

std::string QZComponentBase::GetName() const { return name_; }

void QZComponentBase::Deinitialize() {}

void QZComponentBase::RegisterComponent()
{
    ComponentPrivate::RegisterInterface<IQZComponent>(this);
    registered_ = true;
}

void QZComponentBase::UnregisterComponent()
{
    if (id_ != 0) {
        QMutexLocker lock(&ComponentPrivate::interface_mutex);
        std::map<int, int>& table = ComponentPrivate::InterfaceTable<IQZComponent>();
        auto it = table.find(id_);
        if (it != table.end() && --it->second <= 0)
            table.erase(it);
    }
    registered_ = false;
    ReleaseOwnedComponents();
}

int QZComponentBase::AddOwnedComponent(QZComponentBase* child)
{
    boost::shared_ptr<ComponentHolder> holder = MakeComponentHolder(child);
    ownedComponents_.push_back(holder);
    return child->GetId();
}

void QZComponentBase::AddNames(const std::set<std::string>& names)
{
    QMutexLocker lock(&ComponentPrivate::component_mutex);
    auto& table = ComponentPrivate::ComponentDescriptorTable();
    auto it = table.find(id_);
    if (it == table.end())
        return;
    for (const std::string& name : names)
        ++it->second.names[name];
}

void QZComponentBase::DeleteComponentRef(QZComponentBase* component)
{
    try {
        component->Deinitialize();
    } catch (...) {
    }
    try {
        delete component;
    } catch (...) {
    }
}

void QZComponentBase::ReleaseOwnedComponents()
{
    while (!ownedComponents_.empty())
        ownedComponents_.pop_front();
}

} // namespace System
