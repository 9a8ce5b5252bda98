#include "directory/objects/ServiceOrganizations.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QSet>

namespace Directory {

namespace {

std::mutex g_serviceOrgListsMutex; // guards the lists of every house object

template <class T>
VortData::table_base* OpenCityTable()
{
    VortData::database* base = OpenCityDatabase();
    return base != nullptr ? static_cast<VortData::table_base*>(base->get_table<T>()) : nullptr;
}

} // namespace

DirectoryObjectServiceOrg::DirectoryObjectServiceOrg(int organizationId, int filialId, unsigned int type)
    : ComplexActiveObject(filialId != 0 ? OrganizationFilial::ObjectType() : Organization::ObjectType(),
                          filialId != 0 ? filialId : organizationId)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_service_org_type::i_query* types = cache ? cache->GetServiceOrgTypeQuery() : nullptr;
    if (types != nullptr && types->set_row(type)) {
        typeName_ = WideText(types->name());
        return;
    }
    typeName_ = QString::number(type);
    QZ_LOG(1, "DirectoryObjectServiceOrg", QStringLiteral("DirectoryObjectServiceOrg unknown type=%1").arg(type));
}

int DirectoryObjectServiceOrg::ObjectType()
{
    static const int type = System::GetActiveObjectClassId("DirectoryObjectServiceOrg");
    return type;
}

int DirectoryObjectHouseServiceOrgs::ObjectType()
{
    static const int type = System::GetActiveObjectClassId("DirectoryObjectHouseServiceOrgs");
    return type;
}

QList<System::IActiveObjectPtr> DirectoryObjectHouseServiceOrgs::GetServiceOrgs() const
{
    std::lock_guard<std::mutex> lock(g_serviceOrgListsMutex);
    if (!list_)
        list_ = LoadServiceOrgs(buildingId_);
    return *list_;
}

QList<System::IActiveObjectPtr> DirectoryObjectHouseServiceOrgs::LoadServiceOrgs(int buildingId)
{
    QList<System::IActiveObjectPtr> list;
    struct Row
    {
        std::uint32_t organization, filial, type;
    };
    std::vector<Row> rows;
    {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        VortData::tbl_service_org::i_query* query = cache ? cache->GetServiceOrgQuery() : nullptr;
        if (query == nullptr || buildingId == 0 || !query->first(static_cast<std::uint32_t>(buildingId)))
            return list;
        QSet<std::uint32_t> filials, organizations;
        do {
            const std::uint32_t filial = query->fil();
            const std::uint32_t organization = query->org();
            QSet<std::uint32_t>& taken = filial != 0 ? filials : organizations;
            const std::uint32_t key = filial != 0 ? filial : organization;
            if (taken.contains(key))
                continue;
            taken.insert(key);
            rows.push_back({organization, filial, query->type()});
        } while (query->next());
    }
    // The entries are made once the query is left: each reads the type table of the same cache.
    for (const Row& row : rows)
        list.append(System::IActiveObjectPtr(
            new DirectoryObjectServiceOrg(static_cast<int>(row.organization), static_cast<int>(row.filial), row.type)));
    return list;
}

bool DirectoryObjectHouseServiceOrgs::HasServiceOrgs(int buildingId)
{
    if (buildingId == 0 || !HasServiceOrgTables())
        return false;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_service_org::i_query* query = cache ? cache->GetServiceOrgQuery() : nullptr;
    return query != nullptr && query->first(static_cast<std::uint32_t>(buildingId));
}

VortData::table_base* GetServiceOrgTable()
{
    return OpenCityTable<VortData::tbl_service_org>();
}

VortData::table_base* GetServiceOrgTypeTable()
{
    return OpenCityTable<VortData::tbl_service_org_type>();
}

bool HasServiceOrgTables()
{
    return GetServiceOrgTable() != nullptr && GetServiceOrgTypeTable() != nullptr;
}

} // namespace Directory
