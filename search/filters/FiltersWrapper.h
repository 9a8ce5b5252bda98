#pragma once

#include "search/filters/FiltersInitData.h"
#include "search/unifilter/IStopper.h"

#include <QMutex>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>

namespace Core {

// The filter state of one list of found objects, shared by its screen, filter panel and
// background list loaders through a boost::shared_ptr. Safe from any thread: the operations
// marked locked hold `mutex` (recursive, so they may call each other) for their whole run;
// Stop only touches the stopper's atomic flag. Nothing here throws.
class FiltersWrapper
{
public:
    // The stopper handed to the filters while they run: set from one thread, polled from the
    // filtering thread. Starts not stopped.
    class SimpleFilterStopper : public UniFilter::IStopper
    {
    public:
        bool IsStopped() const override;

        std::atomic<bool> stopped{false};
    };

    FiltersWrapper();
    virtual ~FiltersWrapper();

    FiltersWrapper(const FiltersWrapper&) = delete;
    FiltersWrapper& operator=(const FiltersWrapper&) = delete;

    // Asks a running filter pass to end early; takes no lock.
    void Stop();

    // Whether the objects of the list's first page load are stored (locked, so a loader
    // thread sees a result stored from another thread).
    bool HasLoadedResult() const;
    // Locked: clears the selection key, then stores `data`, replacing an earlier result.
    void SetLoadedResult(const FiltersInitData& data);

    // Locked: the selection key is not empty.
    bool HasCachedCaption() const;
    // Locked: makes the selection key null so that the next Caption rebuilds it.
    void ClearCaption();
    // Locked: the selection key, rebuilt first when it is empty. Null while nothing restricts
    // the list.
    QString Caption();

    // The short text that changes whenever what restricts the list changes; null when stale
    // or when nothing restricts the list. Guarded by `mutex`.
    QString selection_key;
    // Made at construction and kept for the wrapper's life; the pointer itself never changes.
    const boost::shared_ptr<SimpleFilterStopper> stopper;
    // Recursive; guards every other member.
    mutable QMutex mutex;
    // The objects the first page load of the list found; empty until stored. Guarded by `mutex`.
    boost::optional<FiltersInitData> loaded_result;

private:
    // Under `mutex`: recomputes the selection key from what restricts the list.
    void RebuildCaption();
};

} // namespace Core
