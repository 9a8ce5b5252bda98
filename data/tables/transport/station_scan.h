#pragma once

#include "data/query/qit_table_scan.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_alias_table_impl.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace VortData {

// A walk over every station row in order with its name and, where given, its "av_weight",
// "importance" and aliases: the common part of the station tables' scan queries. Starts
// unpositioned: first() comes before everything else. Absent columns read 0; without an alias
// query a station has no aliases. One thread at a time; must not outlive the table; column
// read errors pass through.
class station_scan
{
public:
    // `av_weight` and `importance` may be null; `aliases` may be empty.
    station_scan(const srv_fld_data_file_gen& names, const srv_fld_data_file_gen* av_weight,
                 const srv_fld_data_file_gen* importance, std::unique_ptr<srv_alias_table_impl::i_query> aliases);
    ~station_scan();

    // Row 1; false for an empty table.
    bool first();
    // The following row; false after the last.
    bool next();
    std::uint32_t row() const;
    const wchar_t* name();
    std::uint32_t av_weight();
    std::uint32_t importance();

    // The current station's first alias; false when it has none or there is no alias table.
    bool first_alias();
    // Only after first_alias() returned true.
    bool next_alias();
    std::uint32_t alias_row();
    const wchar_t* alias();

private:
    qit_table_scan scan_;
    qit_table_scan::data_field_base<unsigned int>* av_weight_ = nullptr;
    qit_table_scan::data_field_base<const wchar_t*>* name_ = nullptr;
    qit_table_scan::data_field_base<unsigned int>* importance_ = nullptr;
    std::unique_ptr<srv_alias_table_impl::i_query> aliases_;
};

// The operations that the scan queries of both station tables share, over a station_scan;
// I is the query interface, whose own names for the first row and the alias text the derived
// query adds.
template <class I>
class station_scan_query : public I
{
public:
    template <class... Args>
    explicit station_scan_query(Args&&... args) : scan_(std::forward<Args>(args)...)
    {
    }

    bool next() override { return scan_.next(); }
    std::uint32_t row() override { return scan_.row(); }
    const wchar_t* name() override { return scan_.name(); }

protected:
    station_scan scan_;
};

// The scan over all stations with their "av_weight".
template <class I>
class station_weight_query : public station_scan_query<I>
{
public:
    explicit station_weight_query(const srv_fld_data_file_gen& names, const srv_fld_data_file_gen& av_weight)
        : station_scan_query<I>(names, &av_weight, nullptr, nullptr)
    {
    }

    std::uint32_t av_weight() override { return this->scan_.av_weight(); }
};

// The scan over all stations with their importance and aliases.
template <class I>
class station_fill_query : public station_scan_query<I>
{
public:
    station_fill_query(const srv_fld_data_file_gen& names, const srv_fld_data_file_gen* importance,
                       std::unique_ptr<srv_alias_table_impl::i_query> aliases)
        : station_scan_query<I>(names, nullptr, importance, std::move(aliases))
    {
    }

    std::uint32_t importance() override { return this->scan_.importance(); }
    bool first_alias() override { return this->scan_.first_alias(); }
    bool next_alias() override { return this->scan_.next_alias(); }
    std::uint32_t alias_row() override { return this->scan_.alias_row(); }
};

} // namespace VortData
