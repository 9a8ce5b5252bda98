#pragma once

namespace tme {
namespace tmrender {

struct SRenderTreeContext;

// Tells a label object whether the view frame moved since its last placement: keeps the twelve
// floats of the last visible area seen (four corners, then the bounding rectangle).
class ScreenTransformCache
{
public:
    // True when the four corners of the context's visible area differ from the ones stored (or
    // nothing is stored yet); then stores the whole area. A change of the bounding rectangle alone
    // is no change. Throws std::runtime_error "ScreenTransformCache::update: no viewport" when the
    // context reaches none.
    bool update(const SRenderTreeContext& context);

private:
    bool valid_ = false;
    float frame_[12] = {};
};

} // namespace tmrender
} // namespace tme
