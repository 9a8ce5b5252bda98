#pragma once

#include "search/unifilter/IFilter.h"

#include <QList>
#include <QMetaType>

#include <list>

namespace UniFilter {

// An ordered set of filters over one data provider, in the order the factory appended them (not
// sorted by their order numbers). Used by one thread at a time; its holder serialises access.
class FilterList
{
public:
    explicit FilterList(const boost::shared_ptr<IDataProvider>& provider);
    virtual ~FilterList();

    // Filters the ids of objects of table `table` in place, keeping the order of the survivors.
    // Each filter sees what the earlier ones kept; an empty list runs no filter. A null stopper
    // never stops.
    void Apply(QList<int>& ids, int table, const boost::shared_ptr<IStopper>& stopper);
    // Each filter of `source` hands its states to this list's filter of the same id (the last one
    // of that id); filters without a counterpart are skipped.
    void CopyStatesFrom(const boost::shared_ptr<FilterList>& source);

    const boost::shared_ptr<IDataProvider> provider;
    std::list<boost::shared_ptr<IFilter>> filters;
};

typedef boost::shared_ptr<FilterList> FilterListPtr;

// The first filter of the list with that id; null for none or a null list.
boost::shared_ptr<IFilter> FindFilter(const FilterListPtr& list, const std::string& id);

} // namespace UniFilter

// Registered as "UniFilter::FilterListPtr" when the library loads, for queued signals.
Q_DECLARE_METATYPE(UniFilter::FilterListPtr)
