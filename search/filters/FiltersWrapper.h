#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "search/filters/FiltersInitData.h"
#include "search/unifilter/IStopper.h"
#include "system/strings/UIString.h"

#include <mutex>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <string>

namespace UniFilter {
class FilterList;
}

namespace Core {

class IFiltersEnumerator;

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

    // Locked: a filter list is attached.
    bool HasFilterList() const;
    // Locked: no near-me circle is set (its radius is below 1).
    bool IsEmpty() const;
    // Locked: no filter list, no circle, no preset attribute and no pending state source.
    bool IsPristine() const;

    // Locked: a rubric (0 = none) and one of its extra-attribute switches (null or empty = none)
    // to switch on when the filter list is built.
    void SetPreselection(int rubric_id, const char* attribute_id);
    // Locked: the near-me circle, in map units; a radius below 1 means none. Empties the circle's
    // caption.
    void SetCircle(int x, int y, int radius);
    // Locked: the circle around a reference point's object with the point's radius, captioned by
    // the object. An object without a position leaves no circle (centre and caption stay).
    void SetReferencePoint(const Cartography::IReferencePoint::Data& data);
    // Locked on this wrapper only: the switch states of `other`'s filter list (as it is now) are
    // taken over when this wrapper next builds its state; a wrapper without a list gives none.
    void InheritStatesFrom(const boost::shared_ptr<FiltersWrapper>& other);
    // Copies the switch states of `other`'s filter list into this one's when both have one. Each
    // list is read under its own wrapper's lock, one lock at a time.
    void CopyStatesFrom(const FiltersWrapper& other);
    // Locked: drops the filter list, the pending state source, the circle's radius and the preset
    // rubric; keeps the loaded result, the preset attribute, the centre and its caption.
    void Reset();

    // Locked: builds the filter list from the loaded result when it has none (with the circle and
    // the preselection), takes over the states of a pending source and brings the selection key
    // up to date. Without a loaded result or a filter engine nothing is built.
    void Refresh();
    // Filters `ids` of objects of kind `class_id` in place, on a loader's thread; clears the
    // stopper first. A wrapper that restricts nothing (pristine, no preset rubric) leaves them
    // untouched at once; otherwise the filter list is built first when missing. Without a filter
    // list the ids stay as they are.
    void Apply(int class_id, QList<int>& ids);
    // Locked: gives the time-based filters the current local time, then whether some filter is
    // active and needs to be applied again (the list must be loaded again). False without a list.
    bool HasActiveFilter();
    // True for this wrapper itself, or when both have a filter list and equal selection keys.
    // Reads the other's key under its lock before taking this one's.
    bool IsEquivalent(const FiltersWrapper* other);

    // The caption of the circle line, "Near me | <distance>" translated when shown; the null
    // string without a circle.
    static System::UIString NearMeCaption(const FiltersWrapper& wrapper);

    // A new first-level enumerator over the filter list, read under the lock; at its end at once
    // without a list.
    boost::shared_ptr<IFiltersEnumerator> CreateEnumerator() const;

    // The caption of a reference point: its object's caption, for a point named by the geocoder
    // the caption of the object it was named after; null without an object (or such an object).
    static System::UIString ReferenceCaption(const Cartography::IReferencePoint::Data& data);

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
    // Recursive; guards every other member. Shared with the enumerators, whose toggles hold it so
    // that they never overlap a filter pass.
    const boost::shared_ptr<std::recursive_mutex> shared_mutex;
    std::recursive_mutex& mutex;
    // The list of result filters; null until built. Guarded by `mutex`.
    boost::shared_ptr<UniFilter::FilterList> filter_list;
    // Another wrapper's filter list whose switch states are taken over at the next build; null
    // otherwise. Guarded by `mutex`.
    boost::shared_ptr<UniFilter::FilterList> state_source;
    // A rubric to switch on when the filter list is built (0 = none), with one of its extra
    // attributes (empty = none). Guarded by `mutex`.
    int preset_rubric_id = 0;
    std::string preset_attribute_id;
    // The near-me circle in map units (100 to the metre); a radius below 1 means none, and its
    // centre's caption. Guarded by `mutex`.
    int circle_x = 0;
    int circle_y = 0;
    int circle_radius = 0;
    System::UIString circle_caption;
    // The objects the first page load of the list found; empty until stored. Guarded by `mutex`.
    boost::optional<FiltersInitData> loaded_result;

private:
    // Under `mutex`: recomputes the selection key from what restricts the list: the MD4 digest of
    // the ids of the switched-on filters and switches and of the circle.
    void RebuildCaption();
    // Under `mutex`: switches on the preset rubric and attribute in a new filter list.
    void ApplyPreselection();
};

} // namespace Core
