#pragma once

#include "system/objects/ActiveObject.h"
#include "system/objects/ComplexActiveObject.h"

#include <QList>
#include <QString>

#include <boost/optional.hpp>

#include <mutex>

namespace VortData {
class table_base;
}

namespace Directory {

// One organization serving a building ("DirectoryObjectServiceOrg"): it stands for the serving
// filial, or for the organization when the data names no filial, and its type caption is the
// service type's name (the code in decimal, logged as an error, when the type table lacks it).
class DirectoryObjectServiceOrg : public System::ComplexActiveObject<System::IActiveObject>
{
public:
    DirectoryObjectServiceOrg(int organizationId, int filialId, unsigned int type);

    static int ObjectType();

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    std::int32_t GetId() const override { return 0; }
    System::UIString GetTypeCaption() const override { return System::UIString(typeName_); }

private:
    QString typeName_;
};

// The service organizations of one building ("DirectoryObjectHouseServiceOrgs"), its id the
// building's map object id. The list is built once, under a lock shared by all such objects.
class DirectoryObjectHouseServiceOrgs : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit DirectoryObjectHouseServiceOrgs(int buildingId) : buildingId_(buildingId) {}

    static int ObjectType();

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    std::int32_t GetId() const override { return buildingId_; }
    System::UIString GetTypeCaption() const override
    {
        return System::UIString(QStringLiteral("DirectoryObjectHouseServiceOrgs"));
    }

    QList<System::IActiveObjectPtr> GetServiceOrgs() const;
    // Each filial once, and each organization named without a filial once, in row order.
    static QList<System::IActiveObjectPtr> LoadServiceOrgs(int buildingId);
    static bool HasServiceOrgs(int buildingId);

private:
    const int buildingId_;
    mutable boost::optional<QList<System::IActiveObjectPtr>> list_; // guarded by the class-wide lock
};

// The open city's service-organization tables; null without a city or the table.
VortData::table_base* GetServiceOrgTable();
VortData::table_base* GetServiceOrgTypeTable();
bool HasServiceOrgTables();

} // namespace Directory
