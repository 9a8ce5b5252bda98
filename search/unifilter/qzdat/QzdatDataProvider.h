#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

#include <map>
#include <string>

namespace UniFilter {

class ICartoProxy;

namespace Qzdat {

class QzdatDatabaseWrapper;

// The data provider over one open city file: one loader of each kind, made and registered at
// construction and never changed, so any thread may look loaders up without a lock. The loaders
// hold the wrapper and the map proxy weakly: once the city has closed they give no cursor.
class QzdatDataProvider : public IDataProvider
{
public:
    QzdatDataProvider(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper,
                      const boost::weak_ptr<ICartoProxy>& carto);
    ~QzdatDataProvider() override;

    ILoader* GetLoader(const std::string& name) override;
    bool HasLoader(const std::string& name) override;

private:
    // A later loader of the same name replaces an earlier one.
    void AddLoader(const boost::shared_ptr<ILoader>& loader);

    std::map<std::string, boost::shared_ptr<ILoader>> loaders;
};

} // namespace Qzdat
} // namespace UniFilter
