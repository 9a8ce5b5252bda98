#include "data/tables/directory/tbl_org.h"

#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/columns/field_block.h"
#include "data/tables/directory/district_filial_sets.h"
#include "data/tables/directory/tbl_org_columns.h"

namespace VortData {

const std::string tbl_org::name_ = tbl_org::table_name();

std::string tbl_org::table_name()
{
    static const std::string name = "org";
    return name;
}

class tbl_org::query_cardscan : public tbl_org::i_query_cardscan
{
public:
    explicit query_cardscan(const tbl_org& table)
        : id_(table.id_column_), name_(table.name_column_), ad_level_(table.optional_.ad_level),
          ad_comment_(table.optional_.ad_comment), ad_file_(table.optional_.ad_file),
          ad_comment_warning_(table.optional_.ad_comment_warning), ad_microcomment_(table.optional_.ad_microcomment),
          ad_microcomment_warning_(table.optional_.ad_microcomment_warning),
          ad_banner_warning_(table.optional_.ad_banner_warning), ad_comment_html_(table.optional_.ad_comment_html),
          ad_discount_file_(table.optional_.ad_discount_file), real_fil_count_(table.optional_.real_fil_count),
          has_discounts_(table.optional_.has_discounts), is_service_(table.optional_.is_service),
          main_plusone_fil_(table.optional_.main_plusone_fil)
    {
    }

    bool select(std::uint32_t row) override
    {
        row_ = 0;
        if (row == 0 || !id_.seek(row) || !name_.seek(row))
            return false;
        for (auto* column : {&ad_level_, &ad_file_, &ad_comment_warning_, &ad_microcomment_warning_,
                             &ad_banner_warning_, &ad_discount_file_})
            if (column->available() && !column->seek(row))
                return false;
        for (auto* column : {&ad_comment_, &ad_microcomment_, &ad_comment_html_})
            if (column->available() && !column->seek(row))
                return false;
        for (auto* column : {&real_fil_count_, &main_plusone_fil_})
            if (column->available() && !column->seek(row))
                return false;
        for (auto* column : {&has_discounts_, &is_service_})
            if (column->available() && !column->seek(row))
                return false;
        row_ = row;
        return true;
    }

