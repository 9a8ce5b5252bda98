#include "directory/manager/DirectoryManager.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_metarub.h"
#include "data/tables/directory/tbl_rub1.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "data/tables/map/tbl_ad_warnings.h"
#include "data/unicore/exception.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/Rubric3ExtraAttr.h"
#include "directory/objects/RubricAliases.h"
#include "directory/objects/ServiceOrganizations.h"
#include "system/objects/StableString.h"
#include "system/registry/Resolve.h"

#include <QMetaObject>

#include <algorithm>
#include <climits>
#include <limits>
#include <stdexcept>

namespace Directory {

namespace {

template <class T>
VortData::table_base* GetTable()
{
    VortData::database* base = OpenCityDatabase();
    return base != nullptr ? static_cast<VortData::table_base*>(base->get_table<T>()) : nullptr;
}

// The squared distance between two map points in 64 bits, held at g_big_sqr_distance when it
// would not fit.
} // namespace

std::int64_t SquaredDistance(const System::MapPoint& a, const System::MapPoint& b)
{
    const std::uint64_t dx = static_cast<std::uint64_t>(std::llabs(std::int64_t(a.x) - b.x));
    const std::uint64_t dy = static_cast<std::uint64_t>(std::llabs(std::int64_t(a.y) - b.y));
    const std::uint64_t limit = static_cast<std::uint64_t>(System::g_big_sqr_distance);
    const std::uint64_t xx = dx * dx;
    const std::uint64_t yy = dy * dy;
    if (xx > limit || yy > limit - xx)
        return System::g_big_sqr_distance;
    return static_cast<std::int64_t>(xx + yy);
}

namespace {

bool ById(const System::ObjectDistance& a, const System::ObjectDistance& b)
{
    return a.id < b.id;
}

// Lowers the distances of the records by the points of their filials: `owners` holds (filial id,
// record index) pairs in ascending filial id.
void LowerByFilialPoints(QList<System::ObjectDistance>& records, const std::vector<std::pair<int, int>>& owners,
                         const System::MapPoint& point)
{
    QList<int> filials;
    filials.reserve(int(owners.size()));
    for (const auto& owner : owners)
        filials.append(owner.first);
    auto owner = owners.begin();
    for (const auto& located : Core::QueryCache::GetMapPointListOfFils(filials)) {
        while (owner != owners.end() && owner->first < located.first)
            ++owner;
        // A filial named by two records belongs to the later one.
        auto last = owner;
        while (last != owners.end() && std::next(last) != owners.end() && std::next(last)->first == located.first)
            ++last;
        if (last == owners.end() || last->first != located.first)
            continue;
        System::ObjectDistance& record = records[last->second];
        record.distance = std::min(record.distance, SquaredDistance(located.second, point));
    }
}

} // namespace

DirectoryManager::DirectoryManager() : ActiveObjectFactory("DirectoryManager") {}

DirectoryManager::~DirectoryManager()
{
    // Drop every object while this class's MakeObject and Purge still exist.
    System::ActiveObjectCache::Purge();
}

void DirectoryManager::AddKind(int type, TableGetter getter)
{
    const int code = [type] {
        for (int candidate : {28, 123, 125, 248})
            if (System::GetActiveObjectTypeByCode(candidate) == type)
                return candidate;
        return 0;
    }();
    types_[type] = [code] { return code; };
    if (getter != nullptr)
        getters_[type] = getter;
}

void DirectoryManager::Register()
{
    // The kinds whose objects this manager makes; each further kind joins with its class.
    AddKind(Rubric1::ObjectType(), &GetTable<VortData::tbl_rub1>);
    AddKind(Rubric2::ObjectType(), &GetTable<VortData::tbl_rub2>);
    AddKind(Rubric3::ObjectType(), &GetTable<VortData::tbl_rub3>);
    AddKind(Rubric3ExtraAttr::ObjectType(), &GetTable<VortData::tbl_rub3_extra_attr>);
    AddKind(Metarubric::ObjectType(), &GetTable<VortData::tbl_metarub>);
    AddKind(Rubric3Alias::ObjectType(), nullptr);
    AddKind(Rubric3ExtraAttrAlias::ObjectType(), nullptr);
    AddKind(Organization::ObjectType(), &GetTable<VortData::tbl_org>);
    AddKind(OrganizationFilial::ObjectType(), &GetTable<VortData::tbl_fil>);
    AddKind(FilialObjectsGroup::ObjectType(), nullptr);
    AddKind(DirectoryObjectHouseServiceOrgs::ObjectType(), nullptr);
    ActiveObjectFactory::Register();
    System::RegisterComponentNames(this, "directory");
    System::ComponentPrivate::RegisterInterface<DirectoryManager>(this);
    System::ComponentPrivate::RegisterInterface<IDirectoryManager>(this);
    System::ComponentPrivate::RegisterInterface<IDirectoryServices>(this);
}

void DirectoryManager::Initialize()
{
    std::set<int> cached;
    for (const auto& type : types_)
        if (type.first != OrganizationFilial::ObjectType())
            cached.insert(type.first);
    Refresh(cached);
    Insert(Rubric1::ObjectType(), INT_MIN);
    Insert(FilialObjectsGroup::ObjectType(), 0);
    if (const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>())
        if (auto* object = dynamic_cast<QObject*>(dataFile.get()))
            if (object->metaObject()->indexOfSignal("SignalDataFileAboutToClose()") >= 0)
                connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(ClearCache()));
    System::IMemoryManagment::GetLowMemoryHandlers()[1].insert(this);
}

