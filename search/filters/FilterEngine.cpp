#include "search/filters/FilterEngine.h"

#include "core/common/ICartoData.h"
#include "carto/view/Carto.h"
#include "core/common/IDataFile.h"
#include "data/container/vort_data_file.h"
#include "search/unifilter/FilterList.h"
#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IDataProvider.h"
#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <ctime>

namespace Core {
namespace {

int OrganizationClassId()
{
    static const int id = System::GetActiveObjectClassId("inf:org");
    return id;
}

int FilialClassId()
{
    static const int id = System::GetActiveObjectClassId("inf:fil");
    return id;
}

// The table the objects of a class live in; empty for a class without filters.
std::string TableOfClass(int class_id)
{
    if (class_id == OrganizationClassId())
        return "org";
    if (class_id == FilialClassId())
        return "fil";
    if (class_id == FilterEngine::StationClassId())
        return "ctr_station";
    return std::string();
}

// The filters every list asks for, with the order they are shown in; the circle is made first
// so that the others offer only what lies inside it.
UniFilter::FilterListParams StandardRequest()
{
    UniFilter::FilterListParams params;
    params.filters = {{"HasSpecialOffers", 20, 0}, {"HasWebSite", 30, 0}, {"Payment", 40, 0},
                      {"Rubrics", 60, 0},          {"WorkTime", 10, 0},   {"ExtraAttributes", 50, 0},
                      {"ByCircle", 70, UniFilter::FilterSpec::ApplyFirst}};
    params.list_all_values = true;
    params.use_all_filters = false;
    params.time = FilterEngine::LocalMoment(std::time(nullptr));
    return params;
}

} // namespace

FilterEngine::FilterEngine() : System::QZComponentBase("FilterEngine") {}

FilterEngine::~FilterEngine()
{
    providerFactory_.reset();
    factory_.reset();
}

void FilterEngine::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<FilterEngine>(this);
}

void FilterEngine::Initialize()
{
    factory_ = boost::make_shared<UniFilter::FiltersFactory>();
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (files.empty())
        return;
    if (auto* object = dynamic_cast<QObject*>(files.front().get()))
        connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()),
                Qt::AutoConnection);
}

std::int64_t FilterEngine::LocalMoment(std::int64_t utc)
{
    // localtime_r and timegm keep no shared state and count daylight saving time.
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return utc;
    return static_cast<std::int64_t>(timegm(&local));
}

boost::shared_ptr<UniFilter::IDataProviderFactory> FilterEngine::GetProviderFactory()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (providerFactory_)
        return providerFactory_;
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (files.empty())
        return providerFactory_;
    const auto file = files.front()->GetDataFile();
    VortData::database* database = file ? file->database() : nullptr;
    auto made = UniFilter::Qzdat::CreateDataProviderFactory(database, boost::shared_ptr<UniFilter::ICartoProxy>());
    // Without an open city the factory reads nothing; keeping it would hide the next city.
    if (database != nullptr)
        providerFactory_ = made;
    return made;
}

void FilterEngine::SetProviderFactory(const boost::shared_ptr<UniFilter::IDataProviderFactory>& factory)
{
    std::lock_guard<std::mutex> lock(mutex_);
    providerFactory_ = factory;
}

void FilterEngine::OnDataFileAboutToClose()
{
    boost::shared_ptr<UniFilter::IDataProviderFactory> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released.swap(providerFactory_);
    }
}

void FilterEngine::PrepareMapProxy()
{
    auto providers = GetProviderFactory();
    const auto maps = ResolveList<Cartography::ICartoDataRaw>(std::string(), 1);
    const boost::shared_ptr<Carto::ICarto> carto = maps.empty() ? nullptr : maps.front()->GetCarto();
    if (!carto || !providers)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    UniFilter::Qzdat::SetCarto(providers, carto);
}

boost::shared_ptr<UniFilter::IDataProvider> FilterEngine::CreateDataProvider(UniFilter::IDataProviderFactory& providers)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return providers.CreateDataProvider();
}

