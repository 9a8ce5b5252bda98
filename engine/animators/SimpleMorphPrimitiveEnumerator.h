#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/render/CGraphicsPrimitive.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace tme {

// A primitive provider over two queues its owner fills: primitive descriptions (with copies of
// their index arrays) and colour indices. Each pulled render node takes the front description
// and, while colours remain, the front colour index (0 otherwise).
class SimpleMorphPrimitiveEnumerator : public tmrender::IMorphPrimitiveProvider
{
public:
    SimpleMorphPrimitiveEnumerator() = default;
    SimpleMorphPrimitiveEnumerator(const SimpleMorphPrimitiveEnumerator&) = delete;
    SimpleMorphPrimitiveEnumerator& operator=(const SimpleMorphPrimitiveEnumerator&) = delete;

    // Queues a copy of the description; an indexed one keeps its own copy of the indices.
    void addPrimitive(const tmrender::CGraphicsPrimitive& primitive);
    void addColorIndex(std::int32_t colorIndex) { colors_.push_back(colorIndex); }

    bool nextPrimitive(tmrender::CPrimitiveRenderNode*& node) override;

    std::size_t pendingPrimitives() const { return descriptions_.size(); }
    std::size_t pendingColors() const { return colors_.size(); }

private:
    struct Description
    {
        tmrender::CGraphicsPrimitive primitive;
        std::vector<std::uint32_t> indices32;
        std::vector<std::uint16_t> indices16;
    };

    std::deque<Description> descriptions_;
    std::deque<std::int32_t> colors_;
};

} // namespace tme
