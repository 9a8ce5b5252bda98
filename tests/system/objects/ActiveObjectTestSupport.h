#pragma once

// Small active objects and factories the system tests register through the component registry.

#include "system/objects/ActiveObject.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/ComponentRegistry.h"

#include <QAtomicInt>

#include <functional>

namespace TestSupport {

// A plain active object of a given identity; counts live instances.
class TestObject : public System::ActiveObject<System::IActiveObject>
{
public:
    TestObject(System::ActiveObjectType type, std::int32_t id) : type_(type), id_(id) { Alive().ref(); }
    ~TestObject() override { Alive().deref(); }

    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }

    static QAtomicInt& Alive()
    {
        static QAtomicInt alive;
        return alive;
    }

private:
    System::ActiveObjectType type_;
    std::int32_t id_;
};

// A factory component serving the given types. Behaviour is injected per test; by default it
// makes TestObjects and ranks nothing.
class FakeFactory : public System::ActiveObjectFactory<System::IActiveObjectFactory>
{
public:
    FakeFactory(const std::string& name, std::initializer_list<System::ActiveObjectType> types,
                const VortData::table_base* table = nullptr)
        : ActiveObjectFactory(name), table_(table)
    {
        for (System::ActiveObjectType t : types)
            types_[t] = [] { return 0; };
    }

    void Initialize() override { ++initialized; }
    const TypeTable& GetTypes() const override { return types_; }
    bool IsTableOwner(const VortData::table_base* table) const override { return table_ != nullptr && table == table_; }

    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType& type, const std::int32_t& id) override
    {
        ++created;
        return System::IActiveObjectPtr(new TestObject(type, id));
    }
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override
    {
        lastStableString = text;
        return System::IActiveObjectPtr(new TestObject(types_.begin()->first, 1));
    }
    System::IActiveObjectPtr CreateFromRecord(const System::DataRecordRef& record) override
    {
        return System::IActiveObjectPtr(new TestObject(types_.begin()->first, record.row));
    }
    ObjectList ListObjects(const System::ActiveObjectType&) override { return ObjectList(); }
    ObjectList GetObjectsAt(const System::SpatialRect&, std::int32_t, const System::ActiveObjectType&) override
    {
        return ObjectList();
    }
    bool FilterByDistance(const System::ActiveObjectType&, QList<std::int32_t>& ids, const System::MapPoint&,
                          std::int32_t) override
    {
        return arrange ? arrange(ids) : false;
    }
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>& records, void*) override
    {
        if (keys)
            keys(records);
    }

    int initialized = 0;
    QAtomicInt created;
    QString lastStableString;
    std::function<bool(QList<std::int32_t>&)> arrange;
    std::function<void(QList<System::ObjectSortRecord>&)> keys;

private:
    TypeTable types_;
    const VortData::table_base* table_;
};

} // namespace TestSupport
