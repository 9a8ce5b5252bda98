#include "search/unifilter/qzdat/QzdatWebSiteLoader.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "search/unifilter/qzdat/PositionList.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

class WebSiteDataCursor final : public IDataCursor<bool>
{
public:
    WebSiteDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper, const std::vector<Entity*>& entities);

    bool Value() override { return value; }
    int Index() const override { return positions.Current().index; }
    bool Next() override;

private:
    bool FilialWebSite(std::uint32_t filial);
    bool OrganizationWebSite(std::uint32_t organization);

    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    std::unique_ptr<VortData::tbl_fil_contact::i_query_cardscan> contacts;
    std::unique_ptr<VortData::tbl_fil::i_query_org> filials;
    int filial_table = -1;
    bool value = false;
    PositionList positions;
};

WebSiteDataCursor::WebSiteDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                                     const std::vector<Entity*>& entities)
    : wrapper(wrapper), positions(entities.size())
{
    VortData::database* database = wrapper->GetDatabase();
    if (database != nullptr)
        if (auto* table = database->get_table<VortData::tbl_fil>()) {
            contacts = VortData::tbl_fil_contact::get_cardscan_query(*database);
            filials = table->get_org_query();
        }
    filial_table = wrapper->GetTableIndex("fil");
    const int organization_table = wrapper->GetTableIndex("org");
    if (!contacts || !filials)
        return;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity* entity = entities[i];
        if (entity == nullptr)
            continue;
        const bool known = entity->table == filial_table || entity->table == organization_table;
        positions.Append(std::uint32_t(entity->table), known ? std::uint32_t(entity->id) : 0, std::int32_t(i));
    }
    positions.Sort();
}

bool WebSiteDataCursor::Next()
{
    value = false;
    if (!positions.Advance())
        return false;
    const PositionList::Entry& entry = positions.Current();
    if (entry.row == 0)
        return true;
    value = int(entry.table) == filial_table ? FilialWebSite(entry.row) : OrganizationWebSite(entry.row);
    return true;
}

bool WebSiteDataCursor::FilialWebSite(std::uint32_t filial)
{
    if (!contacts->select(filial))
        return false;
    do {
        if (contacts->get_type() == VortData::tbl_fil_contact::kind_web)
            return true;
    } while (contacts->next());
    return false;
}

bool WebSiteDataCursor::OrganizationWebSite(std::uint32_t organization)
{
    const std::uint32_t first = filials->first_fil(organization);
    if (first == 0)
        return false;
    const std::uint32_t count = filials->fil_count();
    for (std::uint32_t k = 0; k < count; ++k)
        if (FilialWebSite(first + k))
            return true;
    return false;
}

std::string QzdatWebSiteLoader::GetName() const
{
    return "WebSite";
}

boost::shared_ptr<IDataCursor<bool>> QzdatWebSiteLoader::CreateCursor(const std::vector<Entity*>& entities)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<bool>>();
    return boost::make_shared<WebSiteDataCursor>(locked, entities);
}

} // namespace Qzdat
} // namespace UniFilter
