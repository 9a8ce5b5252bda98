#pragma once

#include "engine/labels/ConvexOutline.h"
#include "engine/labels/LabelingObjects.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace tme {
namespace tmrender {

class CAlphaColorRenderNode;
class ISceneViewPort;
struct SRenderTreeContext;

namespace labeling {

class CLinkList;

// One placement object in one list; links come from the tree's pool and are never freed alone.
struct SLabelLink
{
    CLinkList* owner = nullptr;
    CObject* object = nullptr;
    SLabelLink* prev = nullptr;
    SLabelLink* next = nullptr;
};

// Records handed out in blocks of 256; recycling keeps them, freeing deletes them.
template <typename T>
class SRecordPool
{
public:
    T* acquire()
    {
        if (count_ == blocks_.size() * block_size) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.emplace_back(new T[block_size]());
        }
        T* record = &blocks_[count_ / block_size][count_ % block_size];
        ++count_;
        record->~T();
        return new (record) T();
    }
    void recycle() { count_ = 0; }
    void free()
    {
        blocks_.clear();
        count_ = 0;
    }
    std::size_t capacity() const { return blocks_.size() * block_size; }
    std::size_t inUse() const { return count_; }

private:
    static constexpr std::size_t block_size = 256;
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t count_ = 0;
};

// A list of placement objects ordered by priority, highest first.
class CLinkList
{
public:
    virtual ~CLinkList() = default;

    // The objects of this list (or, for a quadtree node, of its related cells) that the link's
    // object meets: lower ones still undecided are hidden; true when a higher one blocks it.
    virtual bool hasBlockingOverlap(SLabelLink* link);
    // True when `outline` meets the label outline of a shown object other than the link's.
    virtual bool hasShownOverlap(SLabelLink* link, const SConvexOutline& outline);

    // Links `object` in priority order; `registerLink` also files the link with the object.
    void insertByPriority(SRecordPool<SLabelLink>& pool, CObject* object, bool registerLink);
    // Takes the link out of this list.
    void unlink(SLabelLink* link);
    // Forgets every link without touching the objects.
    void unlinkAll() { head = tail = nullptr; }
    bool empty() const { return head == nullptr; }

    SLabelLink* head = nullptr;
    SLabelLink* tail = nullptr;

protected:
    bool listHasBlockingOverlap(SLabelLink* link);
    bool listHasShownOverlap(SLabelLink* link, const SConvexOutline& outline);
};

// One cell of the region quadtree over the visible map area.
class CNode : public CLinkList
{
public:
    // Ancestors from the root down, the node, then its descendants depth first.
    bool hasBlockingOverlap(SLabelLink* link) override;
    bool hasShownOverlap(SLabelLink* link, const SConvexOutline& outline) override;

    void setRegion(const tmmath::vector2r corners[4]);
    // Files the object in this cell or its descendants; false when it misses the cell.
    bool insert(CObject* object);
    // Unlinks the lists of this cell and of its descendants filed in this frame; the cells stay
    // for the next frame over the same region.
    void clear();
    // Clears and drops the children.
    void drop();
    // Adds the outlines of this cell and its descendants that hold objects to the overlay.
    void drawDebug(CAlphaColorRenderNode& overlay) const;

    CTree* tree = nullptr;
    CNode* parent = nullptr;
    CNode* children[4] = {nullptr, nullptr, nullptr, nullptr};
    // The children's bounds side by side, so that an object passes by the children it misses
    // without reading them.
    tmmath::rect2r childBounds[4];
    std::uint8_t depth = 0;
    std::uint8_t subdivided = 0;
    // Set when an object met this cell in this frame; the searches and the clearing skip the
    // cells that are not, as their lists are empty.
    std::uint8_t occupied = 0;
    SQuadRegion region;
    SConvexOutline outline; // a view of region
    tmmath::vector2r size{0, 0};
    tmmath::vector2r inverseSize{0, 0};

private:
    template <typename Test>
    bool searchRelated(Test&& test);
    template <typename Test>
    bool searchDown(Test& test);
};

// The label placement of a frame: sources offered while the scene is traversed are measured,
// filed in a quadtree over the visible area, shown in priority order without overlap, retried
// in layout mode 1 and handed back to their sources at the end of the frame. Scene thread only;
// the tree never owns a source. Not copyable.
class CTree : public CLinkList, public IPlacementTree
{
public:
    // Layout mode 1 (centred path labels, second pass) when the answer is 1, else 0.
    explicit CTree(int layoutModeAnswer);
    ~CTree() override;
    CTree(const CTree&) = delete;
    CTree& operator=(const CTree&) = delete;

    void setLabelingCache(LabelingCache* labelingCache) { cache_ = labelingCache; }
    LabelingCache* labelingCache() const { return cache_; }
    // Only the first call after a reset acts: reads the viewport and sets the root region.
    void beginFrame(const ISceneViewPort* viewport);
    void addSource(IObject* source) override;
    // Files the queued objects and runs the first pass.
    void placeAll();
    // Layout mode 1 only: every hidden object retries against the shown ones.
    void retryAll();
    // Soft reset: every object goes back to its source, the links are recycled; the cells stay
    // for a next frame over the same visible area.
    void endFrame();
    // Hard reset: the objects of the list are destroyed and the pools freed.
    void reset();
    // Appends the debug overlay to the context's render list: every object's outlines, and the
    // cells that hold objects (colour 2 with more than one, else 0).
    void drawDebug(SRenderTreeContext& context);

    int layoutMode() const { return layoutMode_; }
    const SPlacementContext& placementContext() const { return context_; }
    const CNode& root() const { return root_; }
    std::size_t pendingCount() const { return pending_.size(); }
    std::size_t linkCapacity() const { return links_.capacity(); }
    std::size_t nodeCapacity() const { return nodes_.capacity(); }

    // Takes a destroyed object out of the queue and every list that still holds it.
    void forget(CObject* object);
    CNode* acquireNode() { return nodes_.acquire(); }
    SRecordPool<SLabelLink>& linkPool() { return links_; }

private:
    void insertPending();
    void resolveOverlaps();
    void retryHidden();
    // The usable screen area of a path source mapped onto the map plane.
    void usableArea(IObject* source, SQuadRegion& region) const;
    CObject* makeObject(IObject* source, std::int32_t kind);

    CNode root_;
    bool regionSet_ = false; // the root's region and cells are kept for the next frame
    int frames_ = 0;
    SPlacementContext context_;
    SRecordPool<SLabelLink> links_;
    SRecordPool<CNode> nodes_;
    int layoutMode_;
    std::vector<CObject*> pending_;
    LabelingCache* cache_ = nullptr;
    SQuadRegion usable_;
};

} // namespace labeling
} // namespace tmrender
} // namespace tme
