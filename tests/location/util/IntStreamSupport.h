#pragma once

#include "location/util/NumlenCoder.h"

#include <cstdint>
#include <random>
#include <vector>

namespace TestSupport {

// Encodes a whole sequence as a writer does; `bits` receives the stream's size in bits.
inline std::vector<std::uint8_t> EncodeInts(const std::vector<std::int32_t>& values, long long* bits = nullptr,
                                            bool* baseMode = nullptr)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    for (std::int32_t v : values)
        coder.AddStatistic(v);
    const long long total = coder.BuildCodes();
    std::vector<std::uint8_t> out;
    BTreeUtils::BitWriter writer(out);
    coder.WriteHeader(writer);
    for (std::int32_t v : values)
        coder.Encode(writer, v);
    if (bits)
        *bits = static_cast<long long>(writer.BitsWritten());
    writer.Finish();
    if (baseMode)
        *baseMode = coder.IsBaseMode();
    (void)total;
    return out;
}

// Decodes `count` values; StreamError passes to the caller.
inline std::vector<std::int32_t> DecodeInts(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    BTreeUtils::BitReader reader(bytes.data(), bytes.size());
    coder.ReadHeader(reader);
    std::vector<std::int32_t> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(coder.Decode(reader));
    return values;
}

// Values like the identifiers of a road graph's edges along a track: mostly small steps
// forward, sometimes a jump, now and then a step back.
inline std::vector<std::int32_t> TrackLikeInts(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::geometric_distribution<int> step(0.3);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<std::int32_t> jump(-200000, 200000);
    std::vector<std::int32_t> values;
    values.reserve(count);
    std::int32_t current = 1000000;
    for (std::size_t i = 0; i < count; ++i) {
        const int k = kind(random);
        if (k < 85)
            current += step(random);
        else if (k < 95)
            current -= step(random);
        else
            current += jump(random);
        values.push_back(current);
    }
    return values;
}

} // namespace TestSupport
