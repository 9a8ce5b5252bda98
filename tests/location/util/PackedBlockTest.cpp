// The chunked allocator and the packed blocks of the car routing graph.
#include "location/util/PackedBlock.h"

#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

TEST(ArenaAllocator, RoundsToEightAndZeroFills)
{
    ArenaAllocator arena;
    auto* one = static_cast<unsigned char*>(arena.allocate(1));
    ASSERT_TRUE(one);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one) % 8, 0u);
    EXPECT_EQ(arena.Total(), 8u);
    EXPECT_TRUE(arena.allocate(0));
    EXPECT_EQ(arena.Total(), 8u);
    arena.release();
    arena.allocate(5);
    arena.allocate(5);
    EXPECT_EQ(arena.Total(), 16u);
    auto* piece = static_cast<unsigned char*>(arena.allocate(100));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(piece[i], 0);
}

TEST(ArenaAllocator, ChunksAndLargeRequests)
{
    ArenaAllocator arena;
    auto* full = static_cast<char*>(arena.allocate(4080));   // fills one chunk exactly
    auto* next = static_cast<char*>(arena.allocate(8));      // needs a new chunk
    EXPECT_TRUE(next < full || next >= full + 4080);
    auto* small1 = static_cast<char*>(arena.allocate(8));
    EXPECT_EQ(small1, next + 8);
    auto* large = static_cast<char*>(arena.allocate(4081));   // 4088 bytes in a chunk of its own
    ASSERT_TRUE(large);
    std::memset(large, 1, 4081);
    auto* small2 = static_cast<char*>(arena.allocate(8));   // the current chunk still serves
    EXPECT_EQ(small2, small1 + 8);
    EXPECT_EQ(arena.Total(), 4080u + 8 + 8 + 4088 + 8);
    arena.release();
    EXPECT_EQ(arena.Total(), 0u);
    EXPECT_TRUE(arena.allocate(5000));   // a large request on an empty arena
    EXPECT_TRUE(arena.allocate(8));
}

struct BlockDeleter
{
    void operator()(PackedBlock* block) const { block->Destroy(); }
};
using BlockPtr = std::unique_ptr<PackedBlock, BlockDeleter>;

BlockPtr NewBlock(std::uint32_t capacity, std::uint32_t rows)
{
    BlockPtr block(PackedBlock::Create(capacity));
    block->rows = rows;
    return block;
}

void Decode(PackedBlock& block, const std::vector<std::uint8_t>& data)
{
    block.Decode(7, data.data(), data.size());
}

TEST(PackedBlock, DecodesColumnsAsRunningSums)
{
    auto block = NewBlock(4, 3);
    EXPECT_EQ(block->prev, block.get());
    EXPECT_EQ(block->next, block.get());
    Decode(*block, {0, 2, 10, 20, 30, 2, 0, 1});
    EXPECT_EQ(block->number, 7u);
    EXPECT_EQ(block->kind, 0u);
    ASSERT_EQ(block->columns, 2u);
    EXPECT_EQ(std::vector<std::uint64_t>(block->column[0], block->column[0] + 4), (std::vector<std::uint64_t>{3, 10, 20, 30}));
    EXPECT_EQ(std::vector<std::uint64_t>(block->column[1], block->column[1] + 4), (std::vector<std::uint64_t>{3, 11, 20, 29}));
}

TEST(PackedBlock, NumbersOfSeveralBytesAndSigns)
{
    auto block = NewBlock(2, 2);
    // 300 = 0xAC 0x02; signed -2 = 0x03; signed 100 = magnitude 100: 0xC8 0x01.
    Decode(*block, {3, 2, 0xAC, 0x02, 0x01, 0x03, 0xC8, 0x01});
    EXPECT_EQ(block->kind, 3u);
    EXPECT_EQ(block->column[0][1], 300u);
    EXPECT_EQ(block->column[0][2], 1u);
    EXPECT_EQ(block->column[1][1], 298u);
    EXPECT_EQ(block->column[1][2], 101u);
}

TEST(PackedBlock, ZeroRowsReadNothingMore)
{
    auto block = NewBlock(3, 0);
    Decode(*block, {1, 3});
    ASSERT_EQ(block->columns, 3u);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(block->column[c][0], 0u);
}

TEST(PackedBlock, BadDataThrowsAndLeavesNoColumns)
{
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"kind 4", {4, 1, 5}},
        {"more columns than the block holds", {0, 3, 1, 1, 1}},
        {"values missing", {0, 2, 10, 20}},
        {"a number cut off", {0, 1, 0x80}},
        {"no bytes", {}},
        {"a count the data cannot hold", {0, 0xff, 0xff, 0xff, 0xff, 0x0f}},
    };
    for (const auto& c : cases) {
        auto block = NewBlock(2, 2);
        Decode(*block, {0, 1, 1, 2});
        ASSERT_EQ(block->columns, 1u);
        try {
            Decode(*block, c.data);
            ADD_FAILURE() << c.name;
        } catch (const unicore::exception& e) {
            EXPECT_STREQ(e.what(), "illegal data in packed data") << c.name;
        }
        EXPECT_EQ(block->columns, 0u) << c.name;
        EXPECT_EQ(block->column[0], nullptr) << c.name;
    }
}

} // namespace
