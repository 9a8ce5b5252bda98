// Writes the seed corpus of fuzz_collada: the COLLADA writer's shapes and damaged documents.
#include "tools/collada_writer/collada_writer.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    collada_writer::Document wide = collada_writer::twoMaterialHouse();
    wide.encoding = collada_writer::Encoding::utf16le;
    collada_writer::Document spelled = collada_writer::house();
    spelled.commentsInLists = true;
    spelled.exponentSpelling = true;
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"house.dae", collada_writer::write(collada_writer::house())},
        {"monument.dae", collada_writer::write(collada_writer::monument())},
        {"grid.dae", collada_writer::write(collada_writer::grid(3))},
        {"spelled.dae", collada_writer::write(spelled)},
        {"two-materials.dae", collada_writer::write(collada_writer::twoMaterialHouse())},
        {"facade.dae", collada_writer::write(collada_writer::texturedFacade())},
        {"camera-light.dae", collada_writer::write(collada_writer::houseWithCameraAndLight())},
        {"utf16.dae", collada_writer::write(wide)},
        {"nested.dae", collada_writer::deeplyNested(300)},
        {"huge.dae", collada_writer::hugeCount(1000000000LL)},
        {"cycle.dae", collada_writer::instanceCycle()},
        {"fanout.dae", collada_writer::instanceFanOut(12)},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.first;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(seed.second.data(), 1, seed.second.size(), file) != seed.second.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
