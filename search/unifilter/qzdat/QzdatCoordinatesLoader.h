#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {

class ICartoProxy;

namespace Qzdat {

class QzdatDatabaseWrapper;

// The map point of each entity: an address element its own position, a filial the position of
// its first address, a station the centre of its stops' map objects (through the map proxy).
// Every other kind, an element off the map and a filial without address get no point. Caches
// nothing; cursors read the file through queries of their own.
class QzdatCoordinatesLoader : public ICoordinatesLoader
{
public:
    QzdatCoordinatesLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper, const boost::weak_ptr<ICartoProxy>& carto);

    std::string GetName() const override;
    // Null once the city has closed.
    boost::shared_ptr<IDataCursor<IntPoint*>> CreateCursor(const std::vector<Entity*>& entities) override;

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
    const boost::weak_ptr<ICartoProxy> carto;
};

} // namespace Qzdat
} // namespace UniFilter
