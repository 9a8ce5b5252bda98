#include "engine/io/tmRandomizer.h"
#include "engine/io/tmTimer.h"
#include "engine/io/tmWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using tme::tmos::Timer;

namespace {

// Puts the virtual timer back to its start state around each test.
class VirtualTimer : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        Timer::VirtualTimerSpeed = 1.0f;
        Timer::VirtualTimerStopCounter = 0;
        Timer::LastVirtualTime = Timer::StartRealTime = Timer::StaticTime = 0;
    }
    // A tick that happens `ms` real milliseconds after the last set.
    static void TickAfter(std::uint32_t ms) { Timer::StaticTime = Timer::StartRealTime + ms; }
};

TEST(Randomizer, FollowsTheEnginesSequence)
{
    tme::tmos::Randomizer::next();
    tme::tmos::Randomizer::reset();
    EXPECT_EQ(tme::tmos::Randomizer::seed, 252645135);
    EXPECT_EQ(tme::tmos::Randomizer::next(), 632802407);
    EXPECT_EQ(tme::tmos::Randomizer::next(), 1669591634);
    EXPECT_EQ(tme::tmos::Randomizer::next(), 1237959964);
    EXPECT_EQ(tme::tmos::Randomizer::seed, 1237959964);
    tme::tmos::Randomizer::reset();
}

TEST(MonotonicClock, NeverGoesBackAndCountsNanoseconds)
{
    const std::int64_t a = tme::monotonic_clock::now();
    const std::int64_t b = tme::monotonic_clock::now();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}

TEST_F(VirtualTimer, AdvancesAtTicksByTheSpeed)
{
    Timer::setVirtualTime(1000);
    EXPECT_EQ(Timer::virtualTime(), 1000u);
    TickAfter(200);
    EXPECT_EQ(Timer::virtualTime(), 1200u);
    Timer::setVirtualSpeed(0.5f);
    EXPECT_EQ(Timer::virtualTime(), 1200u);
    TickAfter(200);
    EXPECT_EQ(Timer::virtualTime(), 1300u);
}

TEST_F(VirtualTimer, NegativeSpeedStopsTheClockWhereItWas)
{
    Timer::setVirtualTime(500);
    Timer::setVirtualSpeed(-2.0f);
    EXPECT_EQ(Timer::virtualSpeed(), 0.0f);
    TickAfter(1000);
    EXPECT_EQ(Timer::virtualTime(), 500u);
}

TEST_F(VirtualTimer, StopsNestAndResumeFromTheFirstStop)
{
    Timer::setVirtualTime(100);
    TickAfter(50);
    Timer::stopVirtualTime();
    TickAfter(80);
    Timer::stopVirtualTime();
    EXPECT_EQ(Timer::virtualTime(), 150u);
    Timer::startVirtualTime();
    EXPECT_TRUE(Timer::isVirtualTimeStopped());
    Timer::startVirtualTime();
    EXPECT_FALSE(Timer::isVirtualTimeStopped());
    EXPECT_EQ(Timer::virtualTime(), 150u);
    // A start without a stop reads as stopped.
    Timer::startVirtualTime();
    EXPECT_EQ(Timer::VirtualTimerStopCounter, 1);
    EXPECT_TRUE(Timer::isVirtualTimeStopped());
}

TEST(ByteSwaps, ReverseTheBytes)
{
    EXPECT_EQ(tme::tmos::byteswap(std::uint16_t(0x1234)), 0x3412);
    EXPECT_EQ(tme::tmos::byteswap(std::int16_t(0x00FF)), std::int16_t(-256));
    EXPECT_EQ(tme::tmos::byteswap(std::uint32_t(0x12345678)), 0x78563412u);
    EXPECT_EQ(tme::tmos::byteswap(std::int32_t(0x000000FF)), std::int32_t(0xFF000000));
    EXPECT_EQ(tme::tmos::byteswap(tme::tmos::byteswap(1.5f)), 1.5f);
    const float swapped = tme::tmos::byteswap(1.0f); // 3F800000 -> 0000803F
    std::uint32_t bits;
    std::memcpy(&bits, &swapped, 4);
    EXPECT_EQ(bits, 0x0000803Fu);
}

TEST(PixelConversion, TakesTheTopBitsOfEachChannel)
{
    const std::uint32_t source[] = {0xFFFFFFFF, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080};
    std::uint16_t x1r5g5b5[5];
    std::uint16_t r5g6b5[5];
    tme::tmos::convertToX1R5G5B5(source, x1r5g5b5, 5);
    tme::tmos::convertToR5G6B5(source, r5g6b5, 5);
    const std::uint16_t expected15[] = {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x4210};
    const std::uint16_t expected16[] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(x1r5g5b5[i], expected15[i]) << i;
        EXPECT_EQ(r5g6b5[i], expected16[i]) << i;
    }
}

TEST(WordRoutines, FillAndCopy)
{
    std::vector<std::uint32_t> words(8, 0);
    tme::tmos::fill32(0x7FFFFFFF, words.data(), 3);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0, 0}));

    std::fill(words.begin(), words.end(), 0);
    tme::tmos::fillStrided32(9, words.data(), 3, 3);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{9, 0, 0, 9, 0, 0, 9, 0}));

    // A 2 x 2 block into rows 12 bytes (3 words) apart.
    const std::uint32_t block[] = {1, 2, 3, 4};
    std::fill(words.begin(), words.end(), 0);
    tme::tmos::copyRect32(block, 2, 2, words.data(), 12);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{1, 2, 0, 3, 4, 0, 0, 0}));

    void* pointers[3] = {};
    int target = 0;
    tme::tmos::fillPointers(&target, pointers, 3);
    EXPECT_EQ(pointers[2], &target);
}

} // namespace
