#include "search/unifilter/qzdat/QzdatSpecialOffersLoader.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_org.h"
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
        discounts = database->get_table<VortData::tbl_ad_discounts>();
        if (auto* organizations = database->get_table<VortData::tbl_org>())
            cards = organizations->get_cardscan_query();
        filial_table = wrapper->GetTableIndex("fil");
        organization_table = wrapper->GetTableIndex("org");
        if (!cards || discounts == nullptr)
            return;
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
    // Whether a discount of the key is current: one that has not ended by the moment.
    bool AnyCurrent(bool organization, std::uint32_t key) const
    {
        bool found = false;
        const std::int64_t now = moment;
        const VortData::tbl_ad_discounts::discount_callback test = [&found, now](const auto& discount) {
            if (std::int64_t(std::int32_t(discount.end_time)) < now)
                return true;
            found = true;
            return false;
        };
        if (organization)
            discounts->scan_org_discounts(test, key);
        else
            discounts->scan_fil_discounts(test, key);
        return found;
    }
    bool OrganizationOffer(std::uint32_t organization)
    {
        // The organization's own flag decides whenever its row can be read.
        if (cards->select(organization))
            return cards->has_ad_discount_file();
        return AnyCurrent(true, organization);
    }
    bool FilialOffer(std::uint32_t filial) const { return AnyCurrent(false, filial); }

    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    const std::int64_t moment;
    VortData::tbl_ad_discounts* discounts = nullptr;
    std::unique_ptr<VortData::tbl_org::i_query_cardscan> cards;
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
