#include "search/unifilter/qzdat/QzdatExtraAttributesLoader.h"

#include "data/container/database.h"
#include "data/extra/field_xfilters_metadata.h"
#include "data/extra/field_xfilters_slice.h"
#include "data/tables/directory/tbl_fil.h"
#include "search/unifilter/qzdat/PositionList.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <string>
#include <unordered_map>

namespace UniFilter {
namespace Qzdat {

class ExtraAttributesDataCursor final : public IDataCursor<const VortData::Extra::field_xfilters_slice*>
{
public:
    ExtraAttributesDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                              const boost::shared_ptr<VortData::Extra::field_xfilters_slice_factory>& factory,
                              const std::vector<Entity*>& entities)
        : wrapper(wrapper), factory(factory), slice(factory->empty_slice()), positions(entities.size())
    {
        VortData::database* database = wrapper->GetDatabase();
        if (auto* table = database != nullptr ? database->get_table<VortData::tbl_fil>() : nullptr)
            query = table->get_fastcardscan_extra_attr_query();
        filial_table = wrapper->GetTableIndex("fil");
        if (!query)
            return;
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Entity* entity = entities[i];
            if (entity == nullptr)
                continue;
            const bool filial = entity->table == filial_table && filial_table >= 0;
            positions.Append(std::uint32_t(entity->table), filial ? std::uint32_t(entity->id) : 0, std::int32_t(i));
        }
        positions.Sort();
    }

    const VortData::Extra::field_xfilters_slice* Value() override { return value; }
    int Index() const override { return positions.Current().index; }
    bool Next() override
    {
        value = nullptr;
        if (!positions.Advance())
            return false;
        const std::uint32_t row = positions.Current().row;
        if (row == 0 || !query->select_row(row))
            return true;
        const char* text = query->get_xfilters();
        if (text == nullptr)
            return true;
        // Filials share few distinct texts: each is read into a slice once per cursor.
        auto known = slices.find(text);
        if (known == slices.end())
            known = slices.emplace(text, factory->create(text)).first;
        slice = known->second;
        value = &slice;
        return true;
    }

private:
    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    const boost::shared_ptr<VortData::Extra::field_xfilters_slice_factory> factory;
    std::unique_ptr<VortData::tbl_fil::i_query_fastcardscan_extra_attr> query;
    int filial_table = -1;
    VortData::Extra::field_xfilters_slice slice;
    const VortData::Extra::field_xfilters_slice* value = nullptr;
    std::unordered_map<std::string, VortData::Extra::field_xfilters_slice> slices;
    PositionList positions;
};

QzdatExtraAttributesLoader::QzdatExtraAttributesLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper)
    : wrapper(wrapper)
{
    const auto locked = wrapper.lock();
    VortData::database* database = locked ? locked->GetDatabase() : nullptr;
    const auto* filials = database != nullptr ? database->get_table<VortData::tbl_fil>() : nullptr;
    if (filials == nullptr)
        return;
    try {
        metadata = boost::make_shared<VortData::Extra::field_xfilters_metadata>(filials->xfilters_meta());
        factory = boost::make_shared<VortData::Extra::field_xfilters_slice_factory>(metadata);
    } catch (const std::exception&) {
        // A description that cannot be read (or numbered) offers no attribute: the loader keeps
        // what was built before, and the filter takes it for missing.
    }
}

std::string QzdatExtraAttributesLoader::GetName() const
{
    return "ExtraAttributes";
}

boost::shared_ptr<IDataCursor<const VortData::Extra::field_xfilters_slice*>>
QzdatExtraAttributesLoader::CreateCursor(const std::vector<Entity*>& entities)
{
    const auto locked = wrapper.lock();
    if (!locked || !factory)
        return boost::shared_ptr<IDataCursor<const VortData::Extra::field_xfilters_slice*>>();
    return boost::make_shared<ExtraAttributesDataCursor>(locked, factory, entities);
}

} // namespace Qzdat
} // namespace UniFilter
