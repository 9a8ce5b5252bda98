#include "data/tables/roads/tbl_interchange_crossroad.h"
#include "data/tables/roads/tbl_interchange_ringroad.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

#include <optional>

namespace VortData {

namespace {

using uint_scan = qit_table_scan::data_field_base<unsigned int>;

} // namespace

namespace tbl_interchange_detail {

// The edge rows of an interchange table: the lazily opened "interchange" reader and one scan
// over the value columns (an absent optional column has no scan and reads 0).
class interchange_rows
{
public:
    explicit interchange_rows(const srv_ifld_data_file_gen& interchange) : interchange_(&interchange) {}

    uint_scan* add(const srv_fld_data_file_gen* column, bool grouped = false)
    {
        if (grouped)
            return add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, column);
        return add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, column);
    }

    row_range rows_by_interchange(std::uint32_t interchange)
    {
        if (!reader_)
            reader_.emplace(interchange_->get_data_file(), 0x4000);
        return rows_of_value(&*reader_, interchange);
    }
    bool select_row(std::uint32_t row) { return scan_.set_row(row); }
    bool next() { return scan_.advance(1); }
    static std::uint32_t type(uint_scan* scan)
    {
        const std::uint32_t value = scan->value();
        return value < 2 ? value : bad_interchange_type;
    }

private:
    const srv_ifld_data_file_gen* interchange_;
    std::optional<srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file>> reader_;
    qit_table_scan scan_;
};

} // namespace tbl_interchange_detail

namespace {

using tbl_interchange_detail::interchange_rows;

} // namespace

const std::string tbl_interchange_crossroad::name_ = tbl_interchange_crossroad::table_name();
const std::string tbl_interchange_ringroad::name_ = tbl_interchange_ringroad::table_name();

std::string tbl_interchange_crossroad::table_name()
{
    static const std::string name("interchange_crossroad");
    return name;
}

std::string tbl_interchange_ringroad::table_name()
{
    static const std::string name("interchange_ringroad");
    return name;
}

namespace tbl_interchange_detail {

// The query of either interchange table over interface I; an absent column has no scan.
template <class I>
class interchange_query : public I
{
public:
    interchange_query(const srv_ifld_data_file_gen& interchange, const srv_fld_data_file_gen& edge,
                      const srv_fld_data_file_gen& type, const srv_fld_data_file_gen& num,
                      const srv_fld_data_file_gen* exit, const srv_fld_data_file_gen* azimuth)
        : rows_(interchange), edge_(rows_.add(&edge)), type_(rows_.add(&type, true)), num_(rows_.add(&num)),
          exit_(rows_.add(exit)), azimuth_(rows_.add(azimuth))
    {
    }
    row_range rows_by_interchange(std::uint32_t interchange) override
    {
        return rows_.rows_by_interchange(interchange);
    }
    bool select_row(std::uint32_t row) override { return rows_.select_row(row); }
    bool next() override { return rows_.next(); }
    std::uint32_t get_edge() override { return edge_->value(); }
    std::uint32_t get_type() override { return interchange_rows::type(type_); }
    std::uint32_t get_num() override { return num_->value(); }
    std::uint32_t get_azimuth() override { return scan_value(azimuth_, 0u); }

protected:
    interchange_rows rows_;
    uint_scan *edge_, *type_, *num_, *exit_, *azimuth_;
};

} // namespace tbl_interchange_detail

namespace {

using tbl_interchange_detail::interchange_query;

} // namespace

class tbl_interchange_crossroad::query_info : public interchange_query<tbl_interchange_crossroad::i_query_info>
{
public:
    explicit query_info(const tbl_interchange_crossroad& t)
        : interchange_query(t.interchange_, t.edge_, t.type_, t.num_, nullptr, &t.azimuth_)
    {
    }
};

class tbl_interchange_ringroad::query_info : public interchange_query<tbl_interchange_ringroad::i_query_info>
{
public:
    explicit query_info(const tbl_interchange_ringroad& t)
        : interchange_query(t.interchange_, t.edge_, t.type_, t.num_, &t.exit_, t.azimuth_.get())
    {
    }
    std::uint32_t get_exit() override { return exit_->value(); }
};

tbl_interchange_crossroad::tbl_interchange_crossroad(const named_block_list& blocks, database&)
    : interchange_(open_field<srv_ifld_data_file_gen>(blocks, "interchange")),
      edge_(open_field<srv_fld_data_file_gen>(blocks, "edge")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      num_(open_field<srv_fld_data_file_gen>(blocks, "num")),
      azimuth_(open_field<srv_fld_data_file_gen>(blocks, "azimuth"))
{
}

std::unique_ptr<tbl_interchange_crossroad::i_query_info> tbl_interchange_crossroad::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

tbl_interchange_ringroad::tbl_interchange_ringroad(const named_block_list& blocks, database&)
    : interchange_(open_field<srv_ifld_data_file_gen>(blocks, "interchange")),
      edge_(open_field<srv_fld_data_file_gen>(blocks, "edge")),
      type_(open_field<srv_fld_data_file_gen>(blocks, "type")),
      num_(open_field<srv_fld_data_file_gen>(blocks, "num")),
      exit_(open_field<srv_fld_data_file_gen>(blocks, "exit")),
      azimuth_(open_optional_field<srv_fld_data_file_gen>(blocks, "azimuth"))
{
}

std::unique_ptr<tbl_interchange_ringroad::i_query_info> tbl_interchange_ringroad::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

} // namespace VortData
