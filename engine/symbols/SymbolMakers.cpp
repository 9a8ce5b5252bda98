#include "engine/symbols/SymbolMakers.h"

#include "engine/animators/IAnimator.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace tme {

tmrender::SceneNodePtr NoSymbolMakers::makeMaterialNode(const MaterialNodeSetup&)
{
    return {};
}

tmrender::SceneNodePtr NoSymbolMakers::makeRasterNode(const RasterNodeSetup&)
{
    return {};
}

tmrender::SceneNodePtr NoSymbolMakers::makeFontNode(const FontRenderNodeFactory&)
{
    return {};
}

tmrender::SceneNodePtr NoSymbolMakers::makeLabelNode(const LabelNodeSetup&)
{
    return {};
}

tmrender::StreamRef<tmrender::SColorStream> NoSymbolMakers::materialNodeColors(tmrender::ISceneNode&)
{
    return {};
}

boost::shared_ptr<tmrender::ISkinAnimator> NoSymbolMakers::makeAppearAnimator(const AppearAnimatorSetup&)
{
    return {};
}

bool NoSymbolMakers::appearAnimatorStart(const tmrender::ISkinAnimator&, std::uint64_t&, std::vector<std::uint32_t>&)
{
    return false;
}

boost::shared_ptr<tmrender::ISkinAnimator> NoSymbolMakers::makeTexturedAreaAnimator(float)
{
    return {};
}

boost::shared_ptr<tmrender::IMorphAnimator> NoSymbolMakers::makePrimitiveHideAnimator(bool, bool)
{
    return {};
}

boost::shared_ptr<tmrender::IMorphAnimator> NoSymbolMakers::makeParameterAnimator(
    std::uint64_t, const boost::shared_ptr<tmrender::ParameterScaleFactor>&)
{
    return {};
}

void NoSymbolMakers::setParameterDisplayMode(tmrender::IMorphAnimator&, std::int32_t) {}

namespace {

std::mutex g_symbol_makers_mutex;                // guards g_symbol_makers
boost::shared_ptr<ISymbolMakers> g_symbol_makers; // guarded by g_symbol_makers_mutex

} // namespace

void installSymbolMakers(const boost::shared_ptr<ISymbolMakers>& makers)
{
    std::lock_guard<std::mutex> lock(g_symbol_makers_mutex);
    g_symbol_makers = makers;
}

void installSymbolMakersIfNone(const boost::shared_ptr<ISymbolMakers>& makers)
{
    std::lock_guard<std::mutex> lock(g_symbol_makers_mutex);
    if (!g_symbol_makers)
        g_symbol_makers = makers;
}

boost::shared_ptr<ISymbolMakers> symbolMakers()
{
    static const boost::shared_ptr<ISymbolMakers> nothing = boost::make_shared<NoSymbolMakers>();
    std::lock_guard<std::mutex> lock(g_symbol_makers_mutex);
    return g_symbol_makers ? g_symbol_makers : nothing;
}

} // namespace tme
