#include "MapBlockWalker.h"
#include "MapDataFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace map_data_test;

namespace {

// Decodes a damaged block: a refusal is fine, a crash or a sanitizer report is not.
bool survives(const bytes& block, int major)
{
    try {
        walk_map_block(block.data(), block.size(), major);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TEST(MapBlockSweep, SampleBlocksDecodeWhole)
{
    EXPECT_EQ(walk_map_block(md::sample_block(1).data(), md::sample_block(1).size(), 1), 17u);
    EXPECT_EQ(walk_map_block(md::sample_block(2).data(), md::sample_block(2).size(), 2), 17u);
}

class MapBlockDamage : public testing::TestWithParam<int>
{
};

TEST_P(MapBlockDamage, TruncatedAndBitFlippedBlocksAreRefusedOrRead)
{
    const int major = GetParam();
    {
        const bytes sample = md::sample_block(major);
        std::size_t refused = 0;
        for (std::size_t length = 0; length < sample.size(); ++length)
            refused += !survives(bytes(sample.begin(), sample.begin() + length), major);
        EXPECT_GT(refused, 0u);
        // One bit of every byte (a different one from byte to byte), and every byte at its largest.
        for (std::size_t i = 0; i < sample.size(); ++i) {
            bytes flipped = sample;
            flipped[i] ^= static_cast<unsigned char>(1u << (i % 8));
            survives(flipped, major);
            flipped[i] = 0xFF;
            survives(flipped, major);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MapBlockDamage, testing::Values(1, 2));
