#pragma once

#include <cstdint>
#include <string>

namespace VortData {
class table_base;
}

namespace UniFilter {
namespace Qzdat {

// One table that takes part in filtering: its index (the number entities carry), its block name
// and its table object, owned by the database. Rows run from 1 to GetRowCount(); 0 means none.
class TableInfo
{
public:
    TableInfo(int index, const std::string& name, VortData::table_base* table)
        : table_index(index), table_name(name), table(table)
    {
    }
    virtual ~TableInfo() = default;
    virtual unsigned int GetRowCount() const = 0;

    const int table_index;
    const std::string table_name;
    VortData::table_base* const table;
};

// The table information of table class T.
template <typename T>
class TableInfoImpl : public TableInfo
{
public:
    TableInfoImpl(int index, T* object) : TableInfo(index, T::name_, object), object(object) {}
    unsigned int GetRowCount() const override { return object != nullptr ? object->row_count() : 0; }

private:
    T* const object;
};

} // namespace Qzdat
} // namespace UniFilter
