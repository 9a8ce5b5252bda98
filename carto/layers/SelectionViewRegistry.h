#pragma once

#include <boost/function.hpp>
#include <boost/unordered_map.hpp>

#include <list>

namespace Carto {

class ISelectionView;

// Decides which of the selection views marking an object is in force: the first to mark it, until
// it lets go. Reports changes through the owner's callbacks: show (first view), switch (another
// view in force, or its look changed) and clear (no view left). A pair added twice counts once;
// removing a pair that is not there does nothing. Map view thread only.
class SelectionViewRegistry
{
public:
    using ViewCallback = boost::function<void(unsigned, const ISelectionView*)>;
    using ClearCallback = boost::function<void(unsigned)>;

    SelectionViewRegistry(const ViewCallback& show, const ViewCallback& change, const ClearCallback& clear);

    void add(const ISelectionView* view, unsigned object);
    void remove(const ISelectionView* view, unsigned object);
    void remove_all(const ISelectionView* view);
    // The view's look changed: every object showing it is shown it again.
    void update(const ISelectionView* view);
    // The view the object shows; null when no view marks it.
    const ISelectionView* shown_view(unsigned object) const;

private:
    using Marks = std::list<const ISelectionView*>;
    void drop_node(unsigned object, Marks::iterator node);

    ViewCallback show_;
    ViewCallback switch_;
    ClearCallback clear_;
    boost::unordered_map<unsigned, Marks> objects_;
    boost::unordered_map<const ISelectionView*, boost::unordered_map<unsigned, Marks::iterator>> views_;
};

} // namespace Carto
