#pragma once

#include "engine/render/CGraphicsPrimitive.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;
class SVertexStream;

// A chunked pool in which a material scene node's animators make vertex streams, index arrays
// and render nodes, all released together with the node. Chunks are 4096 bytes, or the size of
// the largest request so far. A chunk holds records one after the other: two signed 32-bit
// words (kind, record length including them), then the object; the word after the last record
// is 3. Kinds: 0 plain data (a vertex stream or an array), 1 a primitive render node, 2 a vertex
// render node. Record lengths are multiples of 8, so every object is aligned for its pointers.
// Every object made here keeps one reference taken for the arena, so no other holder deletes it;
// teardown releases the nodes' device buffers and then destroys everything, so no holder may
// keep an object beyond it. One thread at a time.
class RenderObjectArena
{
public:
    static constexpr std::uint32_t InitialChunkSize = 4096;
    enum RecordKind : std::int32_t { PlainData = 0, PrimitiveNode = 1, VertexNode = 2, EndOfRecords = 3 };

    // Gives an empty holder a fresh arena; a holder that has one keeps it.
    static void create(RenderObjectArena*& holder);
    // Tears the held arena down and empties the holder; nothing for an empty holder.
    static void destroy(RenderObjectArena*& holder);

    RenderObjectArena(const RenderObjectArena&) = delete;
    RenderObjectArena& operator=(const RenderObjectArena&) = delete;

    // A vertex stream that adopts `data` (from new[] or newArray; null gives an empty stream) with
    // its `count` vertices of `format`. Throws std::runtime_error when the stream would be too
    // large.
    SVertexStream* newVertexStream(std::uint8_t* data, std::uint32_t count, std::uint32_t format);
    // factor × factor2 uninitialised bytes (a count and an element size), 8-byte aligned. Throws
    // std::runtime_error "RenderObjectArena::newArray: size overflow" when a record cannot hold
    // them; the arena is unchanged then.
    void* newArray(std::uint32_t factor, std::uint32_t factor2);
    // A primitive node drawing `count` 16-bit vertex numbers it adopts from `indices` (made by
    // newArray or new[]); null indices give an empty range.
    CPrimitiveRenderNode* newIndexedPrimitiveNode(PrimitiveType type, std::uint16_t* indices, std::uint32_t count);
    // A primitive node drawing `count` vertices from `first`.
    CPrimitiveRenderNode* newPrimitiveNode(PrimitiveType type, std::uint32_t first, std::uint32_t count);
    // A vertex stream as newVertexStream, then a vertex render node over it (with a reference of
    // its own on the stream).
    CVertexRenderNode* newVertexRenderNode(std::uint8_t* data, std::uint32_t count, std::uint32_t format);

    std::uint32_t chunkSize() const { return chunkSize_; }
    // Bytes used in the last chunk.
    std::uint32_t used() const { return used_; }
    // Every chunk so far, oldest first.
    const std::vector<std::uint8_t*>& chunks() const { return chunks_; }

private:
    RenderObjectArena() = default;
    ~RenderObjectArena();

    // Room for a record of `kind` holding `objectBytes`, its header written and the end word
    // after it; returns where the object goes.
    void* allocateRecord(RecordKind kind, std::uint64_t objectBytes, const char* operation);
    // Whether `address` lies inside one of the chunks.
    bool holds(const void* address) const;
    template <typename Visit>
    void forEachRecord(Visit&& visit) const;

    std::uint32_t chunkSize_ = InitialChunkSize;
    std::uint32_t used_ = InitialChunkSize; // so the first request opens a chunk
    std::vector<std::uint8_t*> chunks_;
    std::vector<const std::uint8_t*> chunkEnds_; // one past each chunk, for holds
    std::vector<SVertexStream*> streams_;        // the kind-0 records that hold streams, to destroy them
};

} // namespace tmrender
} // namespace tme
