#include "data/tables/base/table_with_uid.h"

#include "data/query/qit_table_scan.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/columns/field_block.h"
#include "data/query/srv_idx_impl.h"
#include "data/container/table_base.h"

namespace VortData {

namespace {

constexpr std::uint32_t uid_cache_size = 16384;

using field_file = srv_fld_data_file_gen::data_file;

} // namespace

class table_with_uid::query_uid : public table_with_uid::i_query_uid
{
public:
    query_uid(const srv_fld_data_file_gen* gtk_field, const srv_fld_data_file_gen* pk_field)
    {
        if (gtk_field != nullptr)
            gtk_ = scan_.add_field_scan(
                srv_field_grouped_val_file<unsigned int, field_file>(gtk_field->get_data_file(), uid_cache_size));
        if (pk_field != nullptr)
            pk_ = scan_.add_field_scan(
                srv_field_separate_val_file<unsigned int, field_file>(pk_field->get_data_file(), uid_cache_size));
    }

    std::uint32_t gtk(std::uint32_t row) override { return value_of(gtk_, row); }
    std::uint32_t pk(std::uint32_t row) override { return value_of(pk_, row); }

    object_uid uid(std::uint32_t row) override
    {
        if (gtk_ == nullptr || pk_ == nullptr || !scan_.set_row(row))
            return {};
        return {gtk_->value(), pk_->value()};
    }

    bool has_uid(std::uint32_t row) override { return pk_ != nullptr && scan_.set_row(row); }

private:
    std::uint32_t value_of(qit_table_scan::data_field_base<unsigned int>* column, std::uint32_t row)
    {
        return column != nullptr && scan_.set_row(row) ? column->value() : 0;
    }

    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* gtk_ = nullptr;   // owned by scan_
    qit_table_scan::data_field_base<unsigned int>* pk_ = nullptr;    // owned by scan_
};

class table_with_uid::query_uid_to_record_ref : public table_with_uid::i_query_uid_to_record_ref
{
public:
    query_uid_to_record_ref(database* db, const std::vector<uid_search_entry>& all,
                            const std::vector<uid_search_entry>& main)
        : database_(db), all_(all), main_(main)
    {
    }

    record_ref query_all(const object_uid& uid) override { return search(all_, uid); }
    record_ref query_main(const object_uid& uid) override { return search(main_, uid); }

    std::uint32_t query_in_table(table_with_uid* table, srv_idx_impl* index, const object_uid& uid) override
    {
        const std::unique_ptr<std::vector<unsigned int>> rows = index->lookup_all(uid.pk);
        if (!rows || rows->empty())
            return 0;
        std::unique_ptr<i_query_uid>& query = queries_[table];
        if (!query)
            query = table->get_uid_query();
        for (const unsigned int row : *rows)
            if (row != 0 && query->gtk(row) == uid.gtk)
                return row;
        return 0;
    }

private:
    record_ref search(const std::vector<uid_search_entry>& list, const object_uid& uid)
    {
        for (const uid_search_entry& entry : list) {
            srv_idx_impl* index = entry.index(database_);
            if (index == nullptr)
                continue;
            table_base* table = entry.table(database_);
            table_with_uid* with_uid = dynamic_cast<table_with_uid*>(table);
            if (with_uid == nullptr)
                continue;
            if (const std::uint32_t row = query_in_table(with_uid, index, uid))
                return {row, table};
        }
        return {};
    }

    database* database_;
    const std::vector<uid_search_entry>& all_;
    const std::vector<uid_search_entry>& main_;
    std::map<const table_with_uid*, std::unique_ptr<i_query_uid>> queries_;
};

table_with_uid::table_with_uid(const named_block_list& blocks, database& db)
    : uid_gtk_(open_optional_field<srv_fld_data_file_gen>(blocks, "uid_gtk")),
      uid_pk_(open_optional_field<srv_fld_data_file_gen>(blocks, "uid_pk")), database_(&db)
{
}

table_with_uid::~table_with_uid()
{
    uid_pk_.reset();
    uid_gtk_.reset();
}

std::unique_ptr<table_with_uid::i_query_uid> table_with_uid::get_uid_query() const
{
    return std::make_unique<query_uid>(uid_gtk_.get(), uid_pk_.get());
}

std::unique_ptr<table_with_uid::i_query_uid_to_record_ref> table_with_uid::get_uid_to_record_ref_query() const
{
    return make_uid_to_record_ref_query(database_);
}

std::unique_ptr<table_with_uid::i_query_uid_to_record_ref> table_with_uid::make_uid_to_record_ref_query(database* db)
{
    return make_uid_to_record_ref_query(db, uid_search_list_all(), uid_search_list_main());
}

std::unique_ptr<table_with_uid::i_query_uid_to_record_ref> table_with_uid::make_uid_to_record_ref_query(
    database* db, const std::vector<uid_search_entry>& all, const std::vector<uid_search_entry>& main)
{
    if (db == nullptr)
        return nullptr;
    return std::make_unique<query_uid_to_record_ref>(db, all, main);
}

} // namespace VortData
