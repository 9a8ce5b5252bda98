#include "data/tables/directory/tbl_org_list_filters.h"

#include "data/langservice/LangServiceOp.h"
#include "data/query/srv_filter_idxval.h"
#include "data/container/database.h"
#include "data/tables/directory/itf_rub.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"

#include <algorithm>

namespace VortData {
namespace org_list {

candidate_filter::candidate_filter(boost::shared_ptr<const std::vector<std::uint32_t>> rows) : rows_(std::move(rows)) {}

bool candidate_filter::seek(std::uint32_t row)
{
    const std::vector<std::uint32_t>& rows = *rows_;
    next_ = std::size_t(std::lower_bound(rows.begin() + std::ptrdiff_t(next_), rows.end(), row) - rows.begin());
    if (next_ == rows.size())
        return false;
    row_ = row;
    return true;
}

int candidate_filter::distance() const
{
    return next_ < rows_->size() ? row_distance((*rows_)[next_], row_) : -1;
}

bool row_set_filter::seek(std::uint32_t row)
{
    next_ = rows_->next_from(row);
    if (next_ == 0)
        return false;
    row_ = row;
    return true;
}

int row_set_filter::distance() const
{
    return next_ != 0 ? row_distance(next_, row_) : -1;
}

bool external_filter::seek(std::uint32_t row)
{
    distance_ = filter_->distance_to_accepted(row);
    if (distance_ < 0)
        return false;
    row_ = row;
    return true;
}

text_filter::text_filter(std::unique_ptr<grouped_reader> first, std::unique_ptr<separate_reader> second,
                         const std::wstring& text, boost::shared_ptr<LangService::LangServiceOp> language)
    : grouped_(std::move(first)), separate_(std::move(second)), text_(text), language_(std::move(language))
{
}

text_filter::text_filter(std::unique_ptr<separate_reader> only, const std::wstring& text,
                         boost::shared_ptr<LangService::LangServiceOp> language)
    : separate_(std::move(only)), text_(text), language_(std::move(language))
{
}

bool text_filter::seek(std::uint32_t row)
{
    if (row < range_first_ || row >= range_end_)
        verdict_ = 0;
    if ((grouped_ && !grouped_->seek(row)) || (separate_ && !separate_->seek(row)))
        return false;
    row_ = row;
    return true;
}

bool text_filter::holds(const wchar_t* value) const
{
    return value != nullptr && language_->Find(value, text_) != LangService::LangServiceOp::NotFound;
}

int text_filter::distance()
{
    if (verdict_ == 1)
        return 0;
    if (verdict_ == 2)
        return row_distance(range_end_, row_);
    range_first_ = row_;
    const wchar_t* value = nullptr;
    if (grouped_) {
        value = grouped_->value();
        // With a fallback column every row is judged alone.
        range_end_ = row_ + (separate_ ? 1 : std::max<std::uint32_t>(grouped_->run_length(), 1));
        if (separate_ && (value == nullptr || *value == L'\0'))
            value = separate_->value();
    } else {
        value = separate_->value();
        range_end_ = row_ + 1;
    }
    verdict_ = holds(value) ? 1 : 2;
    return verdict_ == 1 ? 0 : row_distance(range_end_, row_);
}

struct filter_fil_by_rub_ext::queries
{
    std::unique_ptr<tbl_fil::i_query_org> fil_org;
    std::unique_ptr<itf_rub::i_query_rub> org_rub;
    std::unique_ptr<itf_rub::i_query_rub> fil_rub;
};

filter_fil_by_rub_ext::filter_fil_by_rub_ext(database& db, std::uint32_t rubric)
    : rubric_(rubric), queries_(std::make_unique<queries>())
{
    if (const tbl_fil* fil = db.get_table<tbl_fil>())
        queries_->fil_org = fil->get_org_query();
    if (const tbl_org_rub* org_rub = db.get_table<tbl_org_rub>())
        queries_->org_rub = org_rub->get_query();
    if (const tbl_fil_rub* fil_rub = db.get_table<tbl_fil_rub>())
        queries_->fil_rub = fil_rub->get_query();
}

filter_fil_by_rub_ext::~filter_fil_by_rub_ext() = default;

int filter_fil_by_rub_ext::distance_to_accepted(unsigned int row)
{
    const std::uint32_t org = queries_->fil_org ? queries_->fil_org->org_of(row) : 0;
    if (org != org_) {
        org_ = org;
        org_has_rubric_ = itf_rub::has_rubric(queries_->org_rub.get(), org, rubric_);
    }
    if (org_has_rubric_)
        return 0;
    return itf_rub::has_rubric(queries_->fil_rub.get(), row, rubric_) ? 0 : 1;
}

} // namespace org_list
} // namespace VortData
