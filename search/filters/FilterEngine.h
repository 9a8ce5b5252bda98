#pragma once

#include "system/registry/QZComponentBase.h"

#include <QList>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace UniFilter {
class FilterList;
class FiltersFactory;
class IDataProvider;
class IDataProviderFactory;
class IStopper;
} // namespace UniFilter

namespace Core {

// The component "FilterEngine", through which the rest of the system gets result filters: it
// builds filter lists for the organizations, filials or stations of a list and applies them to
// pages of ids. It keeps, for the open city, the factory that gives filters access to the
// tables, made on first need and let go when the city is about to close, so that lists built
// afterwards read the next city. It registers its own class as the interface it implements.
// Safe from any thread; filter lists it hands out belong to their caller. Exceptions of the
// data layer pass through.
class FilterEngine : public System::QZComponentBase
{
    Q_OBJECT

public:
    // The near-me circle of a list, in map units.
    struct Circle
    {
        int x = 0;
        int y = 0;
        int radius = 0;
    };

    FilterEngine();
    ~FilterEngine() override;

    // Makes the filters factory and connects the data file's "about to close" signal.
    void Initialize() override;
    void Register() override;

    // The open city's provider factory, made when first asked for. Without an open city the
    // answer reads no table and is not kept; null without a data-file component.
    boost::shared_ptr<UniFilter::IDataProviderFactory> GetProviderFactory();
    // Gives the open city's provider factory a new map proxy over the engine of the first
    // ICartoDataRaw component, replacing the previous one; nothing without either. Station
    // points are read through that proxy.
    void PrepareMapProxy();
    // The table index of the objects of class `class_id` ("inf:org", "inf:fil",
    // "inf:ctr_station"); -1 for any other class or without a provider factory.
    int GetTableIndex(int class_id);
    // The class id of "inf:ctr_station".
    static int StationClassId();

    // The standard filters for `ids` of objects of class `class_id`, offering what those
    // objects (inside the circle, when one with a positive radius is given) have. Null for an
    // unsupported class or without a provider factory.
    boost::shared_ptr<UniFilter::FilterList> CreateFilterList(int class_id, const QList<int>& ids,
                                                              const Circle* circle = nullptr);
    // The standard filters over no objects (so without a circle filter); null without a
    // provider factory.
    boost::shared_ptr<UniFilter::FilterList> CreateDefaultFilterList();
    // Filters `ids` in place at the current local time; a null list or an unsupported class
    // leaves them as they are.
    void ApplyFilterList(const boost::shared_ptr<UniFilter::FilterList>& list, int class_id, QList<int>* ids,
                         const boost::shared_ptr<UniFilter::IStopper>& stopper);
    // Switches the first switch `switch_id` of the first filter `filter_id`; false when there is
    // no such switch filter or switch.
    static bool SetSwitch(const boost::shared_ptr<UniFilter::FilterList>& list, const std::string& filter_id,
                          const std::string& switch_id, bool on);
    // Whether the first filter `filter_id` restricts: a boolean filter switched on, a switch
    // filter with a switch on; false otherwise.
    static bool IsFilterOn(const boost::shared_ptr<UniFilter::FilterList>& list, const std::string& filter_id);

    // Gives every time-based filter of the list the current local time.
    static void SetCurrentTime(const boost::shared_ptr<UniFilter::FilterList>& list);
    // The local wall-clock time of `utc` in seconds since 1970, counted as if local time were UTC.
    static std::int64_t LocalMoment(std::int64_t utc);

public slots:
    void OnDataFileAboutToClose();

protected:
    // Replaces the open city's provider factory (for tests that bring their own tables).
    void SetProviderFactory(const boost::shared_ptr<UniFilter::IDataProviderFactory>& factory);

private:
    // A provider of the factory, made while no map proxy is being replaced.
    boost::shared_ptr<UniFilter::IDataProvider> CreateDataProvider(UniFilter::IDataProviderFactory& providers);

    boost::shared_ptr<UniFilter::FiltersFactory> factory_;   // made by Initialize, then immutable
    std::mutex mutex_;   // guards providerFactory_ and the map proxy of the factory it holds
    boost::shared_ptr<UniFilter::IDataProviderFactory> providerFactory_;
};

} // namespace Core