    std::uint32_t get_id() override { return id_.at(row_); }
    std::uint32_t get_ad_level() override { return ad_level_.at(row_); }
    std::uint32_t get_ad_file() override { return ad_file_.at(row_); }
    const wchar_t* get_name() override { return name_.at(row_); }
    const wchar_t* get_ad_comment() override { return ad_comment_.at(row_); }
    std::uint32_t get_ad_comment_warning() override { return ad_comment_warning_.at(row_); }
    const wchar_t* get_ad_microcomment() override { return ad_microcomment_.at(row_); }
    std::uint32_t get_ad_microcomment_warning() override { return ad_microcomment_warning_.at(row_); }
    std::uint32_t get_ad_banner_warning() override { return ad_banner_warning_.at(row_); }
    const wchar_t* get_ad_comment_html() override { return ad_comment_html_.at(row_); }
    bool has_ad_discount_file() override { return ad_discount_file_.at(row_) != 0; }
    std::uint32_t get_real_fil_count() override { return real_fil_count_.at(row_); }
    bool has_discounts() override { return has_discounts_.at(row_); }
    bool is_service() override { return is_service_.at(row_); }
    std::uint32_t get_main_plusone_fil() override { return main_plusone_fil_.at(row_); }

private:
    std::uint32_t row_ = 0;
    org_columns::id id_;
    org_columns::name name_;
    org_columns::number ad_level_;
    org_columns::text ad_comment_;
    org_columns::number ad_file_, ad_comment_warning_;
    org_columns::text ad_microcomment_;
    org_columns::number ad_microcomment_warning_, ad_banner_warning_;
    org_columns::text ad_comment_html_;
    org_columns::number ad_discount_file_;
    org_columns::count real_fil_count_;
    org_columns::flag has_discounts_, is_service_;
    org_columns::count main_plusone_fil_;
};

class tbl_org::query_info : public tbl_org::i_query_info
{
public:
    explicit query_info(const tbl_org& table) : name_(table.name_column_) {}
    std::wstring get_name(std::uint32_t row) override { return name_.text(row); }

private:
    org_columns::name name_;
};

class tbl_org::query_popularity : public tbl_org::i_query_popularity
{
public:
    explicit query_popularity(const srv_fld_data_file_gen& column) : popularity_(column) {}
    std::uint32_t get_popularity(std::uint32_t row) override { return popularity_.at(row); }

private:
    org_columns::number popularity_;
};

class tbl_org::query_popularity_dummy : public tbl_org::i_query_popularity
{
public:
    std::uint32_t get_popularity(std::uint32_t) override { return 0; }
};

class tbl_org::query_real_fil_count : public tbl_org::i_query_real_fil_count
{
public:
    explicit query_real_fil_count(const srv_fld_data_file_gen& column) : count_(column) {}
    std::uint32_t get_real_fil_count(std::uint32_t row) override { return count_.at(row); }

private:
    org_columns::count count_;
};

class tbl_org::org_listpos : public tbl_org::i_org_listpos
{
public:
    explicit org_listpos(const std::unique_ptr<srv_fld_data_file_gen>& column) : listpos_(column) {}
    std::uint32_t get_listpos(std::uint32_t row) override { return listpos_.at(row); }

private:
    org_columns::number listpos_;
};

namespace {

// The discount columns open only as a pair.
void open_discount_pair(const named_block_list& blocks, tbl_org::columns& columns)
{
    if (blocks.find("ad_discount_article") == nullptr || blocks.find("ad_discount_file") == nullptr)
        return;
    columns.ad_discount_file = open_optional_field<srv_fld_data_file_gen>(blocks, "ad_discount_file");
    columns.ad_discount_article = open_optional_field<srv_fld_data_file_gen>(blocks, "ad_discount_article");
}

} // namespace

tbl_org::tbl_org(const named_block_list& blocks, database& db)
    : table_with_uid(blocks, db), database_(&db), name_column_(open_field<srv_fld_data_file_gen>(blocks, "name")),
      id_column_(open_field<srv_fld_data_file_gen>(blocks, "id")),
      district_sets_(std::make_unique<district_filial_sets>(db))
{
    auto open = [&](const char* name) { return open_optional_field<srv_fld_data_file_gen>(blocks, name); };
    optional_.ad_comment = open("ad_comment");
    optional_.ad_article = open("ad_article");
    optional_.ad_banner = open("ad_banner");
    optional_.ad_file = open("ad_file");
    optional_.adv = open("adv");
    optional_.ad_level = open("ad_level");
    optional_.ad_listpos = open("ad_listpos");
    open_discount_pair(blocks, optional_);
    optional_.real_fil_count = open("real_fil_count");
    optional_.ad_microcomment = open("ad_microcomment");
    optional_.ad_microcomment_warning = open("ad_microcomment_warning");
    optional_.ad_comment_warning = open("ad_comment_warning");
    optional_.has_discounts = open("has_discounts");
    optional_.ad_banner_warning = open("ad_banner_warning");
    optional_.ad_comment_html = open("ad_comment_html");
    optional_.popularity = open("popularity");
    optional_.is_service = open("is_service");
    optional_.main_plusone_fil = open("main_plusone_fil");
}

tbl_org::~tbl_org() = default;

std::unique_ptr<tbl_org::i_query_cardscan> tbl_org::get_cardscan_query() const
{
    return std::make_unique<query_cardscan>(*this);
}

std::unique_ptr<tbl_org::i_query_info> tbl_org::get_info_query() const
{
    return std::make_unique<query_info>(*this);
}

std::unique_ptr<tbl_org::i_query_popularity> tbl_org::get_popularity_query() const
{
    if (!optional_.popularity)
        return std::make_unique<query_popularity_dummy>();
    return std::make_unique<query_popularity>(*optional_.popularity);
}

std::unique_ptr<tbl_org::i_org_listpos> tbl_org::get_listpos_query() const
{
    return std::make_unique<org_listpos>(optional_.ad_listpos);
}

std::unique_ptr<tbl_org::i_query_real_fil_count> tbl_org::get_real_fil_count_query() const
{
    if (!optional_.real_fil_count)
        return nullptr;
    return std::make_unique<query_real_fil_count>(*optional_.real_fil_count);
}

std::uint32_t tbl_org::row_count() const
{
    return field_value_count(id_column_);
}

std::wstring tbl_org::name_of(std::uint32_t row) const
{
    return query_info(*this).get_name(row);
}

std::uint32_t tbl_org::get_real_fil_count(std::uint32_t row) const
{
    return read_column_value<unsigned int, column_storage::separate, 0x4000>(optional_.real_fil_count.get(), row, 0u);
}

std::unique_ptr<tbl_org::article> tbl_org::get_discount_article(std::uint32_t row) const
{
    auto result = std::make_unique<article>();
    if (!optional_.ad_discount_file || !optional_.ad_discount_article)
        return result;
    org_columns::number file(optional_.ad_discount_file);
    if (!file.seek(row))
        return result;
    result->file = file.at(row);
    result->article = org_columns::text(optional_.ad_discount_article).text(row);
    return result;
}

std::unique_ptr<tbl_org::article> tbl_org::get_ad_article(std::uint32_t row) const
{
    if (!optional_.ad_file || !optional_.ad_article)
        return nullptr;
    org_columns::number file(optional_.ad_file);
    org_columns::text text(optional_.ad_article);
    if (row == 0 || !file.seek(row) || !text.seek(row))
        return nullptr;
    const std::uint32_t number = file.at(row);
    const wchar_t* words = text.at(row);
    if (number == 0 || words == nullptr || *words == L'\0')
        return nullptr;
    auto result = std::make_unique<article>();
    result->file = number;
    result->article = words;
    return result;
}

} // namespace VortData
