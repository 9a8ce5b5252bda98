#pragma once

#include "engine/labels/LabelingObject.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <utility>

namespace Carto {

using LabelingInfo = boost::shared_ptr<tme::tmrender::labeling::LabelingCache>;

// The labels a viewport placed, kept per (scale, DPI) so that coming back to a scale shows the
// same labels. Keys are ordered by scale, then by DPI.
class LabelingCache
{
public:
    // Empty when nothing is stored under the key.
    LabelingInfo find(float scale, float dpi) const;
    // Replaces what the key held.
    void store(float scale, float dpi, const LabelingInfo& info);

private:
    std::map<std::pair<float, float>, LabelingInfo> entries_;
};

} // namespace Carto
