#pragma once

#include "data/container/named_block_list.h"
#include "data/container/table_base.h"
#include "data/unicore/type_tag.h"

#include <QMutex>
#include <QMutexLocker>

#include <boost/shared_ptr.hpp>

#include <exception>
#include <map>
#include <set>
#include <string>
#include <type_traits>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

// The table database of one "data" block: its directory of tables and indexes and the data
// file's text operations. Construction reads the directory and throws the read errors of the
// file layer; nothing is built then. The directory is immutable and may be searched from any
// thread.
class database
{
public:
    database(const unicore::data_view& view, const boost::shared_ptr<LangService::LangServiceOp>& language);
    ~database();
    database(const database&) = delete;
    database& operator=(const database&) = delete;

    const named_block_list& directory() const { return directory_; }
    boost::shared_ptr<LangService::LangServiceOp> language_operations() const { return language_; }

    // The one object of table or index class X, opened on the first call from X's block (X's
    // static name_) and kept until the database is destroyed; every thread gets the same
    // pointer, owned by the database. Null when the block is absent, X's prerequisite tables
    // are missing, or opening it throws a std::exception (nothing is logged; the next call tries again).
    // Other exceptions pass through and store nothing. Holds the database mutex throughout, so
    // constructors of X must not call get_table.
    template <class X>
    X* get_table();

    // Block X::name_ is in the directory and X's own prerequisites hold. Reads only the directory.
    template <class X>
    bool has_table() const
    {
        return directory_.find(X::name_) != nullptr && prerequisites_of<X>(*this, 0);
    }
    // The directory holds a block "city" / "org"; nothing else is tested.
    bool has_tbl_city() const { return directory_.find("city") != nullptr; }
    bool has_tbl_org() const { return directory_.find("org") != nullptr; }
    // The directory holds blocks "fil" and "org".
    bool has_tbl_fil() const { return directory_.find("fil") != nullptr && has_tbl_org(); }
    // The directory holds a block "street" and has_tbl_city() is true.
    bool has_tbl_street() const { return directory_.find("street") != nullptr && has_tbl_city(); }
    // The directory holds blocks "rub2" and "rub1" (the second-level rubrics and their parents).
    bool has_tbl_rub2() const { return directory_.find("rub2") != nullptr && directory_.find("rub1") != nullptr; }

private:
    // check_prerequisites of X where X declares one (the primary-key indexes do not).
    template <class X>
    static auto prerequisites_of(const database& db, int) -> decltype(X::check_prerequisites(db))
    {
        return X::check_prerequisites(db);
    }
    template <class X>
    static bool prerequisites_of(const database&, long)
    {
        return true;
    }

    // Table classes also receive the database; index classes may take only their directory.
    template <class X>
    static typename std::enable_if<std::is_constructible<X, const named_block_list&, database&>::value, X*>::type
    construct(const named_block_list& blocks, database& db)
    {
        return new X(blocks, db);
    }
    template <class X>
    static typename std::enable_if<!std::is_constructible<X, const named_block_list&, database&>::value, X*>::type
    construct(const named_block_list& blocks, database&)
    {
        return new X(blocks);
    }

    table_base* find_table(const void* key) const;
    void store_table(const void* key, const boost::shared_ptr<table_base>& object);
    std::map<const void*, boost::shared_ptr<table_base>> tables_;   // guarded by mutex_
    std::set<const void*> absent_;   // guarded by mutex_; blocks missing or lacking prerequisites
    named_block_list directory_;
    QMutex mutex_;   // non-recursive; guards tables_ and absent_
    boost::shared_ptr<LangService::LangServiceOp> language_;
};

template <class X>
X* database::get_table()
{
    static_assert(std::is_base_of<table_base, X>::value, "get_table serves table and index classes");
    QMutexLocker lock(&mutex_);
    const void* key = &unicore::type_tag<X>::tag;
    if (table_base* found = find_table(key))
        return static_cast<X*>(found);
    if (absent_.count(key) != 0)
        return nullptr;
    const named_block* block = directory_.find(X::name_);
    if (block == nullptr || !prerequisites_of<X>(*this, 0)) {
        absent_.insert(key);   // the directory never changes: the answer stays
        return nullptr;
    }
    try {
        const named_block_list blocks(block->view);
        X* object = construct<X>(blocks, *this);
        store_table(key, boost::shared_ptr<table_base>(object));
        return object;
    } catch (const std::exception&) {
        // A malformed block or a damaged column: the table is simply not there.
        return nullptr;
    }
}

} // namespace VortData
