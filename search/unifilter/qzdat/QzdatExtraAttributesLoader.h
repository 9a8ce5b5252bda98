#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// The extra attributes of the open city's filials: the description is read from the filial
// table's "xfilters" column once, at construction (a description that cannot be read leaves the
// loader without description and factory); a cursor reads one filial's tag text per step. Every
// other kind of entity gets a null value.
class QzdatExtraAttributesLoader : public IExtraAttributesLoader
{
public:
    explicit QzdatExtraAttributesLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper);

    std::string GetName() const override;
    // Null once the city has closed, and without a slice factory.
    boost::shared_ptr<IDataCursor<const VortData::Extra::field_xfilters_slice*>>
    CreateCursor(const std::vector<Entity*>& entities) override;
    boost::shared_ptr<VortData::Extra::field_xfilters_slice_factory> GetSliceFactory() const override { return factory; }
    boost::shared_ptr<VortData::Extra::field_xfilters_metadata> GetMetadata() const override { return metadata; }

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
    boost::shared_ptr<VortData::Extra::field_xfilters_slice_factory> factory;
    boost::shared_ptr<VortData::Extra::field_xfilters_metadata> metadata;
};

} // namespace Qzdat
} // namespace UniFilter
