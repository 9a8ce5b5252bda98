#include "engine/data/RenderObjectArena.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CBufferCache.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/IVertexAttribArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace tme::tmrender;

// The (kind, length) headers of a chunk's records, up to the end word.
std::vector<std::pair<std::int32_t, std::int32_t>> records_of(const std::uint8_t* chunk)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (;;) {
        std::int32_t kind, length;
        std::memcpy(&kind, chunk, 4);
        if (kind == RenderObjectArena::EndOfRecords)
            return out;
        std::memcpy(&length, chunk + 4, 4);
        out.emplace_back(kind, length);
        chunk += length;
    }
}

// Owns an arena for one test and tears it down at the end.
struct ArenaHolder
{
    ArenaHolder() { RenderObjectArena::create(arena); }
    ~ArenaHolder() { RenderObjectArena::destroy(arena); }
    RenderObjectArena* arena = nullptr;
};

TEST(RenderObjectArenaTest, FirstRequestOpensAChunkAndRecordsFollowEachOther)
{
    ArenaHolder holder;
    RenderObjectArena& arena = *holder.arena;
    EXPECT_EQ(arena.chunkSize(), 4096u);
    EXPECT_EQ(arena.used(), 4096u);
    EXPECT_TRUE(arena.chunks().empty());

    void* tiny = arena.newArray(1, 1);
    ASSERT_EQ(arena.chunks().size(), 1u);
    EXPECT_EQ(static_cast<std::uint8_t*>(tiny), arena.chunks()[0] + 8) << "the object follows its header";
    EXPECT_EQ(arena.used(), 16u);

    const struct
    {
        std::uint32_t count, size;
        std::int32_t length;
    } arrays[] = {{5, 1, 16}, {4, 2, 16}, {3, 2, 16}, {0, 9, 8}, {1, 9, 24}};
    for (const auto& a : arrays) {
        const std::uint32_t before = arena.used();
        void* bytes = arena.newArray(a.count, a.size);
        EXPECT_EQ(arena.used() - before, std::uint32_t(a.length)) << a.count << " x " << a.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 8, 0u);
    }
    const auto headers = records_of(arena.chunks()[0]);
    ASSERT_EQ(headers.size(), 6u);
    EXPECT_EQ(headers[0], std::make_pair(0, 16));
    EXPECT_EQ(headers[1], std::make_pair(0, 16)) << "5 bytes: 8 header + 8 data";
    EXPECT_EQ(headers[5], std::make_pair(0, 24));
}

TEST(RenderObjectArenaTest, ALargeRequestGrowsEveryLaterChunk)
{
    ArenaHolder holder;
    RenderObjectArena& arena = *holder.arena;
    arena.newArray(10, 1);
    arena.newArray(5000, 1);
    ASSERT_EQ(arena.chunks().size(), 2u);
    EXPECT_EQ(arena.chunkSize(), 8u + 5000u + 4u);
    EXPECT_EQ(arena.used(), 5008u);
    arena.newArray(16, 1);
    ASSERT_EQ(arena.chunks().size(), 3u) << "the grown chunk was full";
    EXPECT_EQ(arena.chunkSize(), 5012u);
    for (int i = 0; i < 150; ++i)
        arena.newArray(32, 1); // 40-byte records; 125 fit with the one already there
    EXPECT_EQ(arena.chunks().size(), 4u);
    EXPECT_EQ(arena.chunkSize(), 5012u);
}

TEST(RenderObjectArenaTest, OversizedArraysAreRefusedAndTheArenaStaysUsable)
{
    ArenaHolder holder;
    RenderObjectArena& arena = *holder.arena;
    arena.newArray(8, 1);
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {0x10000, 0x10000}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x7FFFFFFF, 1}, {0x7FFFFFF4, 1}};
    for (const auto& size : sizes) {
        try {
            arena.newArray(size.first, size.second);
            ADD_FAILURE() << size.first << " x " << size.second << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "RenderObjectArena::newArray: size overflow");
        }
    }
    EXPECT_EQ(arena.chunks().size(), 1u);
    EXPECT_EQ(arena.chunkSize(), 4096u);
    EXPECT_EQ(arena.used(), 16u);
    arena.newArray(8, 1);
    EXPECT_EQ(records_of(arena.chunks()[0]).size(), 2u);
}

