#include "core/indoor/IndoorData.h"

#include "core/common/IE3DLayers.h"
#include "core/datafiles/QueryCache.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QString>

#include <algorithm>
#include <string>

namespace Core {

namespace {

using FilQuery = VortData::tbl_fil_indoor_plan::i_query_cardscan;

template <class I>
boost::shared_ptr<I> First()
{
    const auto list = ResolveList<I>(std::string(), 1);
    return list.empty() ? boost::shared_ptr<I>() : list.front();
}

QList<int> Sorted(QList<int> filials)
{
    std::sort(filials.begin(), filials.end());
    return filials;
}

QString FromUcs4(const wchar_t* text)
{
    return text ? QString::fromUcs4(reinterpret_cast<const uint*>(text)) : QString();
}

// The filial's row of fil_indoor_plan, or null. Keeps `cache` as the holder of the query.
FilQuery* FilRow(const boost::shared_ptr<QueryCache>& cache, int filial)
{
    FilQuery* query = cache ? cache->GetFilIndoorPlanQuery() : nullptr;
    return query && query->select(static_cast<std::uint32_t>(filial)) ? query : nullptr;
}

IndoorObjectRef AnchorOf(FilQuery& row, bool generalised)
{
    return generalised ? IndoorObjectRef(row.get_gen_anchor_map_layer_id(), row.get_gen_anchor_map_oid())
                       : IndoorObjectRef(row.get_anchor_map_layer_id(), row.get_anchor_map_oid());
}

bool NonZero(const IndoorObjectRef& ref) { return ref.first != 0 && ref.second != 0; }

QMap<int, IndoorObjectRef> AnchorsOf(const QList<int>& filials, bool generalised)
{
    QMap<int, IndoorObjectRef> result;
    const auto cache = GetQueryCache();
    for (int filial : Sorted(filials)) {
        if (FilQuery* row = FilRow(cache, filial)) {
            const IndoorObjectRef ref = AnchorOf(*row, generalised);
            if (NonZero(ref))
                result.insert(filial, ref);
        }
    }
    return result;
}

IndoorObjectRef AnchorOf(int filial, bool generalised)
{
    const auto cache = GetQueryCache();
    FilQuery* row = FilRow(cache, filial);
    return row ? AnchorOf(*row, generalised) : IndoorObjectRef(0, 0);
}

} // namespace

const char* const IndoorData::c_component_name = "IndoorData";

IndoorData::IndoorData() : QZComponentBase(c_component_name) {}

void IndoorData::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IIndoorData>(this);
    RegisterIndoorMetaTypes();
}

bool IndoorData::HasIndoorPlan(int filial)
{
    return FilRow(GetQueryCache(), filial) != nullptr;
}

boost::shared_ptr<IBuildingIndoorData> IndoorData::GetBuildingIndoorData(const IndoorPlanData& plan)
{
    const auto cache = GetQueryCache();
    auto* query = cache ? cache->GetIndoorPlanQuery() : nullptr;
    if (!query || !query->select(plan.building_map_oid))
        return {};
    auto building = boost::make_shared<BuildingIndoorData>();
    do {
        building->AddPlan(IndoorPlanData(plan.layer_id, plan.building_map_oid, query->get_plan_id(),
                                         FromUcs4(query->get_name())),
                          query->is_default());
    } while (query->next());
    return building;
}

QMap<IndoorPlanDataUniqueKey, QList<int>> IndoorData::GetPlansOfFilials(const QList<int>& filials)
{
    QMap<IndoorPlanDataUniqueKey, QList<int>> result;
    const auto cache = GetQueryCache();
    auto* plans = cache ? cache->GetIndoorPlanQuery() : nullptr;
    if (!plans || !cache->GetFilIndoorPlanQuery())
        return result;
    QMap<std::uint32_t, QList<int>> groups;
    for (int filial : Sorted(filials))
        if (FilQuery* row = FilRow(cache, filial))
            groups[row->get_indoor_plan()].append(filial);
    const auto resolver = First<Cartography::IE3DLayersResolver>();
    if (!resolver)
        return result;
    const std::uint32_t layer = resolver->GetBuildingLayerId();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (plans->select_row(it.key()))
            result.insert(IndoorPlanDataUniqueKey(layer, plans->get_building_map_oid(), plans->get_plan_id()),
                          it.value());
    }
    return result;
}

IndoorPlanDataUniqueKey IndoorData::GetPlanKeyOfFilial(int filial)
{
    const auto cache = GetQueryCache();
    auto* plans = cache ? cache->GetIndoorPlanQuery() : nullptr;
    FilQuery* row = plans ? FilRow(cache, filial) : nullptr;
    if (!row)
        return {};
    const auto resolver = First<Cartography::IE3DLayersResolver>();
    if (!resolver || !plans->select_row(row->get_indoor_plan()))
        return {};
    return {resolver->GetBuildingLayerId(), plans->get_building_map_oid(), plans->get_plan_id()};
}

QMap<int, System::MapPoint> IndoorData::GetFilialPoints(const QList<int>& filials)
{
    QMap<int, System::MapPoint> result;
    const auto cache = GetQueryCache();
    if (!cache || !cache->GetFilIndoorPlanQuery())
        return result;
    QList<int> noted;
    QList<Cartography::MapObjectRef> refs;
    for (int filial : Sorted(filials)) {
        if (FilQuery* row = FilRow(cache, filial)) {
            noted.append(filial);
            refs.append(AnchorOf(*row, false));
        }
    }
    const auto layers = First<Cartography::IE3DLayersData>();
    if (!layers)
        return result;
    const QMap<Cartography::MapObjectRef, System::MapPoint> points = layers->GetObjectPoints(refs);
    for (int i = 0; i < noted.size(); ++i) {
        const auto it = points.constFind(refs[i]);
        if (it != points.cend() && it.value().IsValid())
            result.insert(noted[i], it.value());
    }
    return result;
}

System::MapPoint IndoorData::GetFilialPoint(int filial)
{
    const auto cache = GetQueryCache();
    FilQuery* row = FilRow(cache, filial);
    if (!row)
        return {};
    const IndoorObjectRef ref = AnchorOf(*row, false);
    const auto layers = First<Cartography::IE3DLayersData>();
    return layers ? layers->GetObjectPoint(ref) : System::MapPoint();
}

QMap<int, IndoorObjectRef> IndoorData::GetAnchors(const QList<int>& filials) { return AnchorsOf(filials, false); }
IndoorObjectRef IndoorData::GetAnchor(int filial) { return AnchorOf(filial, false); }
bool IndoorData::HasAnchor(int filial) { return NonZero(AnchorOf(filial, false)); }
QMap<int, IndoorObjectRef> IndoorData::GetGenAnchors(const QList<int>& filials) { return AnchorsOf(filials, true); }
IndoorObjectRef IndoorData::GetGenAnchor(int filial) { return AnchorOf(filial, true); }
bool IndoorData::HasGenAnchor(int filial) { return NonZero(AnchorOf(filial, true)); }

} // namespace Core
