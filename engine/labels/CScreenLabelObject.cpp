#include "engine/labels/CScreenLabelObject.h"

#include "engine/data/SharedStream.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CTextRenderNode.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tme {
namespace tmrender {

struct CScreenLabelObject::ImplData
{
    ILabelMaterial* material = nullptr;
    CTextRenderNode* renderNode = nullptr; // one count
    tmmath::vector2r size{0, 0};
    StreamRef<SVectorStream> anchorVertices;
    float heightScale = 1.0f;
    std::int32_t verticalAlignmentHint = 3;
    std::int32_t horizontalAlignmentHint = 3;
    std::int32_t styleWord = 0;
    std::uint16_t priority = 0;
    std::int32_t placementState = 0; // 0 undecided, 1 hidden, 2 shown
    labeling::LabelingID labelingId;
    labeling::IInternalData* placementObject = nullptr; // the placement side's
    tmmath::vector2r textOffset{0, 0};
    tmmath::vector2r iconOffset{0, 0};
    std::int32_t verticalAlignment = 3;
    std::int32_t horizontalAlignment = 3;
    std::wstring text;
    float margins[4] = {0, 0, 0, 0};
    bool drawable = false;
    VisibleAreaTracker viewTracker;
    bool measured = false;
    CLabelableRasterSceneNode* partner = nullptr; // not counted

