#pragma once

#include "system/objects/ActiveObjectId.h"
#include "system/clicks/IListAOClickProcessor.h"

#include <QObject>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <map>

namespace System {

// Hands one click to the first registered IListAOClickProcessor that supports the object's
// type; when none does, the object opens itself. A null object does nothing. GUI thread only.
void ProcessListClick(const IActiveObjectPtr& object, const ListClickInfo* info);

// Where a list put its objects, by the object's identity and by its target's identity.
struct LCPClickContext
{
    virtual ~LCPClickContext() = default;

    boost::optional<int> max_item_count;
    std::map<ActiveObjectId, int> positions;
    std::map<ActiveObjectId, int> target_positions;
};

// A list's record of which object stands at which position; item widgets' clicks reach it and
// are dispatched with that position. Held by the list's frame data. GUI thread only.
class ListClickProcessor : public QObject
{
    Q_OBJECT

public:
    static boost::shared_ptr<ListClickProcessor> Create();
    ListClickProcessor() = default;

    void SetMaxItemCount(int count) { context_.max_item_count = count; }
    // 0 when none was set.
    int MaxItemCount() const { return context_.max_item_count.value_or(0); }
    int Count() const { return static_cast<int>(context_.positions.size()); }
    // The recorded position; -1 when absent.
    int IndexOf(const ActiveObjectId& id) const;
    int IndexOfObject(const IActiveObjectPtr& object) const;
    int IndexOfKey(const ActiveObjectId& target) const;
    // Forgets the positions and the item limit.
    void Clear();
    // Forgets the positions; the item limit stays.
    void Reset();

public slots:
    // Records the position under the object's identity and its target's, replacing earlier ones.
    void OnObjectAdded(System::IActiveObjectPtr object, int position);
    // Dispatches the click with its position; dropped while the current frame is being built.
    void OnObjectClicked(System::IActiveObjectPtr object);

private:
    LCPClickContext context_;
};

} // namespace System
