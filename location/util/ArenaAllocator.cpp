#include "location/util/ArenaAllocator.h"

#include <cstdlib>
#include <cstring>

ArenaAllocator::Chunk* ArenaAllocator::NewChunk(std::uint64_t size)
{
    if (size > UINT32_MAX)
        return nullptr;
    auto* chunk = static_cast<Chunk*>(std::malloc(static_cast<std::size_t>(size)));
    if (!chunk)
        return nullptr;
    chunk->next = nullptr;
    chunk->used = kHeaderSize;
    chunk->capacity = static_cast<std::uint32_t>(size);
    return chunk;
}

void* ArenaAllocator::allocate(std::uint32_t len)
{
    const std::uint64_t n = (std::uint64_t(len) + 7) & ~std::uint64_t(7);
    Chunk* chunk = head;
    if (!chunk || chunk->capacity - chunk->used < n) {
        if (n <= kChunkSize - kHeaderSize) {
            chunk = NewChunk(kChunkSize);
            if (!chunk)
                return nullptr;
            chunk->next = head;
            head = chunk;
        } else {
            chunk = NewChunk(n + kHeaderSize);
            if (!chunk)
                return nullptr;
            if (head) {
                // The current chunk keeps serving small requests.
                chunk->next = head->next;
                head->next = chunk;
            } else {
                head = chunk;
            }
        }
    }
    char* piece = reinterpret_cast<char*>(chunk) + chunk->used;
    std::memset(piece, 0, len);
    chunk->used += static_cast<std::uint32_t>(n);
    total += static_cast<std::uint32_t>(n);
    return piece;
}

void ArenaAllocator::release()
{
    while (head) {
        Chunk* next = head->next;
        std::free(head);
        head = next;
    }
    total = 0;
}
