#include "directory/objects/Metarubric.h"

#include "core/datafiles/QueryCache.h"
#include "data/tables/directory/tbl_metarub_org.h"
#include "directory/objects/DirectoryServices.h"
#include "statistics/UsageCollector.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <set>

namespace Directory {

Metarubric::Metarubric(const int& id) : id_(id)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_metarub::i_query_metarub* query = cache ? cache->GetMetarubQuery() : nullptr;
    if (query == nullptr) {
        caption_ = System::UIString("Metarubric", "Undefined");
        tag_ = QStringLiteral("undefined");
        return;
    }
    const std::uint32_t row = id > 0 ? static_cast<std::uint32_t>(id) : 0;
    caption_ = System::UIString(QString::fromStdWString(query->get_name(row)));
    tag_ = QString::fromStdWString(query->get_tag(row));
}

System::UIString Metarubric::GetTypeCaption() const
{
    return System::UIString("QObject", "metarub");
}

void Metarubric::Open()
{
    // The paths opened from here begin at a metarubric.
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (System::IFrameContextContainer<System::IFrameGlobalData>* data = screens ? screens->GetGlobalData() : nullptr)
        Statistics::YellowClickGlobalData::Put(*data, Statistics::YellowClickGlobalData::MetarubricSource);
    if (const boost::shared_ptr<Statistics::Private::ICollector> usage = Statistics::Private::ICollector::instance())
        usage->AddAction({2, ObjectType(), id_, 0}, 1);
    if (const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices())
        services->OpenMetarubric(id_);
}

bool Metarubric::CanOpen() const
{
    return static_cast<bool>(GetDirectoryServices());
}

QList<int> Metarubric::GetOrganizationIds() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (organizationIds_)
        return *organizationIds_;
    QList<int> ids;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    auto* query = cache ? const_cast<VortData::tbl_metarub_org::i_query_metarub_org*>(
                              cache->GetQuery<VortData::tbl_metarub_org::i_query_metarub_org, VortData::tbl_metarub_org>(
                                  &VortData::tbl_metarub_org::get_metarub_org_query))
                        : nullptr;
    if (query != nullptr && id_ > 0 && query->select(static_cast<std::uint32_t>(id_))) {
        ids.reserve(512);
        std::set<std::uint32_t> taken;
        do {
            const std::uint32_t organization = query->get_org();
            if (organization <= std::uint32_t(INT_MAX) && taken.insert(organization).second)
                ids.append(static_cast<int>(organization));
        } while (query->next());
    }
    organizationIds_ = ids;
    return ids;
}

int Metarubric::GetAdsDistanceLimit() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (adsDistanceLimit_)
        return *adsDistanceLimit_;
    adsDistanceLimit_ = 0;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_metarub::i_query_metarub* query = cache ? cache->GetMetarubQuery() : nullptr;
    if (query != nullptr && id_ > 0)
        adsDistanceLimit_ = static_cast<int>(query->get_ads_distance_limit(static_cast<std::uint32_t>(id_)));
    return *adsDistanceLimit_;
}

} // namespace Directory
