#include "carto/layers/LabelingCache.h"

namespace Carto {

LabelingInfo LabelingCache::find(float scale, float dpi) const
{
    const auto found = entries_.find(std::make_pair(scale, dpi));
    return found == entries_.end() ? LabelingInfo() : found->second;
}

void LabelingCache::store(float scale, float dpi, const LabelingInfo& info)
{
    entries_[std::make_pair(scale, dpi)] = info;
}

} // namespace Carto
