#include "cartography/map/StreetInfoItems.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCache.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_street.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ISelector.h"

namespace Cartography {

namespace {

bool IsPicking()
{
    const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
    return !managers.empty() && managers.front() && managers.front()->GetSelector();
}

VortData::tbl_address_elem* AddressTable()
{
    const auto dataFile = Resolve<Core::IDataFile>();
    const auto file = dataFile ? dataFile->GetDataFile() : nullptr;
    VortData::database* database = file ? file->database() : nullptr;
    return database ? database->get_table<VortData::tbl_address_elem>() : nullptr;
}

// Appends the address elements that the street lists; keeps the thread's query cache alive while
// it runs.
class AddressCollector
{
public:
    explicit AddressCollector(QList<System::ASyncId>& items)
        : items_(items), cache_(Core::GetQueryCache()), query_(cache_ ? cache_->GetAddressQuery() : nullptr)
    {
    }

    bool operator()(unsigned int id, const wchar_t*) const
    {
        if (query_ && query_->in_street_list(id))
            items_ << System::ASyncId(Core::VortDataObjectType<VortData::tbl_address_elem, true>::ObjectType(),
                                      static_cast<std::int32_t>(id));
        return true;
    }

private:
    QList<System::ASyncId>& items_;
    boost::shared_ptr<Core::QueryCache> cache_;
    VortData::tbl_address_elem::i_query_address* query_;
};

} // namespace

QList<System::ASyncId> CollectStreetItems(unsigned int streetId)
{
    QList<System::ASyncId> items;
    if (IsPicking())
        items << System::ASyncId(Core::VortDataObjectType<VortData::tbl_street, true>::ObjectType(),
                                 static_cast<std::int32_t>(streetId));
    if (const VortData::tbl_address_elem* table = AddressTable()) {
        const AddressCollector collector(items);
        table->enum_street_addresses(collector, streetId, nullptr);
    }
    if (!items.isEmpty())
        items << System::ASyncId::EOL;
    return items;
}

} // namespace Cartography
