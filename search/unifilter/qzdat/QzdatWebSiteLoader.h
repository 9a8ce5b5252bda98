#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// Whether each entity has a web site: a filial when one of its contacts is of the web kind, an
// organization when one of its filials has one; every other kind answers no. Caches nothing;
// the answer does not depend on time.
class QzdatWebSiteLoader : public IDataLoader<bool>
{
public:
    explicit QzdatWebSiteLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper) : wrapper(wrapper) {}

    std::string GetName() const override;
    // Null once the city has closed; without a filial table the cursor has no entries.
    boost::shared_ptr<IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities) override;

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
};

} // namespace Qzdat
} // namespace UniFilter
