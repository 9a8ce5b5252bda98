#include "data/tables/directory/tbl_fil_payment.h"

#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/keyed_rows.h"
#include "data/tables/directory/tbl_payment_type.h"

namespace VortData {

namespace {
constexpr std::uint32_t payment_cache_size = 0x4000;
}

class tbl_fil_payment::query_cardscan : public tbl_fil_payment::i_query_cardscan
{
public:
    query_cardscan(const srv_ifld_data_file_gen& fil, const srv_fld_data_file_gen& payment)
        : rows_(fil), payment_(add_column_scan<unsigned int, column_storage::separate, payment_cache_size>(rows_.scan(), payment))
    {
    }

    bool select(std::uint32_t fil) override { return rows_.select(fil); }
    std::uint32_t current_row() override { return rows_.current_row(); }
    std::uint32_t get_payment() override { return payment_->value(); }
    bool next() override { return rows_.next(); }

private:
    keyed_rows<column_storage::grouped, payment_cache_size> rows_;
    qit_table_scan::data_field_base<unsigned int>* payment_;   // owned by rows_
};

const std::string tbl_fil_payment::name_ = tbl_fil_payment::table_name();

std::string tbl_fil_payment::table_name()
{
    static const std::string name = "fil_payment";
    return name;
}

bool tbl_fil_payment::check_prerequisites(const database& db)
{
    return db.has_tbl_fil() && db.has_table<tbl_payment_type>();
}

tbl_fil_payment::tbl_fil_payment(const named_block_list& blocks, database&)
    : fil_(open_field<srv_ifld_data_file_gen>(blocks, "fil")), payment_(open_field<srv_fld_data_file_gen>(blocks, "payment"))
{
}

tbl_fil_payment::~tbl_fil_payment() = default;

std::unique_ptr<tbl_fil_payment::i_query_cardscan> tbl_fil_payment::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(fil_, payment_);
}

} // namespace VortData
