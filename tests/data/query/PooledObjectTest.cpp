#include "data/query/pooled_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using namespace VortData;

namespace {

// A pooled object of N bytes of payload that remembers a pattern, so that two live objects
// sharing memory show up as a changed pattern.
struct pooled_base : pooled_object
{
    virtual ~pooled_base() = default;
    virtual bool intact() const = 0;
};

template <std::size_t N>
struct pooled_payload : pooled_base
{
    explicit pooled_payload(unsigned char seed)
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<unsigned char>(seed + i);
    }
    bool intact() const override
    {
        for (std::size_t i = 0; i < N; ++i)
            if (bytes[i] != static_cast<unsigned char>(bytes[0] + i))
                return false;
        return true;
    }
    unsigned char bytes[N];
};

std::unique_ptr<pooled_base> make_payload(std::size_t kind, unsigned char seed)
{
    switch (kind % 5) {
    case 0: return std::make_unique<pooled_payload<8>>(seed);
    case 1: return std::make_unique<pooled_payload<40>>(seed);
    case 2: return std::make_unique<pooled_payload<300>>(seed);
    case 3: return std::make_unique<pooled_payload<1000>>(seed);
    default: return std::make_unique<pooled_payload<5000>>(seed);   // larger than any kept block
    }
}

} // namespace

// Rounds of many live objects of several sizes, more than a thread keeps, made and deleted in
// turn: no two live objects share memory and every object keeps what it was given.
TEST(PooledObject, LiveObjectsNeverShareMemory)
{
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<pooled_base>> live;
        for (std::size_t i = 0; i < 600; ++i)
            live.push_back(make_payload(i, static_cast<unsigned char>(i + round)));
        for (std::size_t i = 0; i < live.size(); i += 2)
            live[i].reset();
        for (std::size_t i = 0; i < live.size(); i += 2)
            live[i] = make_payload(i, static_cast<unsigned char>(i * 7));
        for (const auto& object : live)
            EXPECT_TRUE(object->intact());
    }
}

// Objects made on one thread may be deleted on another, and a thread may end holding blocks.
TEST(PooledObject, ObjectsCrossThreads)
{
    std::vector<std::unique_ptr<pooled_base>> made;
    std::thread maker([&] {
        for (std::size_t i = 0; i < 300; ++i)
            made.push_back(make_payload(i, static_cast<unsigned char>(i)));
        std::vector<std::unique_ptr<pooled_base>> dropped;
        for (std::size_t i = 0; i < 300; ++i)
            dropped.push_back(make_payload(i, 1));
    });
    maker.join();
    for (const auto& object : made)
        EXPECT_TRUE(object->intact());
    made.clear();
    std::vector<std::unique_ptr<pooled_base>> again;
    for (std::size_t i = 0; i < 300; ++i)
        again.push_back(make_payload(i, static_cast<unsigned char>(i)));
    for (const auto& object : again)
        EXPECT_TRUE(object->intact());
}

TEST(PooledObject, PooledVectorGrowsAndKeepsItsValues)
{
    pooled_vector<std::uint32_t> values;
    for (std::uint32_t i = 0; i < 5000; ++i)
        values.push_back(i * 3);
    for (std::uint32_t i = 0; i < 5000; ++i)
        ASSERT_EQ(values[i], i * 3);
    pooled_vector<std::uint32_t> copy = values;
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(copy.size(), 5000u);
    EXPECT_EQ(copy.back(), 4999u * 3);
}
