#include "engine/data/RenderObjectArena.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"

#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace tme {
namespace tmrender {

namespace {

constexpr std::uint32_t ArenaHeaderBytes = 8;
constexpr std::uint32_t ArenaEndWordBytes = 4;
// Record lengths are rounded to this, so that every object after a header is aligned.
constexpr std::uint64_t ArenaRecordAlignment = 8;

static_assert(alignof(SVertexStream) <= ArenaRecordAlignment, "arena records must align streams");
static_assert(alignof(CPrimitiveRenderNode) <= ArenaRecordAlignment, "arena records must align nodes");
static_assert(alignof(CVertexRenderNode) <= ArenaRecordAlignment, "arena records must align nodes");

void arena_write_word(std::uint8_t* at, std::int32_t value)
{
    std::memcpy(at, &value, 4);
}

std::int32_t arena_read_word(const std::uint8_t* at)
{
    std::int32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Room for one more element, growing geometrically, so that the push_back after it cannot throw.
template <typename T>
void arena_make_room(std::vector<T>& list)
{
    if (list.size() == list.capacity())
        list.reserve(2 * list.size() + 4);
}

// Sets the kind of the record whose object starts at `object`.
void arena_mark_record(void* object, RenderObjectArena::RecordKind kind)
{
    arena_write_word(static_cast<std::uint8_t*>(object) - ArenaHeaderBytes, kind);
}

} // namespace

void RenderObjectArena::create(RenderObjectArena*& holder)
{
    if (!holder)
        holder = new RenderObjectArena;
}

void RenderObjectArena::destroy(RenderObjectArena*& holder)
{
    delete holder;
    holder = nullptr;
}

void* RenderObjectArena::allocateRecord(RecordKind kind, std::uint64_t objectBytes, const char* operation)
{
    const std::uint64_t length = ArenaHeaderBytes +
                                 (objectBytes + ArenaRecordAlignment - 1) / ArenaRecordAlignment * ArenaRecordAlignment;
    const std::uint64_t needed = length + ArenaEndWordBytes;
    if (objectBytes > std::numeric_limits<std::uint32_t>::max() ||
        needed > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error(std::string(operation) + ": size overflow");
    if (chunkSize_ < needed)
        chunkSize_ = std::uint32_t(needed);
    if (std::uint64_t(chunkSize_) < std::uint64_t(used_) + needed) {
        arena_make_room(chunks_);
        arena_make_room(chunkEnds_);
        auto* chunk = new std::uint8_t[chunkSize_];
        chunks_.push_back(chunk);
        chunkEnds_.push_back(chunk + chunkSize_);
        used_ = 0;
    }
    std::uint8_t* record = chunks_.back() + used_;
    arena_write_word(record, kind);
    arena_write_word(record + 4, std::int32_t(length));
    used_ += std::uint32_t(length);
    arena_write_word(chunks_.back() + used_, EndOfRecords);
    return record + ArenaHeaderBytes;
}

bool RenderObjectArena::holds(const void* address) const
{
    const std::less<const void*> before;
    for (std::size_t i = 0; i < chunks_.size(); ++i)
        if (!before(address, chunks_[i]) && before(address, chunkEnds_[i]))
            return true;
    return false;
}

template <typename Visit>
void RenderObjectArena::forEachRecord(Visit&& visit) const
{
    for (std::uint8_t* chunk : chunks_)
        for (std::uint8_t* record = chunk;;) {
            const std::int32_t kind = arena_read_word(record);
            if (kind == EndOfRecords)
                break;
            visit(kind, record + ArenaHeaderBytes);
            record += arena_read_word(record + 4);
        }
}

SVertexStream* RenderObjectArena::newVertexStream(std::uint8_t* data, std::uint32_t count, std::uint32_t format)
{
    arena_make_room(streams_);
    auto* stream = new (allocateRecord(PlainData, sizeof(SVertexStream), "RenderObjectArena::newVertexStream"))
        SVertexStream;
    try {
        stream->assign(data, count, format, false);
    } catch (...) {
        stream->~SVertexStream(); // empty: the failed assign took nothing
        throw;
    }
    streams_.push_back(stream);
    stream->grab();
    return stream;
}

void* RenderObjectArena::newArray(std::uint32_t factor, std::uint32_t factor2)
{
    return allocateRecord(PlainData, std::uint64_t(factor) * factor2, "RenderObjectArena::newArray");
}

CPrimitiveRenderNode* RenderObjectArena::newIndexedPrimitiveNode(PrimitiveType type, std::uint16_t* indices,
                                                                 std::uint32_t count)
{
    void* place = allocateRecord(PlainData, sizeof(CPrimitiveRenderNode), "RenderObjectArena::newIndexedPrimitiveNode");
    auto* node = new (place) CPrimitiveRenderNode(type, 0, 0);
    node->indexKind = Indices16;
    node->data = reinterpret_cast<std::uintptr_t>(indices);
    node->count = indices ? count : 0;
    ++node->refCount;
    arena_mark_record(place, PrimitiveNode);
    return node;
}

CPrimitiveRenderNode* RenderObjectArena::newPrimitiveNode(PrimitiveType type, std::uint32_t first, std::uint32_t count)
{
    void* place = allocateRecord(PlainData, sizeof(CPrimitiveRenderNode), "RenderObjectArena::newPrimitiveNode");
    auto* node = new (place) CPrimitiveRenderNode(type, first, count);
    ++node->refCount;
    arena_mark_record(place, PrimitiveNode);
    return node;
}

CVertexRenderNode* RenderObjectArena::newVertexRenderNode(std::uint8_t* data, std::uint32_t count, std::uint32_t format)
{
    SVertexStream* stream = newVertexStream(data, count, format);
    void* place = allocateRecord(PlainData, sizeof(CVertexRenderNode), "RenderObjectArena::newVertexRenderNode");
    auto* node = new (place) CVertexRenderNode(stream);
    ++node->refCount;
    arena_mark_record(place, VertexNode);
    return node;
}

RenderObjectArena::~RenderObjectArena()
{
    forEachRecord([](std::int32_t kind, void* object) {
        if (kind == PrimitiveNode)
            static_cast<CPrimitiveRenderNode*>(object)->releaseElementBuffer();
        else if (kind == VertexNode)
            static_cast<CVertexRenderNode*>(object)->releaseDeviceObjects();
    });
    // Vertex nodes first: they drop their references on the primitive nodes and streams, which
    // the arena's own references keep alive until their turn. Arrays inside the chunks go with
    // the chunks, never through an object's own delete[].
    forEachRecord([](std::int32_t kind, void* object) {
        if (kind == VertexNode)
            static_cast<CVertexRenderNode*>(object)->~CVertexRenderNode();
    });
    forEachRecord([this](std::int32_t kind, void* object) {
        if (kind != PrimitiveNode)
            return;
        auto* node = static_cast<CPrimitiveRenderNode*>(object);
        if ((node->indexKind == Indices16 || node->indexKind == Indices32) &&
            holds(reinterpret_cast<const void*>(node->data)))
            node->indexKind = NoIndices;
        node->~CPrimitiveRenderNode();
    });
    for (SVertexStream* stream : streams_) {
        if (holds(stream->data))
            stream->data = nullptr;
        stream->~SVertexStream();
    }
    for (std::uint8_t* chunk : chunks_)
        delete[] chunk;
}

} // namespace tmrender
} // namespace tme
