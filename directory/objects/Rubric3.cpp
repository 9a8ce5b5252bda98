#include "directory/objects/Rubric3.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/FilialData.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <stdexcept>

namespace Directory {

namespace {

} // namespace

QString ReadRubricName(VortData::srv_dictionary_impl::i_query* (Core::QueryCache::*getter)(), int id)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::srv_dictionary_impl::i_query* names = cache ? ((*cache).*getter)() : nullptr;
    if (names == nullptr || id <= 0)
        return QString();
    return WideText(names->name(static_cast<std::uint32_t>(id)));
}

QString ReadRubricNameOrThrow(VortData::srv_dictionary_impl::i_query* (Core::QueryCache::*getter)(), int id,
                              const char* message, bool withoutCity)
{
    if (withoutCity && !Resolve<Core::IDataFile>())
        return QString();
    QString name = ReadRubricName(getter, id);
    if (name.isEmpty())
        throw std::invalid_argument(message);
    return name;
}

Rubric3::Rubric3(int id)
    : caption_(ReadRubricNameOrThrow(&Core::QueryCache::GetRub3Query, id, "invalid rubric3 object id", false)), id_(id)
{
}

Rubric3::Rubric3(const QString& caption, int id) : caption_(caption), id_(id) {}

System::UIString Rubric3::GetTypeCaption() const
{
    return System::UIString("QObject", "rubric3");
}

void Rubric3::Open()
{
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenRubric3(this);
}

bool Rubric3::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

boost::shared_ptr<std::vector<Core::SortItem>> Rubric3::ReadOrganizations() const
{
    auto organizations = boost::make_shared<std::vector<Core::SortItem>>();
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* lookup = cache ? cache->GetIndexLookup<VortData::idx_rub_to_org>() : nullptr;
    if (lookup == nullptr || id_ <= 0 || !lookup->find(static_cast<std::uint32_t>(id_)))
        return organizations;
    std::int64_t previous = -1;
    do {
        const std::uint32_t value = lookup->value();
        if (std::int64_t(value) != previous && value <= std::uint32_t(INT_MAX))
            organizations->emplace_back(static_cast<std::int32_t>(value), 0, 0);
        previous = value;
    } while (lookup->next());
    return organizations;
}

boost::shared_ptr<const std::vector<Core::SortItem>> Rubric3::GetOrgInfo() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!organizations_)
        organizations_ = ReadOrganizations();
    return organizations_;
}

boost::shared_ptr<const std::vector<Core::SortKeyList>> Rubric3::GetRubOrgInfo() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (organizationFilials_)
        return organizationFilials_;
    // The filial fields are filled also when GetOrgInfo read the organizations first.
    if (!organizations_)
        organizations_ = ReadOrganizations();
    if (!organizationsFilled_) {
        auto filled = boost::make_shared<std::vector<Core::SortItem>>(*organizations_);
        Core::QueryCache::FillFilsOfOrgs(*filled);
        BoundFilialRuns(*filled);
        organizations_ = filled;
        organizationsFilled_ = true;
    }
    auto lists = boost::make_shared<std::vector<Core::SortKeyList>>();
    lists->reserve(organizations_->size());
    for (const Core::SortItem& organization : *organizations_)
        lists->emplace_back(organization.key);
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    if (!cache)
        return lists;
    VortData::itf_rub::i_query_rub* filRub = cache->GetFilRubQuery();
    VortData::itf_rub::i_query_rub* orgRub = cache->GetOrgRubQuery();
    const std::uint32_t rubric = static_cast<std::uint32_t>(id_);

    // An organization filed under the rubric brings all its filials; the filials of the others
    // are probed one by one, in ascending filial id.
    std::vector<std::pair<std::int32_t, std::size_t>> byOrganization;
    byOrganization.reserve(organizations_->size());
    for (std::size_t i = 0; i < organizations_->size(); ++i)
        byOrganization.emplace_back((*organizations_)[i].key, i);
    std::sort(byOrganization.begin(), byOrganization.end());
    std::vector<std::pair<std::int64_t, std::size_t>> candidates;
    std::int32_t previous = 0;
    bool previousFiled = false;
    for (const auto& organization : byOrganization) {
        const Core::SortItem& info = (*organizations_)[organization.second];
        const bool filed = organization.first == previous
                               ? previousFiled
                               : organization.first >= 1 &&
                                     VortData::itf_rub::has_rubric(orgRub, static_cast<std::uint32_t>(organization.first), rubric);
        previous = organization.first;
        previousFiled = filed;
        if (filed) {
            std::vector<int>& values = (*lists)[organization.second].values;
            values.reserve(values.size() + std::size_t(std::max(info.count, 0)));
        }
        for (std::int32_t j = 0; j < info.count; ++j) {
            if (filed)
                (*lists)[organization.second].values.push_back(info.first + j);
            else
                candidates.emplace_back(std::int64_t(info.first) + j, organization.second);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& candidate : candidates)
        if (VortData::itf_rub::has_rubric(filRub, static_cast<std::uint32_t>(candidate.first), rubric))
            (*lists)[candidate.second].values.push_back(static_cast<int>(candidate.first));
    // Lists are mostly filled in ascending order already: sort only those that are not.
    for (Core::SortKeyList& list : *lists) {
        if (!std::is_sorted(list.values.begin(), list.values.end()))
            std::sort(list.values.begin(), list.values.end());
        list.values.erase(std::unique(list.values.begin(), list.values.end()), list.values.end());
    }
    organizationFilials_ = lists;
    return organizationFilials_;
}

int Rubric3::GetAdsDistanceLimit() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!hasAdsDistanceLimit_) {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        VortData::tbl_rub3::i_query_ads_distance_limit* query = cache ? cache->GetRub3AdsDistanceLimitQuery() : nullptr;
        adsDistanceLimit_ = query != nullptr && id_ > 0
                                ? static_cast<int>(query->ads_distance_limit(static_cast<std::uint32_t>(id_)))
                                : 0;
        hasAdsDistanceLimit_ = true;
    }
    return adsDistanceLimit_;
}

int Rubric3::GetParentRubricId() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (parentRubricId_ == System::IActiveObject::AutoDetect) {
        const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
        VortData::tbl_rub3::i_query_rub2* query = cache ? cache->GetRub3Rub2Query() : nullptr;
        parentRubricId_ = query != nullptr && id_ > 0 ? static_cast<int>(query->rub2_of(static_cast<std::uint32_t>(id_)))
                                                      : System::IActiveObject::UnknownId;
    }
    return parentRubricId_;
}

} // namespace Directory
