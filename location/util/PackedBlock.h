#pragma once

#include "location/util/ArenaAllocator.h"

#include <cstddef>
#include <cstdint>

// One decoded block of the car-routing graph database: `columns` columns of `rows` 64-bit
// integers, kept in the block's own arena. A column array has rows + 1 entries; entry 0 holds
// the row count, entries 1..rows the values. The owner sets `rows` before decoding and keeps
// the links, use count and slot. Not locked: the owner serialises access.
class PackedBlock
{
public:
    // A zero-filled block with room for `capacity` column pointers, linked to itself; null when
    // the storage cannot be had.
    static PackedBlock* Create(std::uint32_t capacity);
    // Releases the arena, then frees the block.
    void Destroy();

    // Decodes the block's bytes (kind, column count, then the columns), replacing the previous
    // columns. Throws unicore::exception: "illegal data in packed data" for a kind of 4 or more,
    // and likewise when the data announces more columns than the block holds or ends before its
    // values; the block then holds no columns.
    void Decode(std::uint32_t number, const std::uint8_t* data, std::size_t size);

    PackedBlock* prev;
    PackedBlock* next;
    std::uint32_t useCount;
    std::uint32_t rows;
    std::uint32_t kind;
    std::uint32_t columns;
    std::uint32_t number;
    std::uint32_t slot;
    ArenaAllocator arena;
    std::uint64_t** column;   // `capacity` pointers, stored right after the block

    std::uint32_t Capacity() const { return capacity_; }

private:
    PackedBlock() = default;
    ~PackedBlock() = default;

    std::uint32_t capacity_ = 0;
};
