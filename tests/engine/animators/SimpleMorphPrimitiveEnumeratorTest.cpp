#include "engine/animators/SimpleMorphPrimitiveEnumerator.h"
#include "engine/render/CPrimitiveRenderNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tme;
using namespace tme::tmrender;

namespace {

CGraphicsPrimitive primitive(std::int32_t kind, std::int32_t mode, std::uintptr_t data, std::uint32_t count,
                             std::uint32_t flags)
{
    CGraphicsPrimitive p;
    p.indexKind = kind;
    p.mode = mode;
    p.data = data;
    p.count = count;
    p.flags = flags;
    return p;
}

std::vector<std::unique_ptr<CPrimitiveRenderNode>> pull_all(SimpleMorphPrimitiveEnumerator& provider)
{
    std::vector<std::unique_ptr<CPrimitiveRenderNode>> nodes;
    std::uint32_t hint = 99;
    EXPECT_FALSE(provider.sizeHint(hint, 1, 0));
    CPrimitiveRenderNode* node = nullptr;
    while (provider.nextPrimitive(node))
        nodes.emplace_back(node);
    return nodes;
}

} // namespace

TEST(SimpleMorphPrimitiveEnumerator, HandsOutCopiesInOrderWithTheQueuedColours)
{
    std::vector<std::uint16_t> short_indices{3, 1, 2};
    std::vector<std::uint32_t> long_indices{7, 8};
    SimpleMorphPrimitiveEnumerator provider;
    provider.addPrimitive(primitive(NoIndices, Lines, 4, 6, 0x4));
    provider.addPrimitive(primitive(Indices16, Triangles, reinterpret_cast<std::uintptr_t>(short_indices.data()), 3, 0));
    provider.addPrimitive(primitive(Indices32, LineStrip, reinterpret_cast<std::uintptr_t>(long_indices.data()), 2, 0x1));
    provider.addColorIndex(5);
    provider.addColorIndex(9);
    // The queued copies do not depend on the caller's arrays.
    short_indices.assign({0, 0, 0});
    long_indices.assign({0, 0});

    const auto nodes = pull_all(provider);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->indexKind, NoIndices);
    EXPECT_EQ(nodes[0]->mode, Lines);
    EXPECT_EQ(nodes[0]->data, 4u);
    EXPECT_EQ(nodes[0]->count, 6u);
    EXPECT_EQ(nodes[0]->flags, 0x4u);
    EXPECT_EQ(std::vector<std::uint16_t>(nodes[1]->indices16(), nodes[1]->indices16() + 3),
              (std::vector<std::uint16_t>{3, 1, 2}));
    EXPECT_EQ(std::vector<std::uint32_t>(nodes[2]->indices32(), nodes[2]->indices32() + 2),
              (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(nodes[2]->flags, 0x1u);
    // More descriptions than colours: the later nodes keep colour index 0.
    EXPECT_EQ(nodes[0]->colorIndex, 5);
    EXPECT_EQ(nodes[1]->colorIndex, 9);
    EXPECT_EQ(nodes[2]->colorIndex, 0);
    for (const auto& node : nodes) {
        EXPECT_EQ(node->refCount, 0);
        EXPECT_EQ(node->elementBuffer, nullptr);
    }
}

TEST(SimpleMorphPrimitiveEnumerator, ExtraColoursAreNeverUsedAndLeftoversAreFreed)
{
    std::vector<std::uint16_t> indices{1, 2};
    SimpleMorphPrimitiveEnumerator provider;
    provider.addPrimitive(primitive(NoIndices, Points, 0, 1, 0));
    provider.addColorIndex(3);
    provider.addColorIndex(4);
    EXPECT_EQ(pull_all(provider).size(), 1u);
    EXPECT_EQ(provider.pendingColors(), 1u);
    CPrimitiveRenderNode* node = nullptr;
    EXPECT_FALSE(provider.nextPrimitive(node));

    SimpleMorphPrimitiveEnumerator unused; // frees its queued index copies (checked under ASan)
    unused.addPrimitive(primitive(Indices16, Lines, reinterpret_cast<std::uintptr_t>(indices.data()), 2, 0));
}
