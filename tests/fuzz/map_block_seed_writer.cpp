// Writes the seed corpus of fuzz_map_block: the sample block in both layouts, behind the byte
// that selects the layout.
#include "tools/datafile_builder/map_data_writer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    for (int major : {1, 2}) {
        datafile_builder::bytes seed{static_cast<unsigned char>(major == 1 ? 1 : 0)};
        const datafile_builder::bytes block = datafile_builder::map_data::sample_block(major);
        seed.insert(seed.end(), block.begin(), block.end());
        const std::string path = std::string(argv[1]) + "/sample" + std::to_string(major) + ".block";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(seed.data(), 1, seed.size(), file) != seed.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
