#include "system/clicks/ListClickProcessor.h"

#include "system/registry/Resolve.h"
#include "system/clicks/ScreenStateHooks.h"

#include <boost/make_shared.hpp>

namespace System {

namespace {

int Find(const std::map<ActiveObjectId, int>& map, const ActiveObjectId& key)
{
    const auto found = map.find(key);
    return found == map.end() ? -1 : found->second;
}

} // namespace

void ProcessListClick(const IActiveObjectPtr& object, const ListClickInfo* info)
{
    if (!object)
        return;
    const ActiveObjectType type = object->GetType();
    const std::list<boost::shared_ptr<IListAOClickProcessor>> processors = ResolveList<IListAOClickProcessor>();
    for (const auto& processor : processors) {
        if (processor->IsSupported(type)) {
            processor->ProcessClick(object, info);
            return;
        }
    }
    object->Open();
}

boost::shared_ptr<ListClickProcessor> ListClickProcessor::Create() { return boost::make_shared<ListClickProcessor>(); }

int ListClickProcessor::IndexOf(const ActiveObjectId& id) const { return Find(context_.positions, id); }

int ListClickProcessor::IndexOfObject(const IActiveObjectPtr& object) const
{
    return object ? IndexOf(ActiveObjectId(*object)) : -1;
}

int ListClickProcessor::IndexOfKey(const ActiveObjectId& target) const { return Find(context_.target_positions, target); }

void ListClickProcessor::Clear()
{
    Reset();
    context_.max_item_count.reset();
}

void ListClickProcessor::Reset()
{
    context_.positions.clear();
    context_.target_positions.clear();
}

void ListClickProcessor::OnObjectAdded(System::IActiveObjectPtr object, int position)
{
    if (!object)
        return;
    context_.positions[ActiveObjectId(*object)] = position;
    context_.target_positions[GetComplexGroupKey(*object)] = position;
}

void ListClickProcessor::OnObjectClicked(System::IActiveObjectPtr object)
{
    if (!object || CurrentFrameState() == 0)
        return;
    ListClickInfo info;
    info.max_item_count = context_.max_item_count;
    const auto found = context_.positions.find(ActiveObjectId(*object));
    if (found != context_.positions.end())
        info.position = found->second;
    ProcessListClick(object, &info);
}

} // namespace System
