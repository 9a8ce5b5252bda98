#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// A node of a render tree. It sits in at most one list at a time through `next`; `refCount`
// counts its holders (the list that links it and every scene node that caches it), plainly, not
// atomically: render nodes are built, linked, drawn and released by the drawing thread only. A
// new node has the count 0 and must be linked or cached at once; the holder that drops the count
// to 0 deletes it.
class CRenderNode
{
public:
    CRenderNode() = default;
    CRenderNode(const CRenderNode&) = delete;
    CRenderNode& operator=(const CRenderNode&) = delete;
    virtual ~CRenderNode() = default;
    // Releases every list the node owns; called when a list drops the node, so releasing a tree
    // of render nodes empties it depth first. A plain node owns none.
    virtual void clear() {}

    CRenderNode* next = nullptr;
    std::int32_t refCount = 0;
    // Non-zero: the list's owner skips the node when drawing.
    std::uint8_t hidden = 0;
};

// What the lists use to reach the link fields of their nodes.
class CRenderNodeAccess
{
protected:
    static void addRef(CRenderNode& node) { ++node.refCount; }
    // Drops one count; deletes the node when that was the last.
    static void release(CRenderNode& node)
    {
        if (--node.refCount <= 0)
            delete &node;
    }
};

// A singly linked list of render nodes through their `next`; it holds one count on each linked
// node. Appending and clearing allocate nothing.
template <typename T>
class CRenderNodeList : public CRenderNodeAccess
{
public:
    CRenderNodeList() = default;
    CRenderNodeList(const CRenderNodeList&) = delete;
    CRenderNodeList& operator=(const CRenderNodeList&) = delete;
    ~CRenderNodeList() { clear(); }

    // Links `node` last with one count and makes it visible. Callers that must leave hidden
    // primitives out test their flags first.
    void pushBack(T* node)
    {
        addRef(*node);
        node->next = nullptr;
        node->hidden = 0;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
    }

    // Unlinks every node from the head: its link is cleared, its own clear runs, then one count
    // is dropped (deleting it at 0). The list is empty afterwards.
    void clear()
    {
        T* node = head;
        head = tail = nullptr;
        while (node) {
            T* following = static_cast<T*>(node->next);
            node->next = nullptr;
            node->clear();
            release(*node);
            node = following;
        }
    }

    bool empty() const { return head == nullptr; }

    // Calls visit(node) on every linked node from the head.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (T* node = head; node; node = static_cast<T*>(node->next))
            visit(*node);
    }

    T* head = nullptr;
    T* tail = nullptr;
};

} // namespace tmrender
} // namespace tme
