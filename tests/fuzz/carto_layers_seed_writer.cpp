// Writes the seed corpus of fuzz_carto_layers: a block with houses, roads and a building's indoor
// plans, and a block of objects split over leaves and sublayers, behind the byte that selects the
// layout (both blocks are of major version 2).
#include "CityBlockFixture.h"
#include "ObjectBlockFixture.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::pair<const char*, map_data_test::bytes> blocks[] = {
        {"city", city_block_test::city_block()}, {"objects", map_data_test::ObjectBlock::make()}};
    for (const auto& block : blocks) {
        map_data_test::bytes seed{0};
        seed.insert(seed.end(), block.second.begin(), block.second.end());
        const std::string path = std::string(argv[1]) + "/" + block.first + ".block";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(seed.data(), 1, seed.size(), file) != seed.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
