#include "data/tables/directory/tbl_rub3.h"

#include "data/langservice/LangServiceOp.h"
#include "data/columns/column_reader.h"
#include "data/container/database.h"
#include "data/columns/parent_run.h"
#include "data/tables/directory/tbl_rub1.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3_alias.h"
#include "data/tables/directory/tbl_rub3_keyword.h"

#include <boost/noncopyable.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace VortData {

namespace {

using name_column = column_reader<const wchar_t*, column_storage::separate, 0x10000>;

// Collects (row, name) pairs.
class rub3_hold_n_sort : private boost::noncopyable
{
public:
    explicit rub3_hold_n_sort(std::deque<std::pair<unsigned int, std::wstring>>& held) : held_(held) {}
    bool operator()(std::uint32_t row, const wchar_t* name)
    {
        held_.emplace_back(row, name != nullptr ? name : L"");
        return true;
    }

private:
    std::deque<std::pair<unsigned int, std::wstring>>& held_;
};

// Collects the matched alias or keyword texts of each rubric, in scan order.
class rub3_filter_by_index : private boost::noncopyable
{
public:
    explicit rub3_filter_by_index(std::map<unsigned int, std::vector<std::wstring>>& texts) : texts_(texts) {}
    bool operator()(unsigned int row, const wchar_t* text)
    {
        texts_[row].emplace_back(text != nullptr ? text : L"");
        return true;
    }
    std::vector<std::wstring>& texts_of(unsigned int row)
    {
        const auto found = texts_.find(row);
        if (found != texts_.end())
            return found->second;
        empty_.clear();   // a callback may have changed the list it was given
        return empty_;
    }

private:
    std::map<unsigned int, std::vector<std::wstring>>& texts_;
    std::vector<std::wstring> empty_;
};

// The valid parent chain of a rubric row: its row and name when the link is not 0 and the
// parent table holds the row.
struct parent_ref
{
    std::uint32_t row = 0;
    const wchar_t* name = nullptr;
};

parent_ref resolve(std::uint32_t link, name_column& names)
{
    parent_ref parent;
    if (link != 0 && names.seek(link)) {
        parent.row = link;
        parent.name = names.at(link);
    }
    return parent;
}

} // namespace

unsigned int tbl_rub3::scan_names_sorted(const name_callback& callback, const wchar_t* text) const
{
    std::deque<std::pair<unsigned int, std::wstring>> held;
    rub3_hold_n_sort collect(held);
    scan_by_name(std::ref(collect), text);
    const LangService::LangServiceOp& language = *this->language();
    std::sort(held.begin(), held.end(), [&](const auto& a, const auto& b) {
        return language.NaturalCompare(a.second, b.second) < 0;
    });
    unsigned int calls = 0;
    for (const auto& item : held) {
        ++calls;
        if (!callback(item.first, item.second.c_str()))
            break;
    }
    return calls;
}

unsigned int tbl_rub3::scan_rub2(const name_callback& callback, std::uint32_t rub2) const
{
    parent_run_reader runs(rub2_);
    const std::uint32_t first = runs.find(rub2);
    const std::uint32_t count = runs.found_count();
    name_column names(name_field());
    unsigned int calls = 0;
    for (std::uint32_t row = first; first != 0 && row - first < count; ++row) {
        ++calls;
        if (!callback(row, names.at(row)))
            break;
    }
    return calls;
}

unsigned int tbl_rub3::scan_rub1(const pair_callback& callback, std::uint32_t rub1) const
{
    const tbl_rub2* level2 = database_->get_table<tbl_rub2>();
    if (level2 == nullptr)
        return 0;
    parent_run_reader level2_runs(level2->rub1_field());
    parent_run_reader level3_runs(rub2_);
    name_column level2_names(level2->name_field());
    name_column level3_names(name_field());
    const std::uint32_t first2 = level2_runs.find(rub1);
    const std::uint32_t count2 = level2_runs.found_count();
    unsigned int calls = 0;
    for (std::uint32_t row2 = first2; first2 != 0 && row2 - first2 < count2; ++row2) {
        const std::uint32_t first3 = level3_runs.find(row2);
        const std::uint32_t count3 = level3_runs.found_count();
        for (std::uint32_t row3 = first3; first3 != 0 && row3 - first3 < count3; ++row3) {
            ++calls;
            if (!callback(row2, level2_names.at(row2), row3, level3_names.at(row3)))
                return calls;
        }
    }
    return calls;
}

unsigned int tbl_rub3::scan_tree(const tree_callback& callback, const wchar_t* text, bool use_aliases) const
{
    const tbl_rub1* level1 = database_->get_table<tbl_rub1>();
    const tbl_rub2* level2 = database_->get_table<tbl_rub2>();
    if (level1 == nullptr || level2 == nullptr)
        return 0;

    std::map<unsigned int, std::vector<std::wstring>> matched;
    rub3_filter_by_index texts(matched);
    if (use_aliases) {
        if (const tbl_rub3_alias* aliases = database_->get_table<tbl_rub3_alias>())
            aliases->scan_aliases(std::ref(texts), text);
        else if (const tbl_rub3_keyword* keywords = database_->get_table<tbl_rub3_keyword>())
            keywords->scan_keywords(std::ref(texts), text);
    }

    const bool filtered = text != nullptr && *text != L'\0';
    const std::wstring search = filtered ? text : L"";
    const LangService::LangServiceOp& language = *this->language();
    auto matches = [&](const wchar_t* name) {
        return name != nullptr && language.Find(name, search) != LangService::LangServiceOp::NotFound;
    };

    name_column names1(level1->name_field()), names2(level2->name_field()), names3(name_field());
    parent_run_reader links2(level2->rub1_field()), links3(rub2_);
    std::uint32_t tested_rub2 = 0;
    bool rub2_matches = false;
    unsigned int calls = 0;
    for (std::uint32_t row = 1; names3.seek(row); ++row) {
        const parent_ref rub2 = resolve(links3.parent_of(row), names2);
        if (rub2.row == 0)
            continue;
        const parent_ref rub1 = resolve(links2.parent_of(rub2.row), names1);
        if (rub1.row == 0)
            continue;
        std::vector<std::wstring>& list = texts.texts_of(row);
        const wchar_t* name = names3.at(row);
        int kind = match_all;
        if (filtered) {
            if (rub2.row != tested_rub2) {
                tested_rub2 = rub2.row;
                rub2_matches = matches(rub2.name);
            }
            if (matches(name))
                kind = match_name;
            else if (!list.empty())
                kind = match_alias;
            else if (rub2_matches)
                kind = match_rub2_name;
            else
                continue;
        }
        ++calls;
        // Parent names are read again: the readers keep one decoded text each.
        if (!callback(rub1.row, names1.at(rub1.row), rub2.row, names2.at(rub2.row), row, name, list, kind))
            break;
    }
    return calls;
}

} // namespace VortData
