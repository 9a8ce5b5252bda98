#include "search/unifilter/qzdat/QzdatSpecialOffersLoader.h"

#include "data/container/database.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/index/idx_fil_to_discounts.h"
#include "data/tables/index/idx_org_to_discounts.h"
#include "data/tables/map/tbl_ad_discounts.h"
#include "search/unifilter/qzdat/PositionList.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

class SpecialOffersDataCursor final : public IDataCursor<bool>
{
public:
    SpecialOffersDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                            const std::vector<Entity*>& entities, std::int64_t moment)
        : wrapper(wrapper), moment(moment), positions(entities.size())
    {
        VortData::database* database = wrapper->GetDatabase();
        if (database == nullptr)
            return;
        const auto* discounts = database->get_table<VortData::tbl_ad_discounts>();
        if (auto* organizations = database->get_table<VortData::tbl_org>())
            cards = organizations->get_cardscan_query();
        filial_table = wrapper->GetTableIndex("fil");
        organization_table = wrapper->GetTableIndex("org");
        if (!cards || discounts == nullptr)
            return;
        rows = discounts->get_query();
        if (const auto* index = database->get_table<VortData::idx_fil_to_discounts>())
            filial_discounts = std::make_unique<VortData::qit_index_lookup>(*index);
        if (const auto* index = database->get_table<VortData::idx_org_to_discounts>())
            organization_discounts = std::make_unique<VortData::qit_index_lookup>(*index);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Entity* entity = entities[i];
            if (entity == nullptr)
                continue;
            const bool known = (entity->table == filial_table || entity->table == organization_table) && entity->table >= 0;
            positions.Append(std::uint32_t(entity->table), known ? std::uint32_t(entity->id) : 0, std::int32_t(i));
        }
        positions.Sort();
    }

    bool Value() override { return value; }
    int Index() const override { return positions.Current().index; }
    bool Next() override
    {
        value = false;
        if (!positions.Advance())
            return false;
        const PositionList::Entry& entry = positions.Current();
        if (entry.row != 0)
            value = int(entry.table) == organization_table ? OrganizationOffer(entry.row) : FilialOffer(entry.row);
        return true;
    }

private:
    // Whether a discount of the key is current: one that has not ended by the moment (its end
    // read as signed). Rows the table cannot reach are skipped. The lookups run in ascending key
    // order, as the entries are sorted.
    bool AnyCurrent(VortData::qit_index_lookup* lookup, std::uint32_t key)
    {
        if (lookup == nullptr || !lookup->find(key))
            return false;
        do {
            if (rows->set_row(lookup->value()) && std::int64_t(std::int32_t(rows->end_time())) >= moment)
                return true;
        } while (lookup->next());
        return false;
    }
    bool OrganizationOffer(std::uint32_t organization)
    {
        // The organization's own flag decides whenever its row can be read.
        if (cards->select(organization))
            return cards->has_ad_discount_file();
        return AnyCurrent(organization_discounts.get(), organization);
    }
    bool FilialOffer(std::uint32_t filial) { return AnyCurrent(filial_discounts.get(), filial); }

    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    const std::int64_t moment;
    std::unique_ptr<VortData::tbl_org::i_query_cardscan> cards;
    std::unique_ptr<VortData::tbl_ad_discounts::i_query> rows;
    std::unique_ptr<VortData::qit_index_lookup> filial_discounts, organization_discounts;
    int filial_table = -1;
    int organization_table = -1;
    bool value = false;
    PositionList positions;
};

std::string QzdatSpecialOffersLoader::GetName() const
{
    return "SpecialOffers";
}

boost::shared_ptr<IDataCursor<bool>> QzdatSpecialOffersLoader::CreateCursor(const std::vector<Entity*>& entities,
                                                                            std::int64_t moment)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<bool>>();
    return boost::make_shared<SpecialOffersDataCursor>(locked, entities, moment);
}

} // namespace Qzdat
} // namespace UniFilter
