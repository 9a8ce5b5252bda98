#pragma once

#include "data/tables/base/srv_dictionary_impl.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace VortData {

// A dictionary whose rows are map objects: adds the required column "map_oid" (0: no map
// object). Same sharing and failure rules as srv_dictionary_impl; a missing "map_oid" throws
// "unavailable part requested: map_oid".
class srv_map_dictionary_impl : public srv_dictionary_impl
{
public:
    // Name and map object of a row; readers are made on first use and kept. An unreachable row
    // gives the empty name or 0.
    class i_query_map_oid
    {
    public:
        virtual ~i_query_map_oid() = default;
        virtual const std::wstring& name(std::uint32_t row) = 0;
        virtual std::uint32_t map_oid(std::uint32_t row) = 0;
    };
    class map_oid_query;

    using name_map_oid_callback = std::function<bool(std::uint32_t row, const wchar_t* name, std::uint32_t map_oid)>;

    static constexpr std::uint32_t map_oid_cache_size = 8192;

    srv_map_dictionary_impl(const named_block_list& blocks,
                            const boost::shared_ptr<LangService::LangServiceOp>& language);
    ~srv_map_dictionary_impl() override;

    std::unique_ptr<i_query_map_oid> get_map_oid_query() const;
    // 0 when the row cannot be reached.
    std::uint32_t map_oid_of(std::uint32_t row) const;
    // scan_by_name that also hands the row's map object to the callback.
    int scan_by_name_with_map_oid(const name_map_oid_callback& callback, const wchar_t* text) const;

    const srv_fld_data_file_gen& map_oid_field() const { return map_oid_; }

private:
    srv_fld_data_file_gen map_oid_;
};

} // namespace VortData
