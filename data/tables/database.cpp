#include "data/tables/database.h"

namespace VortData {

database::database(const unicore::data_view& view, const boost::shared_ptr<LangService::LangServiceOp>& language)
    : directory_(view), language_(language)
{
}

database::~database() = default;

} // namespace VortData
