#include "search/unifilter/qzdat/QzdatDataProvider.h"

#include "search/unifilter/qzdat/QzdatCoordinatesLoader.h"
#include "search/unifilter/qzdat/QzdatExtraAttributesLoader.h"
#include "search/unifilter/qzdat/QzdatPaymentLoader.h"
#include "search/unifilter/qzdat/QzdatRubricsLoader.h"
#include "search/unifilter/qzdat/QzdatSpecialOffersLoader.h"
#include "search/unifilter/qzdat/QzdatWebSiteLoader.h"
#include "search/unifilter/qzdat/QzdatWorkTimeLoader.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

QzdatDataProvider::QzdatDataProvider(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper,
                                     const boost::weak_ptr<ICartoProxy>& carto)
{
    AddLoader(boost::make_shared<QzdatCoordinatesLoader>(wrapper, carto));
    AddLoader(boost::make_shared<QzdatExtraAttributesLoader>(wrapper));
    AddLoader(boost::make_shared<QzdatPaymentLoader>(wrapper));
    AddLoader(boost::make_shared<QzdatRubricsLoader>(wrapper));
    AddLoader(boost::make_shared<QzdatSpecialOffersLoader>(wrapper));
    AddLoader(boost::make_shared<QzdatWebSiteLoader>(wrapper));
    AddLoader(boost::make_shared<QzdatWorkTimeLoader>(wrapper));
}

QzdatDataProvider::~QzdatDataProvider() = default;

void QzdatDataProvider::AddLoader(const boost::shared_ptr<ILoader>& loader)
{
    loaders[loader->GetName()] = loader;
}

ILoader* QzdatDataProvider::GetLoader(const std::string& name)
{
    const auto found = loaders.find(name);
    return found == loaders.end() ? nullptr : found->second.get();
}

bool QzdatDataProvider::HasLoader(const std::string& name)
{
    return loaders.count(name) != 0;
}

} // namespace Qzdat
} // namespace UniFilter