TEST(RenderObjectArenaTest, ObjectsAreRecordedByKindAndHeldByTheArena)
{
    ArenaHolder holder;
    RenderObjectArena& arena = *holder.arena;

    auto* xy = static_cast<float*>(arena.newArray(4, sizeof(float)));
    const float points[4] = {1, 2, 3, 4};
    std::memcpy(xy, points, sizeof points);
    SVertexStream* stream = arena.newVertexStream(reinterpret_cast<std::uint8_t*>(xy), 2, 0);
    EXPECT_EQ(stream->data, reinterpret_cast<std::uint8_t*>(xy)) << "adopted, not copied";
    EXPECT_EQ(stream->count, 2u);
    EXPECT_EQ(stream->referenceCount(), 1);

    auto* indices = static_cast<std::uint16_t*>(arena.newArray(3, sizeof(std::uint16_t)));
    CPrimitiveRenderNode* indexed = arena.newIndexedPrimitiveNode(Triangles, indices, 3);
    EXPECT_EQ(indexed->indexKind, Indices16);
    EXPECT_EQ(indexed->indices16(), indices);
    EXPECT_EQ(indexed->count, 3u);
    EXPECT_EQ(indexed->refCount, 1);

    CPrimitiveRenderNode* range = arena.newPrimitiveNode(LineStrip, 1, 5);
    EXPECT_EQ(range->indexKind, NoIndices);
    EXPECT_EQ(range->data, 1u);
    EXPECT_EQ(range->count, 5u);

    auto* xyz = new std::uint8_t[24]();
    CVertexRenderNode* vertices = arena.newVertexRenderNode(xyz, 2, VertexHasZ);
    ASSERT_NE(vertices->stream, nullptr);
    EXPECT_EQ(vertices->stream->data, xyz);
    EXPECT_EQ(vertices->stream->referenceCount(), 2) << "the arena's and the node's";
    EXPECT_EQ(vertices->refCount, 1);

    std::vector<std::int32_t> kinds;
    for (const auto& header : records_of(arena.chunks()[0]))
        kinds.push_back(header.first);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{0, 0, 0, 1, 1, 0, 2}));
}

TEST(RenderObjectArenaTest, MissingDataGivesEmptyObjects)
{
    ArenaHolder holder;
    RenderObjectArena& arena = *holder.arena;
    SVertexStream* stream = arena.newVertexStream(nullptr, 7, 0);
    EXPECT_EQ(stream->count, 0u);
    EXPECT_EQ(stream->data, nullptr);
    CPrimitiveRenderNode* node = arena.newIndexedPrimitiveNode(Points, nullptr, 9);
    EXPECT_EQ(node->count, 0u);
    CVertexRenderNode* vertices = arena.newVertexRenderNode(nullptr, 3, VertexHasZ);
    ASSERT_NE(vertices->stream, nullptr);
    EXPECT_EQ(vertices->stream->count, 0u);
}

// A vertex array that counts its deletions, standing for an uploaded device buffer.
class CountedArray : public glesv2::IVertexAttribArray
{
public:
    CountedArray(glesv2::CBufferCache* cache, int* deleted) : IVertexAttribArray(2, 8, 0x1406, cache), deleted_(deleted)
    {
    }
    ~CountedArray() override { ++*deleted_; }
    void setData(const void*, unsigned, int) override {}

private:
    int* deleted_;
};

TEST(RenderObjectArenaTest, TeardownReleasesDeviceBuffersAndEveryObject)
{
    glesv2::CBufferCache cache(0x8892);
    int deleted = 0;
    boost::intrusive_ptr<SVertexStream> outside(new SVertexStream);
    outside->allocate(1, 0);
    RenderObjectArena* arena = nullptr;
    RenderObjectArena::create(arena);
    RenderObjectArena* same = arena;
    RenderObjectArena::create(arena);
    EXPECT_EQ(arena, same) << "a holder keeps its arena";

    CVertexRenderNode* first = arena->newVertexRenderNode(new std::uint8_t[16](), 2, 0);
    first->vertexBuffer = new CountedArray(&cache, &deleted);
    auto* indices = static_cast<std::uint16_t*>(arena->newArray(2, 2));
    first->pushBack(arena->newIndexedPrimitiveNode(Lines, indices, 2));
    first->pushBack(arena->newPrimitiveNode(Points, 0, 2));
    first->pushBack(new CPrimitiveRenderNode(Points, 1, 1)); // held by the node's list alone
    CVertexRenderNode* second = arena->newVertexRenderNode(nullptr, 0, 0);
    second->setVertexStream(outside.get());
    second->lineAttributeBuffer = new CountedArray(&cache, &deleted);
    for (int i = 0; i < 200; ++i) // spread over several chunks
        arena->newPrimitiveNode(Points, 0, 1);
    ASSERT_GT(arena->chunks().size(), 1u);
    arena->newVertexStream(new std::uint8_t[8](), 1, 0);

    RenderObjectArena::destroy(arena);
    EXPECT_EQ(arena, nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(outside->referenceCount(), 1) << "the node's reference on an outside stream is given back";
    RenderObjectArena::destroy(arena); // an empty holder: nothing
}

} // namespace
