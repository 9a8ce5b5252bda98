#pragma once

namespace VortData {

// The base of every table and index object that the database hands out: not copyable, holds
// nothing, deleted through this base.
class table_base
{
public:
    table_base() = default;
    table_base(const table_base&) = delete;
    table_base& operator=(const table_base&) = delete;
    virtual ~table_base() = default;
};

} // namespace VortData
