#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"

#include "search/unifilter/qzdat/CartoProxy.h"
#include "search/unifilter/qzdat/QzdatDataProvider.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

QzdatDataProviderFactory::QzdatDataProviderFactory(VortData::database* database,
                                                   const boost::shared_ptr<ICartoProxy>& carto)
    : database(database), carto(carto), wrapper(boost::make_shared<QzdatDatabaseWrapper>(database))
{
}

QzdatDataProviderFactory::~QzdatDataProviderFactory() = default;

boost::shared_ptr<IDataProvider> QzdatDataProviderFactory::CreateDataProvider()
{
    return boost::make_shared<QzdatDataProvider>(boost::weak_ptr<QzdatDatabaseWrapper>(wrapper),
                                                 boost::weak_ptr<ICartoProxy>(carto));
}

int QzdatDataProviderFactory::GetTableIndex(const std::string& table)
{
    return wrapper->GetTableIndex(table);
}

void SetCarto(boost::shared_ptr<IDataProviderFactory>& factory, const boost::shared_ptr<Carto::ICarto>& carto)
{
    auto* qzdat = dynamic_cast<QzdatDataProviderFactory*>(factory.get());
    if (!carto || qzdat == nullptr)
        return;
    qzdat->SetCartoProxy(CreateCartoProxy(carto, qzdat->GetDatabase()));
}

boost::shared_ptr<IDataProviderFactory> CreateDataProviderFactory(VortData::database* database,
                                                                  const boost::shared_ptr<ICartoProxy>& carto)
{
    return boost::make_shared<QzdatDataProviderFactory>(database, carto);
}

} // namespace Qzdat
} // namespace UniFilter
