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
                int kindCode = 0)
        : ActiveObjectFactory(name)
    {
        for (System::ActiveObjectType t : types)
            types_[t] = [kindCode] { return kindCode; };
        kind_code_ = kindCode;
    }

    void Initialize() override { ++initialized; }
    const TypeTable& GetTypes() const override { return types_; }
    bool SupportsKindCode(int code) const override { return kind_code_ != 0 && code == kind_code_; }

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
    ObjectList ListObjectsAt(std::int32_t, std::int32_t, const System::ActiveObjectType&) override
    {
        return ObjectList();
    }
    bool ArrangeIds(System::ActiveObjectType, QList<std::int32_t>& ids, std::int32_t, std::int32_t) override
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
    int kind_code_ = 0;
};

} // namespace TestSupport
