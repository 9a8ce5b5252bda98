#pragma once

#include "data/container/named_block_list.h"

#include <QMutex>

#include <boost/shared_ptr.hpp>

#include <map>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

class table_base;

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

private:
    std::map<const void*, boost::shared_ptr<table_base>> tables_;   // guarded by mutex_
    named_block_list directory_;
    QMutex mutex_;   // non-recursive; guards tables_
    boost::shared_ptr<LangService::LangServiceOp> language_;
};

} // namespace VortData
