#include "directory/manager/DirectoryManager.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "directory/navigation/RubricsObjectsGroup.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/Rubric3ExtraAttr.h"
#include "system/objects/UntypedObjectsGroup.h"
#include "system/registry/Resolve.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace Directory {

namespace {

// Whether a filial of the organizations listed for `rubric` lies strictly inside the circle.
bool RubricHasFilialInside(Core::QueryCache& cache, const std::vector<unsigned int>& organizations,
                           std::uint32_t rubric, const System::MapPoint& point, std::int64_t limit)
{
    VortData::tbl_fil::i_query_org* filOrg = cache.GetFilOrgQuery();
    VortData::itf_rub::i_query_rub* filRub = cache.GetFilRubQuery();
    VortData::itf_rub::i_query_rub* orgRub = cache.GetOrgRubQuery();
    if (filOrg == nullptr || filRub == nullptr || orgRub == nullptr || cache.GetAddressMapoidQuery() == nullptr)
        return false;
    std::vector<unsigned int> sorted = organizations;
    std::sort(sorted.begin(), sorted.end());
    QList<int> candidates, toCheck;
    candidates.reserve(int(sorted.size()) * 3);
    toCheck.reserve(int(sorted.size()) * 3);
    for (unsigned int organization : sorted) {
        const bool filed = VortData::itf_rub::has_rubric(orgRub, organization, rubric);
        const auto [first, count] = FilialRunOf(*filOrg, organization);
        for (std::uint32_t j = 0; j < count && first + j <= std::uint32_t(INT_MAX); ++j)
            (filed ? candidates : toCheck).append(static_cast<int>(first + j));
    }
    std::sort(toCheck.begin(), toCheck.end());
    for (int filial : toCheck)
        if (VortData::itf_rub::has_rubric(filRub, static_cast<std::uint32_t>(filial), rubric))
            candidates.append(filial);
    std::sort(candidates.begin(), candidates.end());
    const QMap<int, System::MapPoint> points = Core::QueryCache::GetMapPointsOfFils(candidates);
    return std::any_of(points.begin(), points.end(),
                       [&](const System::MapPoint& at) { return SquaredDistance(at, point) < limit; });
}

} // namespace

bool FilterRubrics3ByDistance(QList<int>& ids, const System::MapPoint& point, int radius)
{
    if (ids.isEmpty())
        return false;
    VortData::database* base = OpenCityDatabase();
    const VortData::idx_rub_to_org* index = base != nullptr ? base->get_table<VortData::idx_rub_to_org>() : nullptr;
    if (index == nullptr)
        return false;
    std::sort(ids.begin(), ids.end());
    const std::int64_t limit = std::int64_t(radius) * radius;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    QList<int> kept;
    for (int rubric : ids) {
        if (rubric < 1 || !cache)
            continue;
        const auto organizations = index->lookup_all(static_cast<std::uint32_t>(rubric));
        if (organizations && !organizations->empty() &&
            RubricHasFilialInside(*cache, *organizations, static_cast<std::uint32_t>(rubric), point, limit))
            kept.append(rubric);
    }
    ids = kept;
    return true;
}

System::IActiveObjectFactory::ObjectList DirectoryManager::GroupObjects(ObjectList& objects, bool dropRepeated)
{
    if (dropRepeated) {
        QSet<System::ActiveObjectId> seen;
        ObjectList unique;
        for (const System::IActiveObjectPtr& object : objects) {
            if (!object)
                continue;
            const System::ActiveObjectId key = System::GetComplexGroupKey(*object);
            if (!seen.contains(key)) {
                seen.insert(key);
                unique.append(object);
            }
        }
        objects = unique;
    }
    const auto organizations = boost::make_shared<OrganizationObjectsGroup>();
    const auto rubrics = boost::make_shared<RubricsObjectsGroup>();
    const auto untyped = boost::make_shared<System::UntypedObjectsGroup>();
    for (const System::IActiveObjectPtr& object : objects) {
        if (!object)
            continue;
        const int type = object->GetTargetType();
        if (type == OrganizationFilial::ObjectType() || type == Organization::ObjectType())
            organizations->Append(object);
        else if (type == Rubric3::ObjectType() || type == Rubric3ExtraAttr::ObjectType())
            rubrics->Append(object);
        else
            untyped->Append(object);
    }
    ObjectList groups;
    if (organizations->GetCount() > 0)
        groups.append(organizations);
    if (rubrics->GetCount() > 0)
        groups.append(rubrics);
    if (untyped->GetCount() > 0)
        groups.append(untyped);
    return groups;
}

bool DirectoryManager::FilterByDistance(const System::ActiveObjectType& type, QList<std::int32_t>& ids,
                                        const System::MapPoint& point, std::int32_t radius)
{
    if (type == Organization::ObjectType() || type == OrganizationFilial::ObjectType())
        return FilterByDistanceOfFilials(type, ids, point, radius);
    if (type == Rubric3::ObjectType())
        return FilterRubrics3ByDistance(ids, point, radius);
    if (type != Rubric3ExtraAttr::ObjectType())
        return false;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_rub3_extra_attr::i_query* query = cache ? cache->GetRub3ExtraAttrQuery() : nullptr;
    if (query == nullptr)
        return false;
    QList<int> rubricIds;
    std::map<int, int> rubricOf;
    for (int attribute : ids) {
        if (attribute < 1 || !query->set_row(static_cast<std::uint32_t>(attribute)))
            continue;
        const std::uint32_t rubric = query->rub3();
        if (rubric != 0 && rubric <= std::uint32_t(INT_MAX)) {
            rubricIds.append(static_cast<int>(rubric));
            rubricOf[attribute] = static_cast<int>(rubric);
        }
    }
    std::sort(rubricIds.begin(), rubricIds.end());
    rubricIds.erase(std::unique(rubricIds.begin(), rubricIds.end()), rubricIds.end());
    // Without the rubric index nothing can be told: the list stays as it was.
    if (!FilterRubrics3ByDistance(rubricIds, point, radius) && !rubricIds.isEmpty())
        return false;
    std::sort(rubricIds.begin(), rubricIds.end());
    QList<int> kept;
    for (int attribute : ids) {
        const auto found = rubricOf.find(attribute);
        const int rubric = found != rubricOf.end() ? found->second : 0;
        if (std::binary_search(rubricIds.begin(), rubricIds.end(), rubric))
            kept.append(attribute);
    }
    if (kept.size() == ids.size())
        return false;
    ids = kept;
    return true;
}

QList<System::IActiveObjectPtr> DirectoryManager::MakeOrganizationFilialObjects(Organization* organization)
{
    QList<System::IActiveObjectPtr> filials;
    if (organization == nullptr)
        return filials;
    for (auto& entry : organization->Filials()) {
        entry.second.EnsureLoaded();
        filials.append(CreateObject(OrganizationFilial::ObjectType(), entry.first));
    }
    return filials;
}

} // namespace Directory