void DirectoryManager::Deinitialize()
{
    System::IMemoryManagment::GetLowMemoryHandlers()[1].erase(this);
}

bool DirectoryManager::IsTableOwner(const VortData::table_base* table) const
{
    return IsObjectTable(table);
}

System::IActiveObjectPtr DirectoryManager::CreateObject(const System::ActiveObjectType& type, const std::int32_t& id)
{
    if (type == OrganizationFilial::ObjectType())
        return System::IActiveObjectPtr(new OrganizationFilial(id));
    return Get(type, id);
}

System::IActiveObject* DirectoryManager::MakeObject(const System::ActiveObjectType& type, const std::int32_t& key)
{
    // Runs under the cache's lock: constructors only, nothing is read here.
    if (type == Organization::ObjectType())
        return new Organization(key);
    if (type == Metarubric::ObjectType())
        return new Metarubric(key);
    if (type == DirectoryObjectHouseServiceOrgs::ObjectType())
        return new DirectoryObjectHouseServiceOrgs(key);
    if (type == Rubric3Alias::ObjectType())
        return new Rubric3Alias(key);
    if (type == Rubric3ExtraAttrAlias::ObjectType())
        return new Rubric3ExtraAttrAlias(key);
    try {
        if (type == Rubric1::ObjectType())
            return new Rubric1(key);
        if (type == Rubric2::ObjectType())
            return new Rubric2(key);
        if (type == Rubric3::ObjectType())
            return new Rubric3(key);
        if (type == Rubric3ExtraAttr::ObjectType())
            return new Rubric3ExtraAttr(key);
    } catch (const std::invalid_argument&) {
        // A rubric without a name is no object: the caller gets none.
    }
    return nullptr;
}

System::IActiveObjectPtr DirectoryManager::CreateFromStableString(const QString& text)
{
    QString rest = text;
    const QString kind = System::TakeStableStringField(rest);
    const int type = System::GetActiveObjectClassId(kind.toLatin1().toStdString(), true);
    if (types_.count(type) == 0)
        return {};
    bool ok = false;
    const quint64 uid = System::TakeStableStringField(rest).toULongLong(&ok);
    if (!ok || uid == 0)
        return {};
    const VortData::record_ref record = Core::QueryCache::GetRecordRefByUid(uid);
    // The row counts only in the kind's own table: a uid of another table names another object.
    if (record.empty() || record.table != GetTableOfClass(type) || record.row > std::uint32_t(INT_MAX))
        return {};
    return CreateObject(type, static_cast<std::int32_t>(record.row));
}

