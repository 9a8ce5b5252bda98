#include "engine/construction/CPhase3DSceneNode.h"

#include "engine/construction/ProjectSceneNode.h"
#include "engine/construction/RenderingOrder.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {
constexpr std::uint32_t model_mesh_code = 0xB10110;
constexpr std::uint32_t flat_content_bit = 0x100;

// The scene context of one project while its content is constructed.
class Phase3dSceneContext : public ISceneContext
{
public:
    ISceneViewPort* getViewPort() const override { return viewport; }
    ISceneViewPort* viewport = nullptr;
};

// Puts the context's visible rectangle, scene context and depth test back however the
// construction ends.
class ContextRestorer
{
public:
    explicit ContextRestorer(SRenderTreeContext& context) : context_(context), sceneContext_(context.sceneContext)
    {
        std::copy(context.visibleRect, context.visibleRect + 4, visibleRect_);
    }
    ~ContextRestorer()
    {
        std::copy(visibleRect_, visibleRect_ + 4, context_.visibleRect);
        context_.sceneContext = sceneContext_;
        context_.depthTest = 0;
    }
    ContextRestorer(const ContextRestorer&) = delete;
    ContextRestorer& operator=(const ContextRestorer&) = delete;

private:
    SRenderTreeContext& context_;
    ISceneContext* sceneContext_;
    float visibleRect_[4];
};

// Proper or touching crossing of segments a→b and c→d; parallel segments never cross.
bool segmentsCross(const tmmath::vector2r& a, const tmmath::vector2r& b, const tmmath::vector2r& c,
                   const tmmath::vector2r& d)
{
    const float rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const float denominator = rx * sy - ry * sx;
    if (denominator == 0.0f)
        return false;
    const float t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
    const float u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// Whether p lies in the triangle a b c, edges included; a degenerate triangle holds nothing.
bool inTriangle(const tmmath::vector2r& p, const tmmath::vector2r& a, const tmmath::vector2r& b,
                const tmmath::vector2r& c)
{
    const auto side = [](const tmmath::vector2r& p, const tmmath::vector2r& q, const tmmath::vector2r& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if (side(a, b, c) == 0.0f)
        return false;
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

bool isFootprintNode(const ISceneNode& node, std::uint32_t code)
{
    return ISceneNode::passesFor(node.typeCode(), code) &&
           dynamic_cast<const IProjectBoundRectSceneNode*>(&node) != nullptr;
}
} // namespace

CPhase3DSceneNode::~CPhase3DSceneNode() = default;

void CPhase3DSceneNode::register_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node)
{
    auto found = projects_.find(project->getId());
    if (found == projects_.end()) {
        ProjectEntry entry;
        entry.project = project;
        entry.viewPort = project->getViewPort();
        found = projects_.emplace(project->getId(), std::move(entry)).first;
    }
    if (found->second.nodes.insert(node).second)
        found->second.collectAgain = true;
    addChild(node);
}

void CPhase3DSceneNode::unregister_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node)
{
    const auto found = projects_.find(project->getId());
    if (found == projects_.end())
        throw std::runtime_error("CPhase3DSceneNode::unregister_project_node: project is not registered");
    if (found->second.nodes.count(node) == 0)
        throw std::runtime_error("CPhase3DSceneNode::unregister_project_node: project node is not registered");
    if (found->second.nodes.size() > 1) {
        found->second.nodes.erase(node);
        // The collected lists may hold content of the node that leaves.
        found->second.collectAgain = true;
    } else {
        projects_.erase(found);
    }
    if (node->getParent())
        node->setParent(nullptr);
}

void CPhase3DSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    Phase3dSceneContext sceneContext;
    for (auto& project : projects_) {
        ProjectEntry& entry = project.second;
        ISceneViewPort* viewport = entry.viewPort;
        if (!viewport)
            continue;
        const int type = viewport->getProjectionMode();
        if (type < 0 || type > 2)
            throw std::runtime_error("CPhase3DSceneNode::constructRenderTree: unknown projection type");
        const ContextRestorer restore(context);
        const tmmath::trapezium<tmmath::hardfloat::real32_t>& area = viewport->getLoadingArea();
        context.visibleRect[0] = area.bounds.minX;
        context.visibleRect[1] = area.bounds.minY;
        context.visibleRect[2] = area.bounds.maxX;
        context.visibleRect[3] = area.bounds.maxY;
        sceneContext.viewport = viewport;
        context.sceneContext = &sceneContext;
        bool straightDown = false;
        if (type != 0) {
            const tmmath::matrix4r& m = viewport->getViewMatrix();
            const float a = m[4] * m[9] - m[5] * m[8];
            const float b = m[8] * m[1] - m[0] * m[9];
            straightDown = a == 0.0f && b == 0.0f;
        }
        if (straightDown) {
            const std::vector<SceneNodePtr> nodes(entry.nodes.begin(), entry.nodes.end());
            for (const SceneNodePtr& node : nodes)
                node->constructRenderTree(context);
        } else {
            constructProject(context, entry);
        }
    }
}

