#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CTextRenderNode.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/SColorStream.h"

#include <boost/function.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

// A text render node provider that is itself a special render node: label objects list the
// text render nodes of their shown labels with it, and the render tree draws them all at once.
// Each provider has an id of its own. Render-side thread only.
class CFontRenderNode : public ITextRenderNodeProvider, public ISpecialRenderNode, public CTextRenderNodeList
{
public:
    // Takes a count on `colors` (may be null).
    explicit CFontRenderNode(SColorStream* colors);
    ~CFontRenderNode() override;

    std::int32_t getId() const override { return id_; }

    CFontRenderNode* clone() const override = 0;
    // Empties the list of text render nodes.
    void clear() override;
    // The converter from millimetres on the screen to dots; the owner binds the viewport's before
    // measuring or drawing. Calls through an empty converter throw boost::bad_function_call.
    virtual void setSizeConverter(const boost::function<float(float)>& converter);
    virtual void applyHint(int hint) = 0;

    // Entry 0 of the stream tints the drawn texts.
    void setColors(SColorStream* colors) { colors_ = colors; }
    SColorStream* getColors() const { return colors_.get(); }

    // The viewport's scale, written by the owner before each frame.
    float viewScale = 0.0f;

protected:
    StreamRef<SColorStream> colors_;
    boost::function<float(float)> sizeConverter_;

private:
    std::int32_t id_;
};

} // namespace tmrender
} // namespace tme
