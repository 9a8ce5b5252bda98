#include "data/tables/directory/tbl_rub3.h"

#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/columns/parent_run.h"

namespace VortData {

namespace {

using number_column = column_reader<unsigned int, column_storage::separate, 0x4000>;
using grouped_number_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;

} // namespace

const std::string tbl_rub3::name_ = tbl_rub3::table_name();

std::string tbl_rub3::table_name()
{
    static const std::string name = "rub3";
    return name;
}

bool tbl_rub3::check_prerequisites(const database& db)
{
    return db.has_tbl_rub2();
}

class tbl_rub3::query_rub2 : public tbl_rub3::i_query_rub2
{
public:
    explicit query_rub2(const tbl_rub3& table) : parent_(table.rub2_) {}

    std::uint32_t rub2_of(std::uint32_t row) override { return parent_.parent_of(row); }
    std::uint32_t find_rub2(std::uint32_t rub2) override { return parent_.find(rub2); }
    std::uint32_t found_count() override { return parent_.found_count(); }

private:
    parent_run_reader parent_;
};

class tbl_rub3::query_priority : public tbl_rub3::i_query_priority
{
public:
    explicit query_priority(const tbl_rub3& table) : name_(table.name_field()), priority_(table.priority_) {}

    std::wstring name(std::uint32_t row) override { return name_.text(row); }
    std::uint32_t priority(std::uint32_t row) override { return priority_.at(row); }

private:
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name_;
    grouped_number_column priority_;
};

class tbl_rub3::query_popularity : public tbl_rub3::i_query_popularity
{
public:
    explicit query_popularity(const srv_fld_data_file_gen& column) : popularity_(column) {}
    std::uint32_t popularity(std::uint32_t row) override { return popularity_.at(row); }

private:
    number_column popularity_;
};

class tbl_rub3::query_popularity_dummy : public tbl_rub3::i_query_popularity
{
public:
    std::uint32_t popularity(std::uint32_t) override { return 0; }
};

class tbl_rub3::query_real_fil_count : public tbl_rub3::i_query_real_fil_count
{
public:
    explicit query_real_fil_count(const srv_fld_data_file_gen& column) : count_(column) {}
    std::uint32_t real_fil_count(std::uint32_t row) override { return count_.at(row); }

private:
    number_column count_;
};

class tbl_rub3::query_rub3_id : public tbl_rub3::i_query_rub3_id
{
public:
    explicit query_rub3_id(const srv_fld_data_file_gen& column) : id_(column) {}
    std::uint32_t rub3_id(std::uint32_t row) override { return id_.at(row); }

private:
    number_column id_;
};

class tbl_rub3::query_ads_distance_limit : public tbl_rub3::i_query_ads_distance_limit
{
public:
    explicit query_ads_distance_limit(const srv_fld_data_file_gen& column) : limit_(column) {}
    std::uint32_t ads_distance_limit(std::uint32_t row) override { return limit_.at(row); }

private:
    number_column limit_;
};

tbl_rub3::tbl_rub3(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db), database_(&db),
      rub2_(open_field<srv_ifld_data_file_gen>(blocks, "rub2")),
      id_(open_optional_field<srv_fld_data_file_gen>(blocks, "id")),
      real_fil_count_(open_optional_field<srv_fld_data_file_gen>(blocks, "real_fil_count")),
      logo_layer_(open_optional_field<srv_fld_data_file_gen>(blocks, "logo_layer")),
      priority_(open_optional_field<srv_fld_data_file_gen>(blocks, "priority")),
      popularity_(open_optional_field<srv_fld_data_file_gen>(blocks, "popularity")),
      ads_distance_limit_(open_optional_field<srv_fld_data_file_gen>(blocks, "ads_distance_limit"))
{
}

tbl_rub3::~tbl_rub3() = default;

std::unique_ptr<tbl_rub3::i_query_rub2> tbl_rub3::get_rub2_query() const
{
    return std::make_unique<query_rub2>(*this);
}

std::unique_ptr<tbl_rub3::i_query_priority> tbl_rub3::get_priority_query() const
{
    if (!priority_)
        return nullptr;
    return std::make_unique<query_priority>(*this);
}

std::unique_ptr<tbl_rub3::i_query_popularity> tbl_rub3::get_popularity_query() const
{
    if (!popularity_)
        return std::make_unique<query_popularity_dummy>();
    return std::make_unique<query_popularity>(*popularity_);
}

std::unique_ptr<tbl_rub3::i_query_real_fil_count> tbl_rub3::get_real_fil_count_query() const
{
    if (!real_fil_count_)
        return nullptr;
    return std::make_unique<query_real_fil_count>(*real_fil_count_);
}

std::unique_ptr<tbl_rub3::i_query_rub3_id> tbl_rub3::get_rub3_id_query() const
{
    if (!id_)
        return nullptr;
    return std::make_unique<query_rub3_id>(*id_);
}

std::unique_ptr<tbl_rub3::i_query_ads_distance_limit> tbl_rub3::get_ads_distance_limit_query() const
{
    if (!ads_distance_limit_)
        return nullptr;
    return std::make_unique<query_ads_distance_limit>(*ads_distance_limit_);
}

std::uint32_t tbl_rub3::real_fil_count(std::uint32_t row) const
{
    return read_column_value<unsigned int, column_storage::separate, 0x4000>(real_fil_count_.get(), row, 0u);
}

std::uint32_t tbl_rub3::rub3_id(std::uint32_t row) const
{
    return read_column_value<unsigned int, column_storage::separate, 0x4000>(id_.get(), row, 0u);
}

std::uint32_t tbl_rub3::logo_layer(std::uint32_t row) const
{
    return read_column_value<unsigned int, column_storage::separate, 0x4000>(logo_layer_.get(), row, 0u);
}

} // namespace VortData
