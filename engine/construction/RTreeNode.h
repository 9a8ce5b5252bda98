#pragma once

#include "engine/data/mutex.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tme {
namespace tmrender {

// What a leaf of a spatial tree points at in the geometry section, and what the loader made of
// it. `loaded` and `content` change after construction, only under the tree's lock.
struct RTreeLeafData
{
    std::uint16_t object_count = 0;
    std::uint32_t geometry_start = 0;
    std::uint32_t first_object = 0;
    std::uint16_t capacity_hint = 0;
    bool loaded = false;
    boost::shared_ptr<void> content;
};

// A node of a sublayer's spatial tree: bounds in the map's integer units, children through
// first child then next sibling, leaf data on leaves. A node owns its first-child subtree and
// its next-sibling chain; destruction frees them without recursion. A root may keep its tree's
// lock alive (keepLock), so that a tree handed out outlives the section that made it.
class RTreeNode
{
public:
    // From record bytes at `cursor`, which advances past every field read: bounds, the height
    // when `hasHeights`, and for a leaf u16 object count, u32 geometry start, u16 capacity hint.
    RTreeNode(const unsigned char* record, std::size_t& cursor, bool hasHeights, std::uint32_t firstObject,
              unicore::mutex* lock, bool isLeaf)
        : lock_(lock)
    {
        minX_ = Take<std::int32_t>(record, cursor);
        minY_ = Take<std::int32_t>(record, cursor);
        maxX_ = Take<std::int32_t>(record, cursor);
        maxY_ = Take<std::int32_t>(record, cursor);
        height_ = hasHeights ? Take<std::int32_t>(record, cursor) : 0;
        if (isLeaf) {
            leaf_ = new RTreeLeafData;
            leaf_->object_count = Take<std::uint16_t>(record, cursor);
            leaf_->geometry_start = Take<std::uint32_t>(record, cursor);
            leaf_->capacity_hint = Take<std::uint16_t>(record, cursor);
            leaf_->first_object = firstObject;
            isLeaf_ = 1;
        }
    }
    // An internal node.
    RTreeNode(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY, std::int32_t height,
              unicore::mutex* lock)
        : minX_(minX), minY_(minY), maxX_(maxX), maxY_(maxY), height_(height), lock_(lock)
    {
    }
    // A leaf.
    RTreeNode(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY, std::int32_t height,
              std::uint16_t objectCount, std::uint32_t geometryStart, std::uint32_t geometryEnd,
              std::uint32_t firstObject, std::uint16_t capacityHint, unicore::mutex* lock)
        : minX_(minX), minY_(minY), maxX_(maxX), maxY_(maxY), height_(height), leaf_(new RTreeLeafData),
          isLeaf_(1), geometryEnd_(geometryEnd), lock_(lock)
    {
        leaf_->object_count = objectCount;
        leaf_->geometry_start = geometryStart;
        leaf_->first_object = firstObject;
        leaf_->capacity_hint = capacityHint;
    }
    RTreeNode(const RTreeNode&) = delete;
    RTreeNode& operator=(const RTreeNode&) = delete;

    ~RTreeNode()
    {
        std::vector<RTreeNode*> pending;
        Release(pending);
        while (!pending.empty()) {
            RTreeNode* node = pending.back();
            pending.pop_back();
            node->Release(pending);
            delete node;
        }
        delete leaf_;
    }

    void setNextSibling(RTreeNode* node) { nextSibling_ = node; }
    void setFirstChild(RTreeNode* node) { firstChild_ = node; }
    void setGeometryEnd(std::uint32_t end) { geometryEnd_ = end; }
    void keepLock(const boost::shared_ptr<unicore::mutex>& lock) { lockOwner_ = lock; }

    RTreeNode* nextSibling() const { return nextSibling_; }
    RTreeNode* firstChild() const { return firstChild_; }
    std::int32_t minX() const { return minX_; }
    std::int32_t minY() const { return minY_; }
    std::int32_t maxX() const { return maxX_; }
    std::int32_t maxY() const { return maxY_; }
    std::int32_t height() const { return height_; }
    RTreeLeafData* leafData() const { return leaf_; }
    bool isLeaf() const { return isLeaf_ != 0; }
    std::uint32_t geometryEnd() const { return geometryEnd_; }
    unicore::mutex* lock() const { return lock_; }

private:
    template <typename T>
    static T Take(const unsigned char* record, std::size_t& cursor)
    {
        T value;
        std::memcpy(&value, record + cursor, sizeof value);
        cursor += sizeof value;
        return value;
    }
    // Hands the owned links to `pending` and forgets them.
    void Release(std::vector<RTreeNode*>& pending)
    {
        if (firstChild_)
            pending.push_back(firstChild_);
        if (nextSibling_)
            pending.push_back(nextSibling_);
        firstChild_ = nextSibling_ = nullptr;
    }

    RTreeNode* nextSibling_ = nullptr;
    RTreeNode* firstChild_ = nullptr;
    std::int32_t minX_ = 0;
    std::int32_t minY_ = 0;
    std::int32_t maxX_ = 0;
    std::int32_t maxY_ = 0;
    std::int32_t height_ = 0;
    RTreeLeafData* leaf_ = nullptr;
    std::uint8_t isLeaf_ = 0;
    std::uint32_t geometryEnd_ = 0;
    unicore::mutex* lock_;
    boost::shared_ptr<unicore::mutex> lockOwner_;
};

} // namespace tmrender
} // namespace tme
