#include "directory/objects/Rubric2.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/FilialData.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <stdexcept>

namespace Directory {

const QString Rubric2::prop_OrgCount = QStringLiteral("OrgCount");

Rubric2::Rubric2(int id)
    : caption_(ReadRubricNameOrThrow(&Core::QueryCache::GetRub2Query, id, "invalid rubric2 object id", true)), id_(id)
{
}

Rubric2::Rubric2(const QString& caption, int id) : caption_(caption), id_(id) {}

System::UIString Rubric2::GetTypeCaption() const
{
    return System::UIString("QObject", "rubric2");
}

void Rubric2::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenRubric2(id_);
}

bool Rubric2::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

bool Rubric2::FillRubric3Ids()
{
    std::set<int> ids;
    if (!Resolve<Core::IDataFile>()) {
        std::lock_guard<std::mutex> lock(mutex_);
        rubric3Ids_.clear();
        return false;
    }
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_rub3::i_query_rub2* query = cache ? cache->GetRub3Rub2Query() : nullptr;
    const std::uint32_t first = query != nullptr && id_ > 0 ? query->find_rub2(static_cast<std::uint32_t>(id_)) : 0;
    const std::uint32_t count = first != 0 ? query->found_count() : 0;
    for (std::uint32_t j = 0; j < count && first + j <= std::uint32_t(INT_MAX); ++j)
        ids.insert(static_cast<int>(first + j));
    std::lock_guard<std::mutex> lock(mutex_);
    rubric3Ids_ = ids;
    return true;
}

std::set<int> Rubric2::Rubric3Ids()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!rubric3Ids_.empty())
            return rubric3Ids_;
    }
    if (!FillRubric3Ids())
        return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return rubric3Ids_;
}

QList<System::IActiveObjectPtr> Rubric2::GetRubrics3()
{
    QList<System::IActiveObjectPtr> rubrics;
    const System::IActiveObjectFactoryPtr factory = System::ResolveFirstFactoryByCategory(Rubric3::ObjectType(), {});
    if (!factory)
        return rubrics;
    for (int id : Rubric3Ids())
        if (System::IActiveObjectPtr rubric = factory->CreateObject(Rubric3::ObjectType(), id))
            rubrics.append(rubric);
    return rubrics;
}

boost::shared_ptr<const std::vector<Core::SortItem>> Rubric2::CollectOrganizations()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (organizations_)
            return organizations_;
    }
    auto organizations = boost::make_shared<std::vector<Core::SortItem>>();
    const std::set<int> rubrics = Rubric3Ids();
    VortData::database* base = OpenCityDatabase();
    VortData::idx_rub_to_org* index = base != nullptr ? base->get_table<VortData::idx_rub_to_org>() : nullptr;
    if (index != nullptr) {
        VortData::qit_index_lookup lookup(*index);
        for (int rubric : rubrics) {
            if (!lookup.find(static_cast<std::uint32_t>(rubric)))
                continue;
            do
                if (lookup.value() <= std::uint32_t(INT_MAX))
                    organizations->emplace_back(static_cast<std::int32_t>(lookup.value()), 0, 0);
            while (lookup.next());
        }
        std::stable_sort(organizations->begin(), organizations->end(), Core::SortItemLess);
        organizations->erase(std::unique(organizations->begin(), organizations->end(), Core::SortItemEqual),
                             organizations->end());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!organizations_)
        organizations_ = organizations;
    return organizations_;
}

boost::shared_ptr<const std::vector<Core::SortItem>> Rubric2::GetOrganizations()
{
    const boost::shared_ptr<const std::vector<Core::SortItem>> collected = CollectOrganizations();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!organizationsCompleted_) {
        auto completed = boost::make_shared<std::vector<Core::SortItem>>(*collected);
        Core::QueryCache::FillFilsOfOrgs(*completed);
        BoundFilialRuns(*completed);
        organizations_ = completed;
        organizationsCompleted_ = true;
    }
    return organizations_;
}

} // namespace Directory
