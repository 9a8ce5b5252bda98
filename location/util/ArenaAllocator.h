#pragma once

#include <cstdint>

// Hands out zero-filled, 8-byte aligned pieces of memory from 4096-byte chunks (larger requests
// get a chunk of their own) and frees them all at once. Pieces are never freed one by one. Not
// locked: one thread at a time.
class ArenaAllocator
{
public:
    ArenaAllocator() = default;
    ~ArenaAllocator() { release(); }
    ArenaAllocator(const ArenaAllocator&) = delete;
    ArenaAllocator& operator=(const ArenaAllocator&) = delete;

    // len bytes set to zero, or null when the C library has no memory (the arena unchanged).
    void* allocate(std::uint32_t len);
    // Frees every chunk; the arena is empty again.
    void release();

    // Bytes handed out since the arena was last emptied, each request rounded up to 8.
    std::uint32_t Total() const { return total; }

    static constexpr std::uint32_t kChunkSize = 4096;
    static constexpr std::uint32_t kHeaderSize = 16;

private:
    struct Chunk
    {
        Chunk* next;
        std::uint32_t used;       // offset of the first free byte from the chunk's start
        std::uint32_t capacity;   // the chunk's size, header included
    };
    static_assert(sizeof(Chunk) <= kHeaderSize, "the chunk header must fit its 16 bytes");

    static Chunk* NewChunk(std::uint64_t size);

    Chunk* head = nullptr;
    std::uint32_t total = 0;
};
