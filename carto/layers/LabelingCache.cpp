#include "carto/layers/LabelingCache.h"

#include <map>
#include <utility>

namespace Carto {

namespace {

class LabelingStates : public ILabelingCachePrivate
{
public:
    LabelingInfo find(float scale, float dpi) const override
    {
        const auto found = entries_.find(std::make_pair(scale, dpi));
        return found == entries_.end() ? LabelingInfo() : found->second;
    }
    void insert(const LabelingInfo& info, float scale, float dpi) override
    {
        entries_.emplace(std::make_pair(scale, dpi), info);
    }

private:
    std::map<std::pair<float, float>, LabelingInfo> entries_;
};

} // namespace

LabelingCache::LabelingCache() : impl_(new LabelingStates) {}

LabelingCache::~LabelingCache() = default;

} // namespace Carto
