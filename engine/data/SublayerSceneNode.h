#pragma once

#include "engine/scene/ISceneNode.h"

#include <boost/optional.hpp>

#include <utility>

namespace tme {
namespace tmrender {

// The lower and upper identify scales of a sublayer; an upper scale of 0 means no upper bound.
using IdentifyScaleRange = std::pair<float, float>;

// Whether a scale lies in the range: lower < scale and (upper is 0 or scale <= upper).
inline bool in_identify_range(const IdentifyScaleRange& range, float scale)
{
    return range.first < scale && (range.second == 0.0f || scale <= range.second);
}

// The root node a sublayer hands to its stylers. Draws nothing; its subtree answers hit tests
// only while the pass's scale lies in the sublayer's identify range, never without one.
class SublayerSceneNode : public ISceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x2000;

    explicit SublayerSceneNode(const boost::optional<IdentifyScaleRange>& range = boost::none) : range_(range) {}

    std::uint32_t typeCode() const override { return type_code; }
    bool hitTest(IIdentifyProcessor& processor) override;
    const boost::optional<IdentifyScaleRange>& identifyRange() const { return range_; }

private:
    boost::optional<IdentifyScaleRange> range_;
};

} // namespace tmrender
} // namespace tme
