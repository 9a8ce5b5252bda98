#include "search/unisearch/TableTree.h"

#include <deque>
#include <set>

namespace UniSearch { namespace Structural { namespace Impl {

namespace {

struct TreeNode
{
    const Dictionary::Table* table;
    bool linked = false;
    uint32_t options = 0;
    std::deque<size_t> children;
    uint32_t number = 0;
    uint32_t subtreeEnd = 0;
    uint32_t parent = 0;
};

class TreeBuilder
{
public:
    size_t Node(const Dictionary::Table* table)
    {
        const auto found = byTable_.find(table);
        if (found != byTable_.end())
            return found->second;
        nodes_.push_back(TreeNode{table});
        byTable_[table] = nodes_.size() - 1;
        return nodes_.size() - 1;
    }

    // Links a node under its master's node, first the master under its own.
    void Link(size_t node, std::set<const Dictionary::Table*>& chain)
    {
        if (nodes_[node].linked)
            return;
        nodes_[node].linked = true;
        const Dictionary::Table* master = nodes_[node].table->GetMasterTable();
        chain.insert(nodes_[node].table);
        if (master && !chain.count(master)) {
            const size_t parent = Node(master);
            Link(parent, chain);
            nodes_[parent].children.push_front(node);
        } else {
            roots_.push_front(node);
        }
    }

    std::vector<TreeNode> nodes_;
    std::deque<size_t> roots_;
    std::map<const Dictionary::Table*, size_t> byTable_;
};

} // namespace

TableTree BuildTableTree(const Dictionary::TableSet& tables, const TableOptionMap& options)
{
    TableTree tree;
    TreeBuilder builder;
    for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
        const Dictionary::Table* table = *it;
        if (table->GetFlags() & Dictionary::TableRoot) {
            tree.root = table;
            tree.tables.insert(table);
        }
        const auto option = options.find(table);
        if (option == options.end())
            continue;
        const size_t node = builder.Node(table);
        std::set<const Dictionary::Table*> chain;
        builder.Link(node, chain);
        builder.nodes_[node].options = uint32_t(option->second) | TableOptionResult;
    }
    // Pre-order numbering.
    const uint32_t count = uint32_t(builder.nodes_.size());
    uint32_t next = 0;
    struct Frame
    {
        size_t node;
        size_t child;
    };
    std::vector<Frame> stack;
    for (size_t top : builder.roots_) {
        builder.nodes_[top].parent = count;
        builder.nodes_[top].number = next++;
        stack.push_back({top, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            TreeNode& n = builder.nodes_[frame.node];
            if (frame.child < n.children.size()) {
                const size_t child = n.children[frame.child++];
                builder.nodes_[child].parent = n.number;
                builder.nodes_[child].number = next++;
                stack.push_back({child, 0});
            } else {
                n.subtreeEnd = next;
                stack.pop_back();
            }
        }
    }
    tree.nodes.resize(count);
    for (const auto& entry : builder.byTable_) {
        const TreeNode& n = builder.nodes_[entry.second];
        tree.tables.insert(n.table);
        tree.nodes[n.number] = TableNode{n.table, n.subtreeEnd, n.parent, n.options, n.table->GetFlags()};
    }
    return tree;
}

}}} // namespace UniSearch::Structural::Impl
