#include "data/tables/address/tbl_address_elem.h"

#include "data/query/qit_index_lookup.h"
#include "data/container/database.h"
#include "data/tables/index/idx_fil_to_addrelem.h"
#include "data/tables/index/idx_map_to_addrelem.h"
#include "data/tables/address/tbl_building_address.h"
#include "data/tables/directory/tbl_fil_address.h"

#include <boost/noncopyable.hpp>

#include <algorithm>
#include <utility>

namespace VortData {

// The address elements of one object through an index of the data file, ordered by priority
// (then id) when the table has priorities, else in stored order.
class tbl_address_elem::query_obj2addr_ix : public tbl_address_elem::i_query_obj2addr, private boost::noncopyable
{
public:
    query_obj2addr_ix(const srv_idx_impl& index, const tbl_address_elem& table)
        : lookup_(index), priority_(table.priority_field())
    {
        cursor_ = result_.end();
    }

    bool find(std::uint32_t key) override
    {
        result_.clear();
        cursor_ = result_.end();
        if (!lookup_.find(key))
            return false;
        do
            result_.emplace_back(priority_.at(lookup_.value()), lookup_.value());
        while (lookup_.next());
        if (priority_.available())
            std::sort(result_.begin(), result_.end());
        cursor_ = result_.begin();
        return true;
    }

    unsigned int count() override { return static_cast<unsigned int>(result_.size()); }
    unsigned int address_elem() override { return cursor_ != result_.end() ? cursor_->second : 0; }
    bool next() override { return cursor_ != result_.end() && ++cursor_ != result_.end(); }

private:
    qit_index_lookup lookup_;
    priority_column priority_;   // absent: every priority 0, stored order kept
    std::vector<std::pair<unsigned int, unsigned int>> result_;   // (priority, address element id)
    std::vector<std::pair<unsigned int, unsigned int>>::const_iterator cursor_;
};

namespace {

// The cursor operations of the link tables' queries.
struct link_ops
{
    static bool find(tbl_fil_address::i_query& q, std::uint32_t key) { return q.select(key); }
    static unsigned int count(tbl_fil_address::i_query& q) { return q.address_count(); }
    static unsigned int current(tbl_fil_address::i_query& q) { return q.get_address(); }
    static bool find(tbl_building_address::i_query& q, std::uint32_t key) { return q.find(key); }
    static unsigned int count(tbl_building_address::i_query& q) { return q.count(); }
    static unsigned int current(tbl_building_address::i_query& q) { return q.address_elem(); }
};

} // namespace

// The address elements of one object through a link table's query Q, in stored order.
template <class Q>
class tbl_address_elem::query_obj2addr_tbl : public tbl_address_elem::i_query_obj2addr, private boost::noncopyable
{
public:
    explicit query_obj2addr_tbl(std::unique_ptr<Q> query) : query_(std::move(query)) {}

    bool find(std::uint32_t key) override { return link_ops::find(*query_, key); }
    unsigned int count() override { return link_ops::count(*query_); }
    unsigned int address_elem() override { return link_ops::current(*query_); }
    bool next() override { return query_->next(); }

private:
    std::unique_ptr<Q> query_;
};

class tbl_address_elem::query_addresses : public tbl_address_elem::i_query_addresses, private boost::noncopyable
{
public:
    query_addresses(std::unique_ptr<i_query_obj2addr> elements, std::unique_ptr<i_query_address> address)
        : elements_(std::move(elements)), address_(std::move(address))
    {
    }

    const std::vector<address_entry>& addresses(std::uint32_t key) override
    {
        result_.clear();
        if (!elements_->find(key))
            return result_;
        result_.reserve(elements_->count());
        do {
            if (std::unique_ptr<address_entry> entry = address_->address(elements_->address_elem()))
                result_.push_back(std::move(*entry));
        } while (elements_->next());
        return result_;
    }

private:
    std::unique_ptr<i_query_obj2addr> elements_;
    std::unique_ptr<i_query_address> address_;
    std::vector<address_entry> result_;
};

class tbl_address_elem::query_map2addr : public tbl_address_elem::i_query_map2addr, private boost::noncopyable
{
public:
    explicit query_map2addr(std::unique_ptr<i_query_obj2addr> elements) : elements_(std::move(elements)) {}

    unsigned int address_elem(std::uint32_t map_oid) override
    {
        return elements_->find(map_oid) ? elements_->address_elem() : 0;
    }

private:
    std::unique_ptr<i_query_obj2addr> elements_;
};

namespace {

// The link table's query when the data file has table L, else an index query over I, else null.
template <class L, class I, class Ix, class Tbl>
std::unique_ptr<tbl_address_elem::i_query_obj2addr> obj2addr_query(const tbl_address_elem& table)
{
    database& db = table.owner();
    if (const L* link = db.get_table<L>())
        return std::make_unique<Tbl>(link->get_query());
    if (const I* index = db.get_table<I>())
        return std::make_unique<Ix>(*index, table);
    return nullptr;
}

} // namespace

std::unique_ptr<tbl_address_elem::i_query_obj2addr> tbl_address_elem::get_obj2addr_fil_query() const
{
    return obj2addr_query<tbl_fil_address, idx_fil_to_addrelem, query_obj2addr_ix,
                          query_obj2addr_tbl<tbl_fil_address::i_query>>(*this);
}

std::unique_ptr<tbl_address_elem::i_query_obj2addr> tbl_address_elem::get_obj2addr_map_query() const
{
    return obj2addr_query<tbl_building_address, idx_map_to_addrelem, query_obj2addr_ix,
                          query_obj2addr_tbl<tbl_building_address::i_query>>(*this);
}

namespace {

template <class Query>
std::unique_ptr<tbl_address_elem::i_query_addresses> addresses_query(
    std::unique_ptr<tbl_address_elem::i_query_obj2addr> elements, const tbl_address_elem& table)
{
    if (!elements)
        return nullptr;
    return std::make_unique<Query>(std::move(elements), table.get_address_query());
}

} // namespace

std::unique_ptr<tbl_address_elem::i_query_addresses> tbl_address_elem::get_addresses_fil_query() const
{
    return addresses_query<query_addresses>(get_obj2addr_fil_query(), *this);
}

std::unique_ptr<tbl_address_elem::i_query_addresses> tbl_address_elem::get_addresses_map_query() const
{
    return addresses_query<query_addresses>(get_obj2addr_map_query(), *this);
}

std::unique_ptr<tbl_address_elem::i_query_map2addr> tbl_address_elem::get_map2addr_query() const
{
    std::unique_ptr<i_query_obj2addr> elements = get_obj2addr_map_query();
    if (!elements)
        return nullptr;
    return std::make_unique<query_map2addr>(std::move(elements));
}

std::vector<tbl_address_elem::address_entry> tbl_address_elem::addresses_of_map_object(std::uint32_t map_oid) const
{
    std::unique_ptr<i_query_addresses> query = get_addresses_map_query();
    if (!query)
        return {};
    return query->addresses(map_oid);
}

} // namespace VortData