System::IActiveObjectPtr DirectoryManager::CreateFromRecord(const System::DataRecordRef& record)
{
    if (record.row == 0 || record.table == nullptr)
        return {};
    for (const auto& getter : getters_)
        if (getter.second() == record.table)
            return CreateObject(getter.first, record.row);
    return {};
}

VortData::table_base* DirectoryManager::GetTableOfClass(int classId)
{
    const auto found = getters_.find(classId);
    return found != getters_.end() ? found->second() : nullptr;
}

bool DirectoryManager::IsObjectTable(const VortData::table_base* table) const
{
    return table != nullptr && std::any_of(getters_.begin(), getters_.end(),
                                           [table](const auto& getter) { return getter.second() == table; });
}

System::IActiveObjectFactory::ObjectList DirectoryManager::ListObjects(const System::ActiveObjectType& type)
{
    ObjectList objects;
    VortData::database* base = OpenCityDatabase();
    if (base == nullptr)
        return objects;
    const auto collect = [this, &objects](const VortData::srv_dictionary_impl* table, int kind) {
        if (table == nullptr)
            return;
        std::vector<std::uint32_t> rows;
        table->scan_by_name([&rows](std::uint32_t row, const wchar_t*) {
            rows.push_back(row);
            return true;
        }, nullptr);
        for (std::uint32_t row : rows)
            if (System::IActiveObjectPtr object = CreateObject(kind, static_cast<std::int32_t>(row)))
                objects.append(object);
    };
    const int rub1 = Rubric1::ObjectType();
    const int rub2 = Rubric2::ObjectType();
    const int metarub = Metarubric::ObjectType();
    if (type == rub1 || type == System::IActiveObject::AnyType)
        collect(base->get_table<VortData::tbl_rub1>(), rub1);
    if (type == rub2 || type == System::IActiveObject::AnyType)
        collect(base->get_table<VortData::tbl_rub2>(), rub2);
    if (type == metarub)
        collect(base->get_table<VortData::tbl_metarub>(), metarub);
    return objects;
}

