#pragma once

namespace tme {
namespace tmrender {

struct SRenderTreeContext;

// A node whose renderer state must be set up again when its descendants are drawn out of tree
// order.
class ICustomOrderRendering
{
public:
    virtual ~ICustomOrderRendering() = default;
    virtual void resetCustomOrder() = 0;
    virtual void beginCustomOrder(SRenderTreeContext& context, bool reentered) = 0;
    virtual void endCustomOrder(SRenderTreeContext& context) = 0;
};

} // namespace tmrender
} // namespace tme
