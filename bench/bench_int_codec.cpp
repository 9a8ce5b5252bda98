// The integer stream codec against zlib (deflate/inflate level 6 of the same integers as
// little-endian 32-bit words) over 10 million integers drawn like the edge identifiers of road
// tracks. Both must give back the integers they were given. Goals: decoding at least as fast
// as zlib's inflate, and a stream no larger than deflate's.
#include "bench/bench_timing.h"
#include "location/util/NumlenCoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t kCount = 10000000;

// Mostly short steps forward along a road, some back, now and then a jump to another road.
const std::vector<std::int32_t>& Values()
{
    static const std::vector<std::int32_t> values = [] {
        std::mt19937 random(42);
        std::geometric_distribution<int> step(0.35);
        std::uniform_int_distribution<int> kind(0, 99);
        std::uniform_int_distribution<std::int32_t> jump(-300000, 300000);
        std::vector<std::int32_t> v;
        v.reserve(kCount);
        std::int32_t current = 2000000;
        for (std::size_t i = 0; i < kCount; ++i) {
            const int k = kind(random);
            if (k < 80)
                current += 1 + step(random);
            else if (k < 92)
                current -= 1 + step(random);
            else
                current += jump(random);
            v.push_back(current);
        }
        return v;
    }();
    return values;
}

std::vector<std::uint8_t> Encode(const std::vector<std::int32_t>& values)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    for (std::int32_t v : values)
        coder.AddStatistic(v);
    coder.BuildCodes();
    std::vector<std::uint8_t> out;
    out.reserve(values.size() * 2);
    BTreeUtils::BitWriter writer(out);
    coder.WriteHeader(writer);
    for (std::int32_t v : values)
        coder.Encode(writer, v);
    writer.Finish();
    return out;
}

void Decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int32_t>& values)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    BTreeUtils::BitReader reader(bytes.data(), bytes.size());
    coder.ReadHeader(reader);
    for (auto& v : values)
        v = coder.Decode(reader);
}

std::vector<std::uint8_t> Words(const std::vector<std::int32_t>& values)
{
    std::vector<std::uint8_t> words(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto u = static_cast<std::uint32_t>(values[i]);
        words[4 * i] = static_cast<std::uint8_t>(u);
        words[4 * i + 1] = static_cast<std::uint8_t>(u >> 8);
        words[4 * i + 2] = static_cast<std::uint8_t>(u >> 16);
        words[4 * i + 3] = static_cast<std::uint8_t>(u >> 24);
    }
    return words;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& words)
{
    uLongf size = compressBound(words.size());
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, words.data(), words.size(), 6) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(size);
    return out;
}

void Inflate(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& words)
{
    uLongf size = words.size();
    if (uncompress(words.data(), &size, packed.data(), packed.size()) != Z_OK || size != words.size())
        throw std::runtime_error("inflate failed");
}

void BM_CodecEncode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Encode(Values()));
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_CodecDecode(benchmark::State& state)
{
    const auto bytes = Encode(Values());
    std::vector<std::int32_t> values(kCount);
    for (auto _ : state) {
        Decode(bytes, values);
        benchmark::DoNotOptimize(values.data());
    }
    if (values != Values())
        state.SkipWithError("decoded values differ");
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ZlibDeflate(benchmark::State& state)
{
    const auto words = Words(Values());
    for (auto _ : state)
        benchmark::DoNotOptimize(Deflate(words));
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_ZlibInflate(benchmark::State& state)
{
    const auto packed = Deflate(Words(Values()));
    std::vector<std::uint8_t> words(kCount * 4);
    for (auto _ : state) {
        Inflate(packed, words);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["bytes"] = static_cast<double>(packed.size());
}

BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

// Both encodings of the integers and room to decode them into.
struct Streams
{
    std::vector<std::uint8_t> stream = Encode(Values());
    std::vector<std::uint8_t> words = Words(Values());
    std::vector<std::uint8_t> packed = Deflate(words);
    std::vector<std::int32_t> decoded = std::vector<std::int32_t>(kCount);
    std::vector<std::uint8_t> inflated = std::vector<std::uint8_t>(words.size());
};

// Both sides must give back the integers they were given.
void CheckBothDecode(Streams& s)
{
    Decode(s.stream, s.decoded);
    Inflate(s.packed, s.inflated);
    bench_goal::requireSame(s.decoded == Values() && s.inflated == s.words, "the integers decoded");
}

// The goals as ratios against zlib in this process: decode throughput >= 1x inflate's, and a
// stream no larger than deflate's.
void PrintGoals(Streams& s)
{
    std::printf("int codec: %zu integers, stream %zu bytes, zlib level 6 %zu bytes\n", kCount, s.stream.size(),
                s.packed.size());
    bench_goal::ratio("int codec stream size", "zlib", double(s.stream.size()) / double(s.packed.size()),
                      bench_goal::Direction::AtMost, 1);
    bench_timing::compare("int codec decode", "zlib inflate",
                          bench_goal::pairedSecondsPerCall([&] { return Decode(s.stream, s.decoded), s.decoded[0]; },
                                                           [&] { return Inflate(s.packed, s.inflated), s.inflated[0]; }),
                          bench_goal::Direction::AtLeast, 1);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Streams streams;
    CheckBothDecode(streams);
    benchmark::RunSpecifiedBenchmarks();
    PrintGoals(streams);
    benchmark::Shutdown();
    return 0;
}
