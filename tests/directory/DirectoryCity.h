#pragma once

// The small demo city with the cells and rows a directory test needs set by hand, opened as the
// city of a fake data-file component.

#include "tests/core/datafiles/FakeCity.h"

#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

// The tables of the small demo city before its indexes are derived: edits change rows of any
// table, and Build derives the indexes (primary keys included) from the edited rows.
class DirectoryCity
{
public:
    using Row = std::map<std::string, datafile_builder::cell>;

    DirectoryCity() : plan_(demo_city::make_plan(1, demo_city::city_size::small))
    {
        for (demo_city::table_group group : demo_city::table_groups())
            if (group != &demo_city::add_index_tables)
                group(plan_, tables_);
    }

    const demo_city::city_plan& Plan() const { return plan_; }

    // Sets the named cells of one row (from 1) of a table.
    DirectoryCity& Set(const std::string& name, std::uint32_t row, const Row& cells)
    {
        Rebuild(name, [&](std::uint32_t at, std::vector<datafile_builder::cell>& values, const auto& columns) {
            if (at == row)
                Apply(cells, values, columns);
        });
        return *this;
    }

    // Replaces every row of a table by `rows`, keeping its columns; cells not named keep the
    // column's default.
    DirectoryCity& Replace(const std::string& name, const std::vector<Row>& rows)
    {
        const datafile_builder::table& old = Table(name);
        datafile_builder::table fresh;
        for (const auto& spec : old.columns())
            fresh.column(spec);
        for (const Row& row : rows) {
            std::vector<datafile_builder::cell> values;
            for (const auto& spec : old.columns())
                values.push_back(spec.default_value);
            Apply(row, values, old.columns());
            fresh.row(values);
        }
        tables_.add(name, fresh);
        return *this;
    }

    // Every value of one column, in row order.
    std::vector<datafile_builder::cell> Column(const std::string& name, const std::string& column) const
    {
        const datafile_builder::table& table = Table(name);
        return table.values(IndexOf(table.columns(), column));
    }

    // Replaces a derived index by these groups (key, values in stored order) once the indexes
    // are derived.
    DirectoryCity& Index(const std::string& name, const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& groups)
    {
        datafile_builder::index_spec spec = demo_city::demo_index();
        for (const auto& group : groups)
            spec.groups.emplace_back(group.first, group.second);
        indexes_[name] = spec;
        return *this;
    }

    datafile_builder::data_file Build()
    {
        demo_city::add_index_tables(plan_, tables_);
        for (const auto& index : indexes_)
            tables_.add(index.first, index.second);
        datafile_builder::data_file file;
        file.meta.name = L"Directory town";
        file.meta.nen = "Directory";
        file.meta.fbn = L"DirectoryTown-1.0";
        file.meta.arch = 5;
        file.meta.bd = file.meta.mpd = 41600;
        file.meta.lang = L"en";
        file.main.add("data", tables_.build());
        return file;
    }

    boost::shared_ptr<VortData::vort_data_file> Open() { return OpenCityBytes(Build().build()); }

private:
    const datafile_builder::table& Table(const std::string& name) const
    {
        const datafile_builder::table* table = tables_.find(name);
        if (table == nullptr)
            throw std::invalid_argument("no table " + name);
        return *table;
    }

    static std::size_t IndexOf(const std::vector<datafile_builder::column_spec>& columns, const std::string& name)
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name)
                return i;
        throw std::invalid_argument("no column " + name);
    }

    static void Apply(const Row& cells, std::vector<datafile_builder::cell>& values,
                      const std::vector<datafile_builder::column_spec>& columns)
    {
        for (const auto& cell : cells)
            values.at(IndexOf(columns, cell.first)) = cell.second;
    }

    template <class Edit>
    void Rebuild(const std::string& name, Edit edit)
    {
        const datafile_builder::table& old = Table(name);
        std::vector<std::vector<datafile_builder::cell>> columns;
        for (std::size_t c = 0; c < old.columns().size(); ++c)
            columns.push_back(old.values(c));
        datafile_builder::table fresh;
        for (const auto& spec : old.columns())
            fresh.column(spec);
        for (std::size_t r = 0; r < old.row_count(); ++r) {
            std::vector<datafile_builder::cell> values;
            for (const auto& column : columns)
                values.push_back(column[r]);
            edit(static_cast<std::uint32_t>(r + 1), values, old.columns());
            fresh.row(values);
        }
        tables_.add(name, fresh);
    }

    demo_city::city_plan plan_;
    demo_city::city_tables tables_;
    std::map<std::string, datafile_builder::index_spec> indexes_;
};

} // namespace TestSupport
