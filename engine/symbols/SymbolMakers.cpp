#include "engine/symbols/SymbolMakers.h"

#include "engine/animators/IAnimator.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace tme {

namespace {

class NoSymbolMakers : public ISymbolMakers
{
public:
    tmrender::SceneNodePtr makeMaterialNode(const MaterialNodeSetup&) override { return {}; }
    tmrender::SceneNodePtr makeRasterNode(const RasterNodeSetup&) override { return {}; }
    tmrender::SceneNodePtr makeFontNode(const FontRenderNodeFactory&) override { return {}; }
    tmrender::SceneNodePtr makeLabelNode(const LabelNodeSetup&) override { return {}; }
    tmrender::StreamRef<tmrender::SColorStream> materialNodeColors(tmrender::ISceneNode&) override { return {}; }
    boost::shared_ptr<tmrender::ISkinAnimator> makeAppearAnimator(const AppearAnimatorSetup&) override { return {}; }
    bool appearAnimatorStart(const tmrender::ISkinAnimator&, std::uint64_t&, std::vector<std::uint32_t>&) override
    {
        return false;
    }
    boost::shared_ptr<tmrender::ISkinAnimator> makeTexturedAreaAnimator(float) override { return {}; }
    boost::shared_ptr<tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool, bool) override { return {}; }
    boost::shared_ptr<tmrender::IMorphAnimator> makeParameterAnimator(
        std::uint64_t, const boost::shared_ptr<tmrender::ParameterScaleFactor>&) override
    {
        return {};
    }
    void setParameterDisplayMode(tmrender::IMorphAnimator&, std::int32_t) override {}
};

std::mutex g_symbol_makers_mutex;                // guards g_symbol_makers
boost::shared_ptr<ISymbolMakers> g_symbol_makers; // guarded by g_symbol_makers_mutex

} // namespace

void installSymbolMakers(const boost::shared_ptr<ISymbolMakers>& makers)
{
    std::lock_guard<std::mutex> lock(g_symbol_makers_mutex);
    g_symbol_makers = makers;
}

boost::shared_ptr<ISymbolMakers> symbolMakers()
{
    std::lock_guard<std::mutex> lock(g_symbol_makers_mutex);
    if (!g_symbol_makers)
        g_symbol_makers = boost::make_shared<NoSymbolMakers>();
    return g_symbol_makers;
}

} // namespace tme
