#pragma once

#include "search/unifilter/IDataProvider.h"

namespace Carto {
class ICarto;
}

namespace VortData {
class database;
}

namespace UniFilter {

class ICartoProxy;

namespace Qzdat {

class QzdatDatabaseWrapper;

// The factory behind every provider of one open city file: builds the table registry once and
// hands each new provider weak references to it and to the current map proxy. Takes no lock:
// SetCarto must not overlap CreateDataProvider (the filter engine serialises them). Must not
// outlive the database.
class QzdatDataProviderFactory : public IDataProviderFactory
{
public:
    QzdatDataProviderFactory(VortData::database* database, const boost::shared_ptr<ICartoProxy>& carto);
    ~QzdatDataProviderFactory() override;

    boost::shared_ptr<IDataProvider> CreateDataProvider() override;
    int GetTableIndex(const std::string& table) override;

    const boost::shared_ptr<QzdatDatabaseWrapper>& GetWrapper() const { return wrapper; }
    VortData::database* GetDatabase() const { return database; }
    void SetCartoProxy(const boost::shared_ptr<ICartoProxy>& proxy) { carto = proxy; }

private:
    VortData::database* const database;
    boost::shared_ptr<ICartoProxy> carto;
    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
};

// Gives a QzdatDataProviderFactory a new map proxy over `carto` and its database, releasing the
// previous one; an empty map, an empty factory or one of another kind changes nothing.
void SetCarto(boost::shared_ptr<IDataProviderFactory>& factory, const boost::shared_ptr<Carto::ICarto>& carto);

// A factory over `database` (null: no city open, so no table) with the given map proxy.
boost::shared_ptr<IDataProviderFactory> CreateDataProviderFactory(VortData::database* database,
                                                                  const boost::shared_ptr<ICartoProxy>& carto);

} // namespace Qzdat
} // namespace UniFilter
