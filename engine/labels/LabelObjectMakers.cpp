#include "engine/labels/LabelObjectMakers.h"

#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/labels/CMapLabelObject.h"
#include "engine/labels/CScreenLabelObject.h"
#include "engine/labels/ILabelObject.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace tme {
namespace tmrender {

namespace {

std::mutex g_label_makers_mutex;                     // guards g_label_makers
boost::shared_ptr<ILabelObjectMakers> g_label_makers; // guarded by g_label_makers_mutex

} // namespace

boost::shared_ptr<ILabelObject> EngineLabelObjectMakers::makeMapLabelObject(const SLabelObjectArgs& args)
{
    if (!args.material)
        return {};
    return boost::make_shared<CMapLabelObject>(args);
}

CLabelMaterialRenderNode* EngineLabelObjectMakers::makeLabelMaterialRenderNode()
{
    return new CMapLabelMaterialRenderNode;
}

void installLabelObjectMakers(const boost::shared_ptr<ILabelObjectMakers>& makers)
{
    std::lock_guard<std::mutex> lock(g_label_makers_mutex);
    g_label_makers = makers;
}

boost::shared_ptr<ILabelObjectMakers> labelObjectMakers()
{
    std::lock_guard<std::mutex> lock(g_label_makers_mutex);
    if (!g_label_makers)
        g_label_makers = boost::make_shared<EngineLabelObjectMakers>();
    return g_label_makers;
}

} // namespace tmrender
} // namespace tme
