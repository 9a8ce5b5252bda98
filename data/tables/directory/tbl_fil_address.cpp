#include "data/tables/directory/tbl_fil_address.h"

#include "data/columns/field_block.h"
#include "data/columns/keyed_link_rows.h"

namespace VortData {

namespace {
constexpr std::uint32_t fil_address_cache_size = 0x4000;
}

class tbl_fil_address::query : public tbl_fil_address::i_query
{
public:
    query(const srv_ifld_data_file_gen& fil, const srv_fld_data_file_gen& address) : rows_(fil, address) {}

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    std::uint32_t address_count() override { return rows_.count(); }
    std::uint32_t get_address() override { return rows_.value(); }
    bool next() override { return rows_.next(); }

private:
    keyed_link_rows<fil_address_cache_size> rows_;
};

const std::string tbl_fil_address::name_ = tbl_fil_address::table_name();

std::string tbl_fil_address::table_name()
{
    static const std::string name = "fil_address";
    return name;
}

tbl_fil_address::tbl_fil_address(const named_block_list& blocks, database&)
    : fil_(open_field<srv_ifld_data_file_gen>(blocks, "fil")), address_(open_field<srv_fld_data_file_gen>(blocks, "address"))
{
}

tbl_fil_address::~tbl_fil_address() = default;

std::unique_ptr<tbl_fil_address::i_query> tbl_fil_address::get_query() const
{
    return std::make_unique<query>(fil_, address_);
}

} // namespace VortData
