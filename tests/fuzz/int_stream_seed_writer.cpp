// Writes the seeds of fuzz_int_stream into the directory given as the only argument: integer
// streams of several shapes and a few packed blocks, each behind its selector and count.
#include "location/util/NumlenCoder.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

std::vector<std::uint8_t> StreamSeed(const std::vector<std::int32_t>& values)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    for (std::int32_t v : values)
        coder.AddStatistic(v);
    coder.BuildCodes();
    std::vector<std::uint8_t> bytes{0, static_cast<std::uint8_t>(values.size()),
                                    static_cast<std::uint8_t>(values.size() >> 8)};
    BTreeUtils::BitWriter writer(bytes);
    coder.WriteHeader(writer);
    for (std::int32_t v : values)
        coder.Encode(writer, v);
    writer.Finish();
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: int_stream_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::vector<std::uint8_t>> seeds;
    seeds.push_back(StreamSeed({}));
    seeds.push_back(StreamSeed({0, 0, 0}));
    seeds.push_back(StreamSeed({-3, -4, -4, -3}));
    seeds.push_back(StreamSeed({2147483647, -2147483647 - 1, -1, 0, 1}));
    std::vector<std::int32_t> track;
    std::int32_t current = 100000;
    for (int i = 0; i < 400; ++i) {
        current += (i * 7919) % 13 - (i % 17 == 0 ? 40 : 2);
        track.push_back(current);
    }
    seeds.push_back(StreamSeed(track));
    seeds.push_back({1, 3, 0, 4, 0, 2, 10, 20, 30, 2, 0, 1});   // packed block: rows 3, two columns
    seeds.push_back({1, 2, 0, 2, 3, 2, 0xAC, 0x02, 0x01, 0x03, 0xC8, 0x01});
    for (std::size_t i = 0; i < seeds.size(); ++i)
        if (!WriteFile(dir + "/seed" + std::to_string(i), seeds[i]))
            return 1;
    return 0;
}