void DirectoryManager::ComputeSquaredDistances(int type, QList<System::ObjectDistance>& records,
                                               const System::MapPoint& point)
{
    const bool filials = type == OrganizationFilial::ObjectType();
    if (records.isEmpty() || (!filials && type != Organization::ObjectType()))
        return;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    if (!cache)
        return;
    std::sort(records.begin(), records.end(), ById);
    std::vector<std::pair<int, int>> owners; // (filial id, record index), ascending
    owners.reserve(std::size_t(records.size()));
    if (filials) {
        for (int i = 0; i < records.size(); ++i)
            owners.emplace_back(records[i].id, i);
    } else {
        VortData::tbl_fil::i_query_org* query = cache->GetFilOrgQuery();
        if (query == nullptr)
            return;
        for (int i = 0; i < records.size(); ++i) {
            if (records[i].id < 1)
                continue;
            const auto [first, count] = FilialRunOf(*query, static_cast<std::uint32_t>(records[i].id));
            for (std::uint32_t j = 0; j < count && first + j <= std::uint32_t(INT_MAX); ++j)
                owners.emplace_back(static_cast<int>(first + j), i);
        }
        std::stable_sort(owners.begin(), owners.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    }
    LowerByFilialPoints(records, owners, point);
}

bool DirectoryManager::FilterByDistanceOfFilials(int type, QList<int>& ids, const System::MapPoint& point, int radius)
{
    if ((type != Organization::ObjectType() && type != OrganizationFilial::ObjectType()) || ids.isEmpty())
        return false;
    QList<System::ObjectDistance> records;
    for (int id : ids)
        records.append(System::ObjectDistance{id, System::g_big_sqr_distance});
    ComputeSquaredDistances(type, records, point);
    std::sort(records.begin(), records.end(), ById);
    const std::int64_t limit = std::int64_t(radius) * radius;
    ids.clear();
    for (const System::ObjectDistance& record : records)
        if (record.distance <= limit)
            ids.append(record.id);
    return true;
}

QString DirectoryManager::GetAdWarning(int id)
{
    if (id == 0)
        return QString();
    std::lock_guard<std::recursive_mutex> lock(adWarningMutex_);
    for (auto it = adWarnings_.begin(); it != adWarnings_.end(); ++it)
        if (it->first == id) {
            adWarnings_.splice(adWarnings_.begin(), adWarnings_, it);
            return adWarnings_.front().second;
        }
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    auto* query = cache ? const_cast<VortData::tbl_ad_warnings::i_query*>(
                              cache->GetQuery<VortData::tbl_ad_warnings::i_query, VortData::tbl_ad_warnings>(
                                  &VortData::tbl_ad_warnings::get_query))
                        : nullptr;
    if (query == nullptr || !query->set_row(static_cast<std::uint32_t>(id)))
        return QString();
    const wchar_t* warning = query->warning();
    const QString text = warning != nullptr ? QString::fromWCharArray(warning) : QString();
    adWarnings_.emplace_front(id, text);
    if (adWarnings_.size() > AdWarningLimit)
        adWarnings_.pop_back();
    return text;
}

QString DirectoryManager::GetPaymentTypeName(int id)
{
    std::lock_guard<std::recursive_mutex> lock(adWarningMutex_);
    const auto found = paymentTypeNames_.constFind(id);
    if (found != paymentTypeNames_.constEnd())
        return found.value();
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_payment_type::i_query_payment_type* query = cache ? cache->GetPaymentTypeQuery() : nullptr;
    // A name looked up while no city is open is not kept: the next city may have it.
    if (query == nullptr)
        return QString();
    QString name;
    if (id > 0 && query->select(static_cast<std::uint32_t>(id)))
        if (const wchar_t* text = query->get_name())
            name = QString::fromWCharArray(text);
    paymentTypeNames_.insert(id, name);
    return name;
}

QList<System::IActiveObjectPtr> DirectoryManager::GetOrganizationFilials(int organizationId)
{
    const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        throw unicore::exception("data file is absent");
    const boost::shared_ptr<Core::QueryCache> cache = dataFile->GetThreadQueryCache();
    if (!cache)
        throw unicore::exception("cash is absent");
    QList<System::IActiveObjectPtr> filials;
    VortData::tbl_fil::i_query_org* org = cache->GetFilOrgQuery();
    VortData::tbl_fil::i_query_fastcardscan* card = cache->GetFilFastCardscanQuery();
    if (org == nullptr || card == nullptr || organizationId < 1)
        return filials;
    const auto [first, count] = FilialRunOf(*org, static_cast<std::uint32_t>(organizationId));
    if (first == 0)
        return filials;
    if (!card->select(static_cast<std::uint32_t>(organizationId)) || count == 0)
        return filials;
    for (std::uint32_t i = 0; i < count && first + i <= std::uint32_t(INT_MAX); ++i)
        filials.append(CreateObject(OrganizationFilial::ObjectType(), static_cast<std::int32_t>(first + i)));
    return filials;
}

boost::shared_ptr<VortData::Extra::field_extra> DirectoryManager::GetExtraFields()
{
    std::lock_guard<std::mutex> lock(extraFieldsMutex_);
    if (!extraFields_) {
        VortData::database* base = OpenCityDatabase();
        const VortData::tbl_fil* filials = base != nullptr ? base->get_table<VortData::tbl_fil>() : nullptr;
        if (filials != nullptr)
            extraFields_ = VortData::Extra::field_extra_parser::parse(filials->extra_meta());
    }
    return extraFields_;
}

QList<ExtraAttributesCategory> DirectoryManager::GetFilialExtraAttributes(const std::string& text)
{
    // A copy of the pointer keeps the descriptions for this build even if the cache is cleared.
    const boost::shared_ptr<VortData::Extra::field_extra> fields = GetExtraFields();
    return MakeExtraAttributeLines(fields, text);
}

void DirectoryManager::Purge()
{
    {
        std::lock_guard<std::recursive_mutex> lock(adWarningMutex_);
        adWarnings_.clear();
        paymentTypeNames_.clear();
    }
    {
        std::lock_guard<std::mutex> lock(extraFieldsMutex_);
        extraFields_.reset();
    }
    System::ActiveObjectCache::Purge();
}

void DirectoryManager::ClearCache()
{
    Purge();
}

bool DirectoryManager::OnLowMemory(int level)
{
    return level == 1 && Clear();
}

boost::shared_ptr<FilialObjectsGroup> DirectoryManager::CreateFilialObjectsGroup()
{
    return boost::dynamic_pointer_cast<FilialObjectsGroup>(Adopt(new FilialObjectsGroup));
}

void DirectoryManager::OpenFilial(int filialId)
{
    DirectoryNavigation::OpenFilial(filialId);
}

void DirectoryManager::OpenOrganizationFilials(int organizationId)
{
    const System::IActiveObjectPtr object = CreateObject(Organization::ObjectType(), organizationId);
    auto* organization = dynamic_cast<Organization*>(object.get());
    const boost::shared_ptr<FilialObjectsGroup> group = organization ? CreateFilialObjectsGroup() : nullptr;
    if (!group)
        return;
    for (int filial : organization->GetFilialIds())
        group->AddItem(FilialObjectsGroup::FilialItem(filial));
    group->SetTarget(Organization::ObjectType(), organizationId);
    group->Open();
}

void DirectoryManager::OpenFilialGroup(const System::ActiveObjectId& group, const System::ActiveObjectId& target)
{
    const auto made = boost::dynamic_pointer_cast<FilialObjectsGroup>(CreateObject(group.type, group.id));
    if (!made)
        return;
    made->SetTarget(target);
    DirectoryNavigation::ShowFilialGroup(made);
}

void DirectoryManager::OpenOrganizationsGroup(OrganizationObjectsGroup* group)
{
    if (group != nullptr)
        DirectoryNavigation::OpenOrganizationsGroup(*group);
}

void DirectoryManager::OpenRubric3(Rubric3* rubric)
{
    if (rubric == nullptr)
        return;
    DirectoryNavigation::RecordRubricChoice(Rubric3::ObjectType(), rubric->GetId(),
                                            static_cast<std::int64_t>(rubric->GetUID()), QString());
    DirectoryNavigation::OpenRubric3OrganizationList(rubric->GetId(), QString());
}

void DirectoryManager::OpenRubric3ExtraAttr(Rubric3ExtraAttr* attribute)
{
    if (attribute == nullptr)
        return;
    const QString tag = QString::fromUtf8(attribute->GetTag().c_str());
    DirectoryNavigation::RecordRubricChoice(Rubric3ExtraAttr::ObjectType(), attribute->GetId(),
                                            static_cast<std::int64_t>(attribute->GetUID()), tag);
    DirectoryNavigation::OpenRubric3OrganizationList(attribute->GetRubricId(), tag);
}

void DirectoryManager::ShowFilialOnMap(OrganizationFilial* filial)
{
    if (filial != nullptr)
        DirectoryNavigation::ShowObjectsOnMap({filial->GetId()}, 2);
}

void DirectoryManager::ShowFilialOnIndoor(int filial)
{
    DirectoryNavigation::ShowFilialOnIndoor(filial);
}

} // namespace Directory
