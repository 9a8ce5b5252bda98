#include "carto/layers/EngineStyleSublayer.h"

#include "engine/data/StyleDynamicSublayer.h"

#include <boost/make_shared.hpp>

namespace Carto {

namespace {

class EngineStyleSublayer : public IStyleLayerSublayer
{
public:
    explicit EngineStyleSublayer(const boost::shared_ptr<tme::tmrender::StyleDynamicSublayer>& sublayer)
        : sublayer_(sublayer)
    {
    }
    boost::shared_ptr<tme::tmrender::IProject> project() const override
    {
        return boost::static_pointer_cast<tme::tmrender::IProject>(sublayer_);
    }
    unsigned identify_number() const override { return sublayer_->layerId(); }
    bool is_shown() const override { return sublayer_->isEnabled(); }
    void set_shown(bool shown) override { sublayer_->setEnabled(shown); }
    void add_selection_mark(unsigned object, const tme::tmrender::SceneNodePtr& node,
                            const boost::optional<std::int32_t>& colour) override
    {
        sublayer_->setSelection(object, node, colour);
    }
    void remove_selection_mark(unsigned object) override { sublayer_->removeSelection(object); }
    void add_node(const tme::tmrender::SceneNodePtr& node) override { sublayer_->addNode(node); }
    void remove_node(const tme::tmrender::SceneNodePtr& node) override { sublayer_->removeNode(node); }
    void remove_all_nodes() override { sublayer_->removeAllNodes(); }
    void set_scale_range(const ScaleRange& range) override { sublayer_->setScaleRange({range.min, range.max}); }
    bool has_animation(std::uint32_t now) const override { return sublayer_->hasActiveAnimations(now); }
    void animate(int action, std::uint32_t now) override
    {
        sublayer_->dispatchAnimationEvent(static_cast<std::uint32_t>(action), static_cast<std::int32_t>(now));
    }
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>& symbols, bool flag) override
    {
        sublayer_->setStyle(symbols, flag ? 1 : 0);
    }

private:
    boost::shared_ptr<tme::tmrender::StyleDynamicSublayer> sublayer_;
};

} // namespace

boost::shared_ptr<IStyleLayerSublayer>
make_engine_style_sublayer(const boost::shared_ptr<tme::tmrender::StyleDynamicSublayer>& sublayer)
{
    return sublayer ? boost::make_shared<EngineStyleSublayer>(sublayer) : boost::shared_ptr<IStyleLayerSublayer>();
}

} // namespace Carto
