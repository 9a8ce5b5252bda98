#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// Whether each organization or filial has a special offer current at a moment: an organization
// whose row can be read answers by its "ad_discount_file" flag alone; a filial (or an unreadable
// organization) by its discounts, one counting until its end time (read signed) has passed,
// whether or not it has begun. Other kinds have none. Caches nothing.
class QzdatSpecialOffersLoader : public ISpecialOffersLoader
{
public:
    explicit QzdatSpecialOffersLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper) : wrapper(wrapper) {}

    std::string GetName() const override;
    // Null once the city has closed.
    boost::shared_ptr<IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                      std::int64_t moment) override;

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
};

} // namespace Qzdat
} // namespace UniFilter
