#pragma once

#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/query/row_set.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/directory/tbl_org.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

// The free filters of the organization list (seek, distance, sought_row; see
// qit_table_filter::free_filter). Rows are asked in ascending order. One thread each.
namespace org_list {

// The rows of a sorted, duplicate-free candidate set. Copies share the set.
class candidate_filter
{
public:
    explicit candidate_filter(boost::shared_ptr<const std::vector<std::uint32_t>> rows);
    bool seek(std::uint32_t row);
    int distance() const;
    std::uint32_t sought_row() const { return row_; }

private:
    boost::shared_ptr<const std::vector<std::uint32_t>> rows_;
    std::size_t next_ = 0;
    std::uint32_t row_ = 0;
};

// The rows of a shared row set.
class row_set_filter
{
public:
    explicit row_set_filter(std::shared_ptr<const row_set> rows) : rows_(std::move(rows)) {}
    bool seek(std::uint32_t row);
    int distance() const;
    std::uint32_t sought_row() const { return row_; }

private:
    std::shared_ptr<const row_set> rows_;
    std::uint32_t row_ = 0, next_ = 0;
};

// A caller's i_external_index_filter as a free filter.
class external_filter
{
public:
    explicit external_filter(boost::shared_ptr<tbl_org::i_external_index_filter> filter) : filter_(std::move(filter)) {}
    bool seek(std::uint32_t row);
    int distance() const { return distance_; }
    std::uint32_t sought_row() const { return row_; }

private:
    boost::shared_ptr<tbl_org::i_external_index_filter> filter_;
    std::uint32_t row_ = 0;
    int distance_ = -1;
};

// Rows of a text column (or, with a second column, of its text when the first is empty) that
// hold a search text. A run of equal texts in a grouped first column is judged once.
class text_filter
{
public:
    using grouped_reader = srv_field_grouped_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;
    using separate_reader = srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file>;

    text_filter(std::unique_ptr<grouped_reader> first, std::unique_ptr<separate_reader> second,
                const std::wstring& text, boost::shared_ptr<LangService::LangServiceOp> language);
    // Over one separately stored column.
    text_filter(std::unique_ptr<separate_reader> only, const std::wstring& text,
                boost::shared_ptr<LangService::LangServiceOp> language);
    text_filter(text_filter&&) = default;

    bool seek(std::uint32_t row);
    int distance();
    std::uint32_t sought_row() const { return row_; }

private:
    bool holds(const wchar_t* value) const;

    std::unique_ptr<grouped_reader> grouped_;
    std::unique_ptr<separate_reader> separate_;
    std::wstring text_;
    boost::shared_ptr<LangService::LangServiceOp> language_;
    std::uint32_t row_ = 0;
    int verdict_ = 0;   // 0 undecided, 1 accepted, 2 rejected, for rows [range_first_, range_end_)
    std::uint32_t range_first_ = 0, range_end_ = 0;
};

// Filials having the rubric through their organization ("org_rub") or themselves ("fil_rub").
// Caches the organization of the last filial asked.
class filter_fil_by_rub_ext : public tbl_org::i_external_index_filter
{
public:
    filter_fil_by_rub_ext(database& db, std::uint32_t rubric);
    ~filter_fil_by_rub_ext() override;
    int distance_to_accepted(unsigned int row) override;

private:
    struct queries;
    std::uint32_t rubric_;
    std::uint32_t org_ = 0;
    bool org_has_rubric_ = false;
    std::unique_ptr<queries> queries_;
};

} // namespace org_list

} // namespace VortData
