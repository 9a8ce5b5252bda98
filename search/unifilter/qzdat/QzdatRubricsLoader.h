#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

#include <map>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;
class TableInfo;

// The third-level rubrics of the city file: an organization belongs to a rubric through its own
// rubric rows, a filial through its own rows or else its organization's. The name cache grows
// with every listing; calls on one loader must not overlap.
class QzdatRubricsLoader : public IRubricsLoader
{
public:
    explicit QzdatRubricsLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper);

    std::string GetName() const override;
    // Complete when returned; null once the city has closed.
    boost::shared_ptr<IDataCursor<bool>> CreateCursor(const std::vector<Entity*>& entities,
                                                      const std::vector<Entity>& wanted) override;
    void GetAllRubrics(std::vector<Entity>& list) override;
    void GetRubricsOf(std::vector<Entity>& list, const std::vector<Entity*>& entities) override;
    std::wstring GetRubricName(const Entity& rubric) override;

private:
    void NameSortAndAppend(std::vector<std::uint32_t> ids, std::vector<Entity>& list);

    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
    boost::shared_ptr<TableInfo> rubrics;
    std::map<unsigned long long, std::wstring> names;
};

} // namespace Qzdat
} // namespace UniFilter
