#include "search/unifilter/qzdat/QzdatRubricsLoader.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_rub3.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

namespace UniFilter {
namespace Qzdat {
namespace {

// The queries that link organizations and filials to rubrics; all null when a table is missing.
struct RubricLinks
{
    explicit RubricLinks(VortData::database* database)
    {
        if (database == nullptr)
            return;
        auto* org_rub = database->get_table<VortData::tbl_org_rub>();
        auto* fil = database->get_table<VortData::tbl_fil>();
        auto* fil_rub = database->get_table<VortData::tbl_fil_rub>();
        if (org_rub == nullptr || fil == nullptr || fil_rub == nullptr)
            return;
        organization_rubrics = org_rub->get_query();
        filial_organization = fil->get_org_query();
        filial_rubrics = fil_rub->get_query();
    }
    bool Complete() const { return organization_rubrics && filial_organization && filial_rubrics; }

    std::unique_ptr<VortData::itf_rub::i_query_rub> organization_rubrics;
    std::unique_ptr<VortData::tbl_fil::i_query_org> filial_organization;
    std::unique_ptr<VortData::itf_rub::i_query_rub> filial_rubrics;
};

// Calls `visit` with every rubric row the query lists for `key`.
template <typename Visit>
void ForEachRubric(VortData::itf_rub::i_query_rub& query, std::uint32_t key, Visit visit)
{
    if (!query.select(key))
        return;
    do
        visit(query.get_rub());
    while (query.next());
}

// A cursor answered in full when it is made.
class RubricsDataCursor final : public IDataCursor<bool>
{
public:
    bool Value() override { return position < answers.size() && answers[position].second; }
    int Index() const override { return position < answers.size() ? answers[position].first : 0; }
    bool Next() override
    {
        if (!started) {
            started = true;
            position = 0;
            return !answers.empty();
        }
        if (position >= answers.size())
            return false;
        ++position;
        return position < answers.size();
    }

