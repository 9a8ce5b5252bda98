#include "engine/labels/LabelingTree.h"

#include "engine/labels/LabelingPath.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SColorStream.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {
namespace labeling {

using tmmath::vector2r;
using real = tmmath::hardfloat::real32_t;

// --- CLinkList

void CLinkList::insertByPriority(SRecordPool<SLabelLink>& pool, CObject* object, bool registerLink)
{
    SLabelLink* link = pool.acquire();
    link->owner = this;
    link->object = object;
    if (registerLink)
        object->links.insert(std::upper_bound(object->links.begin(), object->links.end(), link), link);
    const std::uint32_t p = object->priority;
    if (!head) {
        head = tail = link;
        return;
    }
    // A newcomer goes after its equals, so among equal priorities the earlier one (the smaller
    // identity, as the queue is sorted) is tested first and wins.
    if (p > head->object->priority) {
        link->next = head;
        head->prev = link;
        head = link;
        return;
    }
    if (p <= tail->object->priority) {
        link->prev = tail;
        tail->next = link;
        tail = link;
        return;
    }
    SLabelLink* at = head;
    while (at->object->priority >= p)
        at = at->next;
    link->prev = at->prev;
    link->next = at;
    at->prev->next = link;
    at->prev = link;
}

void CLinkList::unlink(SLabelLink* link)
{
    (link->prev ? link->prev->next : head) = link->next;
    (link->next ? link->next->prev : tail) = link->prev;
    link->prev = link->next = nullptr;
    link->owner = nullptr;
}

bool CLinkList::listHasBlockingOverlap(SLabelLink* link)
{
    CObject* a = link->object;
    for (SLabelLink* l = head; l; l = l->next) {
        CObject* b = l->object;
        if (l == link || b->state < 0 || !intersects(b->labelOutline, a->labelOutline))
            continue;
        if (a->source->getPartner() == b->source || b->source->getPartner() == a->source)
            continue;
        if (a->priority < b->priority)
            return true;
        b->hide();
    }
    return false;
}

bool CLinkList::listHasShownOverlap(SLabelLink* link, const SConvexOutline& outline)
{
    for (SLabelLink* l = head; l; l = l->next)
        if (l != link && l->object->state >= 1 && intersects(l->object->labelOutline, outline))
            return true;
    return false;
}

bool CLinkList::hasBlockingOverlap(SLabelLink* link)
{
    return listHasBlockingOverlap(link);
}

bool CLinkList::hasShownOverlap(SLabelLink* link, const SConvexOutline& outline)
{
    return listHasShownOverlap(link, outline);
}

// --- CNode

template <typename Test>
bool CNode::searchDown(Test& test)
{
    if (test(this))
        return true;
    for (CNode* child : children)
        if (child && child->occupied && child->searchDown(test))
            return true;
    return false;
}

template <typename Test>
bool CNode::searchRelated(Test&& test)
{
    CNode* ancestors[8];
    int count = 0;
    for (CNode* up = parent; up && count < 8; up = up->parent)
        ancestors[count++] = up;
    while (count > 0)
        if (test(ancestors[--count]))
            return true;
    return searchDown(test);
}

bool CNode::hasBlockingOverlap(SLabelLink* link)
{
    return searchRelated([link](CNode* node) { return node->listHasBlockingOverlap(link); });
}

bool CNode::hasShownOverlap(SLabelLink* link, const SConvexOutline& shape)
{
    return searchRelated([link, &shape](CNode* node) { return node->listHasShownOverlap(link, shape); });
}

void CNode::setRegion(const vector2r corners[4])
{
    region.build(corners[0], corners[1], corners[2], corners[3]);
    outline.viewOf(region);
    size = region.size();
    inverseSize = {size.x == 0.0f ? real::Max : 1.0f / size.x, size.y == 0.0f ? real::Max : 1.0f / size.y};
}

bool CNode::insert(CObject* object)
{
    if (!intersects(outline, object->reachOutline))
        return false;
    occupied = 1;
    if (depth > 4 || object->size.x * inverseSize.x >= 2.0f || object->size.y * inverseSize.y >= 2.0f) {
        insertByPriority(tree->linkPool(), object, true);
        return true;
    }
    if (!subdivided) {
        for (int k = 0; k < 4; ++k) {
            CNode* child = tree->acquireNode();
            child->tree = tree;
            child->parent = this;
            child->depth = std::uint8_t(depth + 1);
            vector2r corners[4];
            region.quadrant(k, corners);
            child->setRegion(corners);
            children[k] = child;
            childBounds[k] = child->region.bounds;
        }
        subdivided = 1;
    }
    const tmmath::rect2r& reach = *object->reachOutline.bounds; // set: the object meets this cell
    for (int k = 0; k < 4; ++k) {
        const tmmath::rect2r& cell = childBounds[k];
        if (cell.maxX < reach.minX || cell.maxY < reach.minY || reach.maxX < cell.minX || reach.maxY < cell.minY)
            continue; // as intersects() would answer
        children[k]->insert(object);
    }
    return true;
}

void CNode::clear()
{
    unlinkAll();
    occupied = 0;
    for (CNode* child : children)
        if (child && child->occupied)
            child->clear();
}

void CNode::drop()
{
    unlinkAll();
    occupied = 0;
    for (CNode*& child : children) {
        if (child)
            child->drop();
        child = nullptr;
    }
    subdivided = 0;
}

void CNode::drawDebug(CAlphaColorRenderNode& overlay) const
{
    if (head)
        addDebugLoop(overlay, outline.points, outline.pointCount, head != tail ? 2 : 0);
    for (const CNode* child : children)
        if (child)
            child->drawDebug(overlay);
}

// --- CTree

CTree::CTree(int layoutModeAnswer) : layoutMode_(layoutModeAnswer == 1 ? 1 : 0)
{
    root_.tree = this;
}

CTree::~CTree()
{
    reset();
}

void CTree::beginFrame(const ISceneViewPort* viewport)
{
    if (frames_++ != 0 || !viewport)
        return;
    context_.refresh(viewport);
    const ISceneViewPort::Trapezium& area = viewport->getVisibleArea();
    const vector2r corners[4] = {area.corners[0], area.corners[1], area.corners[3], area.corners[2]};
    // The cells of the last frame serve while the visible area stays where it was.
    if (regionSet_ && std::equal(corners, corners + 4, root_.region.corners))
        return;
    root_.drop();
    nodes_.recycle();
    root_.setRegion(corners);
    regionSet_ = true;
}

void CTree::usableArea(IObject* source, SQuadRegion& region) const
{
    const ISceneViewPort* view = context_.viewport;
    const vector2r& screen = view->getScreenSize();
    const float top = float(source->getTopInset());
    const float bottom = screen.y - float(source->getBottomInset());
    const float side = float(source->getSideInset());
    const vector2r corners[4] = {{side, top}, {screen.x - side, top}, {screen.x - side, bottom}, {side, bottom}};
    vector2r onMap[4];
    for (int i = 0; i < 4; ++i) {
        const tmmath::vector3r p = view->screenToMapPlane(corners[i]);
        onMap[i] = {p.x, p.y};
    }
    region.build(onMap[0], onMap[1], onMap[2], onMap[3]);
}

CObject* CTree::makeObject(IObject* source, std::int32_t kind)
{
    switch (kind) {
    case 0: return new CFixedanchorObject(source);
    case 1: return new CAnchorpointObject(source);
    case 2: return new CRectangularObject(source);
    case 3: return new CDirectionalObject(source, layoutMode_);
    case 4: return new CPolygonalObject(source);
    default: return nullptr;
    }
}

void CTree::addSource(IObject* source)
{
    if (!source || !context_.viewport)
        return;
    IInternalData* held = source->getPlacementObject();
    CObject* object = held ? held->treeObject() : nullptr;
    if (held && !object)
        held->release(); // not the tree's: replaced
    if (object && object->source != source)
        object = nullptr; // another source's object: never reused here
    if (object && object->filedIn)
        return; // offered twice in one frame
    if (!object) {
        object = makeObject(source, source->getPlacementKind());
        if (!object)
            return;
        source->setPlacementObject(object);
    }
    object->setCache(cache_);
    if (CDirectionalObject* path = object->pathObject()) {
        usableArea(source, usable_);
        SConvexOutline view;
        view.viewOf(usable_);
        path->refresh(source, view);
    }
    object->filedIn = this;
    object->update(context_, root_.outline);
    if (object->state < 0)
        object->park();
    else
        pending_.push_back(object);
}

void CTree::insertPending()
{
    std::sort(pending_.begin(), pending_.end(), [](const CObject* a, const CObject* b) {
        if (a->priority != b->priority)
            return a->priority > b->priority;
        return a->id < b->id;
    });
    for (CObject* object : pending_) {
        if (root_.insert(object)) {
            insertByPriority(links_, object, false);
        } else {
            object->hide();
            object->park();
        }
    }
    pending_.clear();
}

void CTree::resolveOverlaps()
{
    for (SLabelLink* l = head; l; l = l->next) {
        CObject* object = l->object;
        if (object->state < 0)
            continue;
        bool blocked = false;
        for (SLabelLink* link : object->links)
            if (link->owner->hasBlockingOverlap(link)) {
                blocked = true;
                break;
            }
        if (blocked)
            object->hide();
        else
            object->place();
    }
}

void CTree::retryHidden()
{
    for (SLabelLink* l = head; l; l = l->next)
        if (l->object->state < 0)
            l->object->retry();
}

void CTree::placeAll()
{
    insertPending();
    resolveOverlaps();
}

void CTree::retryAll()
{
    if (layoutMode_ == 1)
        retryHidden();
}

void CTree::endFrame()
{
    for (SLabelLink* l = head; l; l = l->next)
        l->object->park();
    for (CObject* object : pending_)
        object->park();
    unlinkAll();
    pending_.clear();
    root_.clear();
    links_.recycle();
    frames_ = 0;
}

void CTree::reset()
{
    for (CObject* object : pending_)
        object->park();
    pending_.clear();
    SLabelLink* l = head;
    unlinkAll();
    for (; l; l = l->next) {
        l->object->filedIn = nullptr;
        l->object->links.clear();
        delete l->object;
    }
    root_.drop();
    regionSet_ = false;
    links_.free();
    nodes_.free();
    frames_ = 0;
}

void CTree::drawDebug(SRenderTreeContext& context)
{
    if (!context.renderList)
        return;
    auto* overlay = new CAlphaColorRenderNode;
    overlay->setLineWidth(1);
    const StreamRef<SColorStream> colours(
        new SColorStream({0xC89D9D00u, 0xC8004FC8u, 0xC8C800C8u, 0xFF000000u, 0xFFFF0000u}));
    overlay->setColorStream(colours.get());
    context.renderList->pushBack(overlay);
    for (SLabelLink* l = head; l; l = l->next)
        l->object->drawDebug(*overlay);
    root_.drawDebug(*overlay);
}

void CTree::forget(CObject* object)
{
    pending_.erase(std::remove(pending_.begin(), pending_.end(), object), pending_.end());
    for (SLabelLink* link : object->links)
        if (link->owner)
            link->owner->unlink(link);
    object->links.clear();
    for (SLabelLink* l = head; l; l = l->next)
        if (l->object == object) {
            unlink(l);
            break;
        }
    object->filedIn = nullptr;
}

} // namespace labeling
} // namespace tmrender
} // namespace tme
