#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// The work-time bits of each entity from the filial table's "wrk_time" and the wrapper's schedule
// cache. A cursor visits the filials in ascending order of their schedule rows (equal rows in
// entity order), then every other entity in entity order with value 0; it holds the cache's
// lock for its whole life, so a second cursor of the same city waits until the first is gone.
class QzdatWorkTimeLoader : public IWorkTimeLoader
{
public:
    explicit QzdatWorkTimeLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper) : wrapper(wrapper) {}

    // Null once the city has closed; without a filial table the cursor has no entries.
    boost::shared_ptr<IDataCursor<unsigned int>> CreateCursor(const std::vector<Entity*>& entities,
                                                              std::int64_t moment) override;

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
};

} // namespace Qzdat
} // namespace UniFilter
