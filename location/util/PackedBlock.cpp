#include "location/util/PackedBlock.h"

#include "data/unicore/exception.h"

#include <cstdlib>
#include <new>

namespace {

const char* const kIllegal = "illegal data in packed data";

// Reads the numbers of a block's bytes; every read stays inside them.
class ByteCursor
{
public:
    ByteCursor(const std::uint8_t* data, std::size_t size) : pos_(data), end_(data + size) {}

    std::size_t Left() const { return static_cast<std::size_t>(end_ - pos_); }

    // Seven bits per byte, least significant group first; bit 7 marks another byte. Bits beyond
    // 64 are dropped.
    std::uint64_t Unsigned()
    {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = Next();
            if (shift < 64)
                value |= std::uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    // The first byte holds the sign in bit 0 and six bits of the magnitude; the value is the
    // magnitude or its complement.
    std::uint64_t Signed()
    {
        std::uint8_t byte = Next();
        const bool negative = byte & 1;
        std::uint64_t m = (byte >> 1) & 0x3f;
        for (int shift = 6; byte & 0x80; shift += 7) {
            byte = Next();
            if (shift < 64)
                m |= std::uint64_t(byte & 0x7f) << shift;
        }
        return negative ? ~m : m;
    }

private:
    std::uint8_t Next()
    {
        if (pos_ == end_)
            throw unicore::exception(kIllegal);
        return *pos_++;
    }

    const std::uint8_t* pos_;
    const std::uint8_t* end_;
};

} // namespace

PackedBlock* PackedBlock::Create(std::uint32_t capacity)
{
    const std::size_t size = sizeof(PackedBlock) + std::size_t(capacity) * sizeof(std::uint64_t*);
    void* storage = std::calloc(1, size);
    if (!storage)
        return nullptr;
    auto* block = new (storage) PackedBlock();
    block->prev = block;
    block->next = block;
    block->useCount = block->rows = block->kind = block->columns = block->number = block->slot = 0;
    block->capacity_ = capacity;
    block->column = reinterpret_cast<std::uint64_t**>(block + 1);
    return block;
}

void PackedBlock::Destroy()
{
    this->~PackedBlock();
    std::free(this);
}

void PackedBlock::Decode(std::uint32_t blockNumber, const std::uint8_t* data, std::size_t size)
{
    number = blockNumber;
    arena.release();
    columns = 0;
    for (std::uint32_t c = 0; c < capacity_; ++c)
        column[c] = nullptr;

    ByteCursor cursor(data, size);
    kind = static_cast<std::uint32_t>(cursor.Unsigned());
    if (kind >= 4)
        throw unicore::exception(kIllegal);
    const std::uint32_t announced = static_cast<std::uint32_t>(cursor.Unsigned());
    // Every value takes at least one byte: a count the data cannot hold is refused before any
    // memory is taken for it.
    if (announced > capacity_ || std::uint64_t(rows) * announced > cursor.Left() ||
        (std::uint64_t(rows) + 1) * 8 > UINT32_MAX)
        throw unicore::exception(kIllegal);

    try {
        for (std::uint32_t c = 0; c < announced; ++c) {
            column[c] = static_cast<std::uint64_t*>(arena.allocate((rows + 1) * 8));
            if (!column[c])
                throw std::bad_alloc();
            column[c][0] = rows;
        }
        for (std::uint32_t c = 0; c < announced && rows != 0; ++c) {
            for (std::uint32_t i = 1; i <= rows; ++i)
                column[c][i] = c == 0 ? cursor.Unsigned() : column[c - 1][i] + cursor.Signed();
        }
    } catch (...) {
        arena.release();
        for (std::uint32_t c = 0; c < capacity_; ++c)
            column[c] = nullptr;
        throw;
    }
    columns = announced;
}
