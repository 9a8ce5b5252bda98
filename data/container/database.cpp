#include "data/container/database.h"

namespace VortData {

database::database(const unicore::data_view& view, const boost::shared_ptr<LangService::LangServiceOp>& language)
    : directory_(view), language_(language)
{
}

database::~database() = default;

table_base* database::find_table(const void* key) const
{
    const auto found = tables_.find(key);
    return found == tables_.end() ? nullptr : found->second.get();
}

void database::store_table(const void* key, const boost::shared_ptr<table_base>& object)
{
    tables_.emplace(key, object);
}

} // namespace VortData
