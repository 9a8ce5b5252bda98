#include "carto/layers/SelectionViewRegistry.h"

#include <vector>

namespace Carto {

SelectionViewRegistry::SelectionViewRegistry(const ViewCallback& show, const ViewCallback& change,
                                             const ClearCallback& clear)
    : show_(show), switch_(change), clear_(clear)
{
}

void SelectionViewRegistry::add(const ISelectionView* view, unsigned object)
{
    auto& marked = views_[view];
    if (marked.count(object))
        return;
    Marks& marks = objects_[object];
    const bool first = marks.empty();
    marks.push_back(view);
    marked.emplace(object, std::prev(marks.end()));
    if (first)
        show_(object, view);
}

void SelectionViewRegistry::drop_node(unsigned object, Marks::iterator node)
{
    const auto entry = objects_.find(object);
    Marks& marks = entry->second;
    const bool front = node == marks.begin();
    const ISelectionView* following = nullptr;
    if (front && std::next(node) != marks.end())
        following = *std::next(node);
    marks.erase(node);
    if (marks.empty())
        objects_.erase(entry);
    if (!front)
        return;
    if (following)
        switch_(object, following);
    else
        clear_(object);
}

void SelectionViewRegistry::remove(const ISelectionView* view, unsigned object)
{
    const auto marked = views_.find(view);
    if (marked == views_.end())
        return;
    const auto position = marked->second.find(object);
    if (position == marked->second.end())
        return;
    const Marks::iterator node = position->second;
    marked->second.erase(position);
    if (marked->second.empty())
        views_.erase(marked);
    drop_node(object, node);
}

void SelectionViewRegistry::remove_all(const ISelectionView* view)
{
    const auto marked = views_.find(view);
    if (marked == views_.end())
        return;
    const boost::unordered_map<unsigned, Marks::iterator> positions = marked->second;
    views_.erase(marked);
    for (const auto& position : positions)
        drop_node(position.first, position.second);
}

void SelectionViewRegistry::update(const ISelectionView* view)
{
    const auto marked = views_.find(view);
    if (marked == views_.end())
        return;
    std::vector<unsigned> inForce;
    for (const auto& position : marked->second)
        if (objects_.at(position.first).front() == view)
            inForce.push_back(position.first);
    for (unsigned object : inForce)
        switch_(object, view);
}

const ISelectionView* SelectionViewRegistry::shown_view(unsigned object) const
{
    const auto entry = objects_.find(object);
    return entry == objects_.end() ? nullptr : entry->second.front();
}

} // namespace Carto