    ITextRenderNodeProvider* provider() const { return material ? material->getTextRenderNodeProvider() : nullptr; }
    bool request(LabelTextRequest& out) const
    {
        const SVectorStream* anchors = anchorVertices.get();
        if (!anchors || !anchors->data || anchors->count == 0 || anchors->components < 2)
            return false;
        out.text = text;
        out.anchor = {anchors->data[0], anchors->data[1], anchors->components >= 3 ? anchors->data[2] : 0.0f};
        out.multiPoint = styleWord;
        out.hAlign = horizontalAlignmentHint;
        out.vAlign = verticalAlignmentHint;
        return true;
    }
};

namespace {

const ISceneViewPort* viewportOf(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

// Along one axis: 0 puts the text after the icon, 2 before it, other values leave it.
float besideIcon(std::int32_t alignment, float extent, float hotspot)
{
    if (alignment == 0)
        return extent * (1.0f - hotspot);
    if (alignment == 2)
        return -(extent * hotspot);
    return 0.0f;
}

} // namespace

CScreenLabelObject::CScreenLabelObject(const SLabelObjectArgs& args) : impl_(boost::make_shared<ImplData>())
{
    ImplData& d = *impl_;
    d.material = args.material;
    d.text = args.text;
    d.anchorVertices.reset(args.anchorPoints);
    d.styleWord = args.multiPoint;
    d.verticalAlignmentHint = args.vAlign;
    d.horizontalAlignmentHint = args.hAlign;
    d.priority = args.priority;
    d.partner = args.icon;
}

CScreenLabelObject::~CScreenLabelObject()
{
    if (labeling::IInternalData* object = impl_->placementObject) {
        impl_->placementObject = nullptr;
        object->release();
    }
    if (CTextRenderNode* node = impl_->renderNode) {
        impl_->renderNode = nullptr;
        release_render_node(node);
    }
}

tmmath::vector2r CScreenLabelObject::iconOffsetDots(const ISceneViewPort* viewport) const
{
    const ImplData& d = *impl_;
    if (!d.partner)
        return {0, 0};
    const SRasterParams icon = d.partner->rasterDescription(viewport);
    return {besideIcon(d.horizontalAlignment, float(icon.imageSize[0]) * icon.scaleFactor, icon.anchor.x),
            besideIcon(d.verticalAlignment, float(icon.imageSize[1]) * icon.scaleFactor, icon.anchor.y)};
}

bool CScreenLabelObject::measure(const ISceneViewPort* viewport)
{
    ImplData& d = *impl_;
    ITextRenderNodeProvider* provider = d.provider();
    LabelTextRequest request;
    if (!provider || !viewport || !d.request(request))
        return false;
    const LabelMetrics metrics = provider->measureLabel(request, *viewport);
    d.textOffset = metrics.offset;
    d.size = {metrics.width, metrics.height};
    d.verticalAlignment = metrics.vAlign;
    d.horizontalAlignment = metrics.hAlign;
    std::copy(metrics.margins, metrics.margins + 4, d.margins);
    const tmmath::vector2r dots = iconOffsetDots(viewport);
    d.iconOffset = {viewport->metresToSpace(viewport->screenToMap(dots.x)),
                    viewport->metresToSpace(viewport->screenToMap(dots.y))};
    return metrics.nearView;
}

bool CScreenLabelObject::measureIfMoved(const ISceneViewPort* viewport)
{
    ImplData& d = *impl_;
    if (d.viewTracker.hasChanged(viewport))
        d.measured = measure(viewport);
    return d.measured;
}

labeling::IObject* CScreenLabelObject::prepareLabel(SRenderTreeContext& context, const labeling::LabelingID& id)
{
    ImplData& d = *impl_;
    measureIfMoved(viewportOf(context));
    if (ITextRenderNodeProvider* provider = d.provider())
        d.heightScale = provider->getScaleFactor();
    d.drawable = d.measured;
    if (!d.drawable)
        return nullptr;
    d.labelingId = id;
    return this;
}

void CScreenLabelObject::prepareRenderNode(SRenderTreeContext& context)
{
    ImplData& d = *impl_;
    measureIfMoved(viewportOf(context));
    ITextRenderNodeProvider* provider = d.provider();
    if (d.renderNode && (!provider || d.renderNode->providerId != provider->getId())) {
        release_render_node(d.renderNode);
        d.renderNode = nullptr;
    }
    LabelTextRequest request;
    if (d.renderNode || !provider || !d.request(request))
        return;
    d.renderNode = provider->createTextRenderNode(request);
    if (d.renderNode)
        ++d.renderNode->refCount;
}

void CScreenLabelObject::submitRenderNode(SRenderTreeContext& context)
{
    ImplData& d = *impl_;
    if (!d.measured || !d.drawable || !d.renderNode)
        return;
    auto* queue = dynamic_cast<CTextRenderNodeList*>(d.provider());
    if (!queue)
        return;
    d.renderNode->setScreenOffset(iconOffsetDots(viewportOf(context)));
    queue->pushBack(d.renderNode);
}

void CScreenLabelObject::releaseLabel()
{
    ImplData& d = *impl_;
    if (labeling::IInternalData* object = d.placementObject) {
        d.placementObject = nullptr;
        object->release();
    }
    if (d.renderNode)
        d.renderNode->releaseRendererResources();
}

labeling::LabelingID CScreenLabelObject::getLabelingId() const
{
    return impl_->labelingId;
}

std::uint32_t CScreenLabelObject::getPriority() const
{
    return impl_->priority;
}

tmmath::vector2r CScreenLabelObject::getSize() const
{
    return impl_->size;
}

std::int32_t CScreenLabelObject::getHorizontalAlignment() const
{
    return impl_->horizontalAlignment;
}

std::int32_t CScreenLabelObject::getVerticalAlignment() const
{
    return impl_->verticalAlignment;
}

tmmath::vector2r CScreenLabelObject::getOffset() const
{
    const ImplData& d = *impl_;
    return {d.textOffset.x + d.iconOffset.x, d.textOffset.y + d.iconOffset.y};
}

void CScreenLabelObject::getMargins(float margins[4]) const
{
    std::copy(impl_->margins, impl_->margins + 4, margins);
}

float CScreenLabelObject::getHeightScale() const
{
    return impl_->heightScale;
}

labeling::IObject* CScreenLabelObject::getPartner()
{
    return impl_->partner;
}

const float* CScreenLabelObject::getAnchorVertices(int* components, int* stride, int* count)
{
    const SVectorStream* anchors = impl_->anchorVertices.get();
    const int n = anchors ? int(anchors->components) : 0;
    if (components)
        *components = n;
    if (stride)
        *stride = n * int(sizeof(float));
    if (count)
        *count = anchors ? int(anchors->count) : 0;
    return anchors ? anchors->data : nullptr;
}

bool CScreenLabelObject::showAt(std::int32_t, float)
{
    ImplData& d = *impl_;
    if (d.partner && !d.partner->isShown()) {
        if (d.placementState != 1)
            d.drawable = false;
        d.placementState = 1;
        return false;
    }
    if (d.placementState == 1)
        d.drawable = true;
    d.placementState = 2;
    return true;
}

void CScreenLabelObject::hide()
{
    ImplData& d = *impl_;
    if (d.placementState == 1)
        return;
    d.drawable = false;
    d.placementState = 1;
}

void CScreenLabelObject::resetVisibility()
{
    impl_->placementState = 0;
}

bool CScreenLabelObject::isShown() const
{
    return impl_->placementState == 2;
}

labeling::IInternalData* CScreenLabelObject::getPlacementObject() const
{
    return impl_->placementObject;
}

void CScreenLabelObject::setPlacementObject(labeling::IInternalData* object)
{
    impl_->placementObject = object;
}

std::int32_t CScreenLabelObject::placementState() const
{
    return impl_->placementState;
}

bool CScreenLabelObject::isDrawable() const
{
    return impl_->drawable;
}

CTextRenderNode* CScreenLabelObject::textRenderNode() const
{
    return impl_->renderNode;
}

boost::shared_ptr<ILabelObject> EngineLabelObjectMakers::makeScreenLabelObject(const SLabelObjectArgs& args)
{
    if (!args.material)
        return {};
    return boost::make_shared<CScreenLabelObject>(args);
}

} // namespace tmrender
} // namespace tme
