#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// A node of a render tree. `refCount` counts the lists that hold the node (plain, not atomic:
// a render tree is built and drawn by one thread at a time).
class CRenderNode
{
public:
    virtual ~CRenderNode() = default;
    // Empties the node's own lists of child nodes; a plain node has none.
    virtual void clearChildren() {}

    CRenderNode* next = nullptr;
    std::int32_t refCount = 0;
    std::uint8_t hidden = 0;
};

// Gives the lists access to the link fields of their nodes.
class CRenderNodeAccess
{
};

// A singly linked list of render nodes through their `next`; holds one `refCount` of each.
template <typename Node>
class CRenderNodeList : public CRenderNodeAccess
{
public:
    CRenderNodeList() = default;
    CRenderNodeList(const CRenderNodeList&) = delete;
    CRenderNodeList& operator=(const CRenderNodeList&) = delete;
    ~CRenderNodeList() { clear(); }

    void append(Node* node)
    {
        node->next = nullptr;
        ++node->refCount;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
    }

    // Unlinks every node in order, empties its children and deletes it when no list holds it.
    void clear()
    {
        Node* node = head;
        head = tail = nullptr;
        while (node) {
            Node* following = static_cast<Node*>(node->next);
            node->next = nullptr;
            node->clearChildren();
            if (--node->refCount <= 0)
                delete node;
            node = following;
        }
    }

    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (Node* node = head; node; node = static_cast<Node*>(node->next))
            visit(*node);
    }

    Node* head = nullptr;
    Node* tail = nullptr;
};

} // namespace tmrender
} // namespace tme