int FilterEngine::StationClassId()
{
    static const int id = System::GetActiveObjectClassId("inf:ctr_station");
    return id;
}

int FilterEngine::GetTableIndex(int class_id)
{
    const auto providers = GetProviderFactory();
    const std::string table = TableOfClass(class_id);
    if (!providers || table.empty())
        return -1;
    return providers->GetTableIndex(table);
}

boost::shared_ptr<UniFilter::FilterList> FilterEngine::CreateFilterList(int class_id, const QList<int>& ids,
                                                                        const Circle* circle)
{
    const auto providers = GetProviderFactory();
    const int table = GetTableIndex(class_id);
    if (table < 0 || !factory_ || !providers)
        return boost::shared_ptr<UniFilter::FilterList>();

    std::vector<UniFilter::Entity> entities;
    entities.reserve(static_cast<std::size_t>(ids.size()));
    for (int id : ids)
        entities.push_back(UniFilter::Entity{static_cast<std::int64_t>(id), table});
    auto pointers = boost::make_shared<std::vector<UniFilter::Entity*>>();
    pointers->reserve(entities.size());
    for (auto& entity : entities)
        pointers->push_back(&entity);

    UniFilter::FilterListParams params = StandardRequest();
    params.entities = pointers;
    if (circle != nullptr && circle->radius > 0) {
        params.circle_x = circle->x;
        params.circle_y = circle->y;
        params.circle_radius = circle->radius;
    }
    return factory_->CreateFilterList(CreateDataProvider(*providers), params, nullptr);
}

boost::shared_ptr<UniFilter::FilterList> FilterEngine::CreateDefaultFilterList()
{
    const auto providers = GetProviderFactory();
    if (!providers || !factory_)
        return boost::shared_ptr<UniFilter::FilterList>();
    return factory_->CreateFilterList(CreateDataProvider(*providers), StandardRequest(), nullptr);
}

void FilterEngine::ApplyFilterList(const boost::shared_ptr<UniFilter::FilterList>& list, int class_id, QList<int>* ids,
                                   const boost::shared_ptr<UniFilter::IStopper>& stopper)
{
    if (!list || ids == nullptr)
        return;
    const int table = GetTableIndex(class_id);
    if (table < 0)
        return;
    SetCurrentTime(list);
    list->Apply(*ids, table, stopper);
}

void FilterEngine::SetCurrentTime(const boost::shared_ptr<UniFilter::FilterList>& list)
{
    if (!list)
        return;
    const std::int64_t now = LocalMoment(std::time(nullptr));
    for (const auto& filter : list->filters)
        if (auto* timed = dynamic_cast<UniFilter::ITimeBasedFilter*>(filter.get()))
            timed->SetTime(now);
}

bool FilterEngine::SetSwitch(const boost::shared_ptr<UniFilter::FilterList>& list, const std::string& filter_id,
                             const std::string& switch_id, bool on)
{
    const auto* switches = dynamic_cast<const UniFilter::ISwitchFilter*>(UniFilter::FindFilter(list, filter_id).get());
    if (switches == nullptr)
        return false;
    for (const auto& group : switches->GetSwitchGroups())
        for (const auto& item : group->switches)
            if (item && item->GetId() == switch_id) {
                item->SetOn(on);
                return true;
            }
    return false;
}

bool FilterEngine::IsFilterOn(const boost::shared_ptr<UniFilter::FilterList>& list, const std::string& filter_id)
{
    const auto filter = UniFilter::FindFilter(list, filter_id);
    if (!filter)
        return false;
    if (filter->GetType() == UniFilter::Boolean) {
        const auto* boolean = dynamic_cast<const UniFilter::IBooleanFilter*>(filter.get());
        return boolean != nullptr && boolean->IsOn();
    }
    if (filter->GetType() != UniFilter::Switch)
        return false;
    const auto* switches = dynamic_cast<const UniFilter::ISwitchFilter*>(filter.get());
    if (switches == nullptr)
        return false;
    for (const auto& group : switches->GetSwitchGroups())
        for (const auto& item : group->switches)
            if (item && item->IsOn())
                return true;
    return false;
}

} // namespace Core
