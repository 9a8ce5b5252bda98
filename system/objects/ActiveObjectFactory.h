#pragma once

#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/ComponentRegistry.h"

#include <set>
#include <string>

namespace System {

// "ActiveObjectFactory:" followed by the decimal type: the component name a factory of that
// type is registered under.
std::string FactoryCategoryName(int type);

// Base of factory components: a component implementing the factory interface I (an
// IActiveObjectFactory). It registers under IActiveObjectFactory and under one category name
// per served type, so GetTypes must be complete before registration. Supplies the defaults of
// the optional factory operations.
template <class I>
class ActiveObjectFactory : public QZComponentBase, public I
{
public:
    static const std::string category_prefix;

    explicit ActiveObjectFactory(const std::string& name) : QZComponentBase(name) {}

    void Register() override
    {
        std::set<std::string> names;
        for (const auto& served : this->GetTypes())
            names.insert(FactoryCategoryName(served.first));
        RegisterComponent();
        ComponentPrivate::RegisterInterface<IActiveObjectFactory>(this, names);
    }

    // The code the type table answers for a served type; 0 for any other.
    int GetKindCode(const ActiveObjectType& type) const override
    {
        const auto found = this->GetTypes().find(type);
        return found != this->GetTypes().end() ? found->second() : 0;
    }
    bool IsTableOwner(const VortData::table_base*) const override { return false; }
    IActiveObjectPtr CreateFromStableString(const QString&) override { return IActiveObjectPtr(); }
    IActiveObjectPtr CreateFromRecord(const DataRecordRef&) override { return IActiveObjectPtr(); }
    IActiveObjectFactory::ObjectList GroupObjects(IActiveObjectFactory::ObjectList&, bool) override
    {
        return IActiveObjectFactory::ObjectList();
    }
    bool FilterByDistance(const ActiveObjectType&, QList<std::int32_t>&, const MapPoint&, std::int32_t) override
    {
        return false;
    }
    VortData::table_base* GetTableOfClass(int) override { return nullptr; }

    // The factories of `category` (an object type), optionally only those also named `name`.
    static std::list<IActiveObjectFactoryPtr> ResolveByCategory(int category, const std::string& name)
    {
        return ResolveFactoriesByCategory(category, name);
    }
    static IActiveObjectFactoryPtr ResolveFirstByCategory(int category, const std::string& name)
    {
        return ResolveFirstFactoryByCategory(category, name);
    }
};

template <class I>
const std::string ActiveObjectFactory<I>::category_prefix = "ActiveObjectFactory:";

} // namespace System