void CPhase3DSceneNode::constructProject(SRenderTreeContext& context, ProjectEntry& entry)
{
    const bool changed = entry.project->getGeometryChangedFlag();
    if (changed || entry.collectAgain) {
        entry.collectAgain = false;
        entry.plainNodes.clear();
        entry.meshNodes.clear();
        entry.orderedNodes.clear();
        std::vector<ISceneNode*> unordered;
        collectProjectContent(entry, unordered);
        if (!unordered.empty()) {
            std::vector<ISceneNode*> ordered;
            orderByDepth(*entry.viewPort, unordered, ordered);
            entry.orderedNodes.assign(ordered.begin(), ordered.end());
        }
    }
    for (const SceneNodePtr& node : entry.plainNodes)
        node->constructRenderTree(context);
    const auto asList = [](const std::vector<SceneNodePtr>& nodes) {
        std::vector<ISceneNode*> list;
        list.reserve(nodes.size());
        for (const SceneNodePtr& node : nodes)
            list.push_back(node.get());
        return list;
    };
    if (!entry.meshNodes.empty()) {
        constructInCustomOrder(context, this, asList(entry.meshNodes));
        context.depthTest = 1;
    }
    if (!entry.orderedNodes.empty())
        constructInCustomOrder(context, this, asList(entry.orderedNodes));
    context.depthTest = 0;
}

void CPhase3DSceneNode::collectProjectContent(ProjectEntry& entry, std::vector<ISceneNode*>& unordered) const
{
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& area = entry.viewPort->getLoadingArea();
    std::vector<ISceneNode*> stack;
    for (ISceneNode* root : entry.nodes) {
        stack.push_back(root);
        while (!stack.empty()) {
            ISceneNode* node = stack.back();
            stack.pop_back();
            if (node->flags & hidden_mask)
                continue;
            if (node->flags & flat_content_bit) {
                entry.plainNodes.emplace_back(node);
                continue;
            }
            if (isFootprintNode(*node, model_mesh_code)) {
                auto* footprint = dynamic_cast<IProjectBoundRectSceneNode*>(node);
                footprint->computeFootprint();
                if (overlapsViewArea(footprint->getProjectBoundRect(), area))
                    entry.meshNodes.emplace_back(node);
                continue;
            }
            if (isFootprintNode(*node, CPrimitiveSetWithHeightSceneNode::type_code)) {
                auto* footprint = dynamic_cast<IProjectBoundRectSceneNode*>(node);
                footprint->computeFootprint();
                if (overlapsViewArea(footprint->getProjectBoundRect(), area))
                    unordered.push_back(node);
                continue;
            }
            // Children first to last: pushed last to first.
            for (ISceneNode* child = node->getLastChild(); child; child = child->getPrevSibling())
                stack.push_back(child);
        }
    }
}

bool CPhase3DSceneNode::overlapsViewArea(const tmmath::rect2r& rect,
                                         const tmmath::trapezium<tmmath::hardfloat::real32_t>& area)
{
    const tmmath::rect2r& box = area.bounds;
    if (rect.minX > box.maxX || rect.maxX < box.minX || rect.minY > box.maxY || rect.maxY < box.minY)
        return false;
    const tmmath::vector2r* c = area.corners;
    if (c[0].x >= rect.minX && c[0].x <= rect.maxX && c[0].y >= rect.minY && c[0].y <= rect.maxY)
        return true;
    const tmmath::vector2r corner{rect.minX, rect.minY};
    if (inTriangle(corner, c[0], c[1], c[2]) || inTriangle(corner, c[1], c[2], c[3]))
        return true;
    const tmmath::vector2r r[4] = {
        {rect.minX, rect.minY}, {rect.maxX, rect.minY}, {rect.maxX, rect.maxY}, {rect.minX, rect.maxY}};
    const tmmath::vector2r* edges[4][2] = {{&c[0], &c[1]}, {&c[1], &c[3]}, {&c[3], &c[2]}, {&c[2], &c[0]}};
    for (int i = 0; i < 4; ++i)
        for (const auto& edge : edges)
            if (segmentsCross(r[i], r[(i + 1) % 4], *edge[0], *edge[1]))
                return true;
    return false;
}

} // namespace tmrender
} // namespace tme