    std::vector<std::pair<int, bool>> answers;
    std::size_t position = 0;
    bool started = false;
};

} // namespace

QzdatRubricsLoader::QzdatRubricsLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper) : wrapper(wrapper)
{
    if (const auto locked = wrapper.lock())
        rubrics = locked->GetTableInfo("rub3");
}

std::string QzdatRubricsLoader::GetName() const
{
    return "RubricsLoader";
}

void QzdatRubricsLoader::GetAllRubrics(std::vector<Entity>& list)
{
    if (!rubrics)
        return;
    std::vector<std::uint32_t> ids(rubrics->GetRowCount());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = std::uint32_t(i + 1);
    NameSortAndAppend(std::move(ids), list);
}

void QzdatRubricsLoader::GetRubricsOf(std::vector<Entity>& list, const std::vector<Entity*>& entities)
{
    std::vector<std::uint32_t> ids;
    if (const auto locked = wrapper.lock()) {
        const int org_table = locked->GetTableIndex("org");
        const int fil_table = locked->GetTableIndex("fil");
        RubricLinks links(locked->GetDatabase());
        if (links.Complete()) {
            std::vector<std::uint32_t> organizations, filials;
            for (const Entity* entity : entities) {
                if (entity == nullptr)
                    continue;
                if (entity->table == org_table && org_table >= 0)
                    organizations.push_back(std::uint32_t(entity->id));
                else if (entity->table == fil_table && fil_table >= 0)
                    filials.push_back(std::uint32_t(entity->id));
            }
            std::sort(filials.begin(), filials.end());
            std::uint32_t last = 0;
            for (std::uint32_t filial : filials) {
                const std::uint32_t organization = links.filial_organization->org_of(filial);
                if (organization != 0 && organization != last)
                    organizations.push_back(last = organization);
            }
            std::sort(organizations.begin(), organizations.end());
            organizations.erase(std::unique(organizations.begin(), organizations.end()), organizations.end());
            auto add = [&ids](std::uint32_t rubric) { ids.push_back(rubric); };
            for (std::uint32_t organization : organizations)
                ForEachRubric(*links.organization_rubrics, organization, add);
            for (std::uint32_t filial : filials)
                ForEachRubric(*links.filial_rubrics, filial, add);
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    NameSortAndAppend(std::move(ids), list);
}

void QzdatRubricsLoader::NameSortAndAppend(std::vector<std::uint32_t> ids, std::vector<Entity>& list)
{
    const auto locked = wrapper.lock();
    VortData::database* database = locked ? locked->GetDatabase() : nullptr;
    if (auto* table = database != nullptr ? database->get_table<VortData::tbl_rub3>() : nullptr) {
        const auto query = table->get_simple_query();
        for (std::uint32_t id : ids)
            names[id] = query->name(id);
    }
    // Ids without a cached name come after every named one.
    std::stable_sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) {
        const auto left = names.find(a), right = names.find(b);
        if (right == names.end())
            return left != names.end();
        return left != names.end() && left->second < right->second;
    });
    if (!rubrics)
        return;
    for (std::uint32_t id : ids)
        list.push_back(Entity{std::int64_t(id), rubrics->table_index});
}

std::wstring QzdatRubricsLoader::GetRubricName(const Entity& rubric)
{
    const auto found = names.find(static_cast<unsigned long long>(rubric.id));
    return found == names.end() ? std::wstring() : found->second;
}

boost::shared_ptr<IDataCursor<bool>> QzdatRubricsLoader::CreateCursor(const std::vector<Entity*>& entities,
                                                                      const std::vector<Entity>& wanted)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<bool>>();
    auto cursor = boost::make_shared<RubricsDataCursor>();
    const int rub_table = locked->GetTableIndex("rub3");
    const int org_table = locked->GetTableIndex("org");
    const int fil_table = locked->GetTableIndex("fil");
    RubricLinks links(locked->GetDatabase());
    std::set<std::uint32_t> wanted_set;
    for (const Entity& rubric : wanted)
        if (rubric.table == rub_table && rub_table >= 0)
            wanted_set.insert(std::uint32_t(rubric.id));
    auto& answers = cursor->answers;
    answers.reserve(entities.size());
    if (wanted_set.empty()) {
        for (std::size_t i = 0; i < entities.size(); ++i)
            answers.emplace_back(int(i), false);
        return cursor;
    }
    if (!links.Complete())
        return cursor;
    std::vector<std::pair<std::uint32_t, int>> filials, organizations;
    std::vector<int> others;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity* entity = entities[i];
        if (entity == nullptr)
            continue;
        if (entity->table == fil_table && fil_table >= 0)
            filials.emplace_back(std::uint32_t(entity->id), int(i));
        else if (entity->table == org_table && org_table >= 0)
            organizations.emplace_back(std::uint32_t(entity->id), int(i));
        else
            others.push_back(int(i));
    }
    auto by_id = [](const std::pair<std::uint32_t, int>& a, const std::pair<std::uint32_t, int>& b) {
        return a.first < b.first;
    };
    std::sort(filials.begin(), filials.end(), by_id);
    std::sort(organizations.begin(), organizations.end(), by_id);
    auto has_wanted = [&wanted_set](VortData::itf_rub::i_query_rub& query, std::uint32_t key) {
        bool found = false;
        ForEachRubric(query, key, [&](std::uint32_t rubric) { found = found || wanted_set.count(rubric) != 0; });
        return found;
    };
    std::vector<std::pair<std::uint32_t, int>> aside;
    for (const auto& filial : filials) {
        if (has_wanted(*links.filial_rubrics, filial.first))
            answers.emplace_back(filial.second, true);
        else
            aside.push_back(filial);
    }
    for (const auto& filial : aside)
        organizations.emplace_back(links.filial_organization->org_of(filial.first), filial.second);
    for (const auto& organization : organizations)
        answers.emplace_back(organization.second, has_wanted(*links.organization_rubrics, organization.first));
    for (int i : others)
        answers.emplace_back(i, false);
    return cursor;
}

} // namespace Qzdat
} // namespace UniFilter
