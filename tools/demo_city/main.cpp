#include "tools/demo_city/city_plan.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

// demo_city_generator --size small|large [--seed N] [--map-version 1|2] --out FILE
int main(int argc, char** argv)
{
    std::string out;
    std::uint32_t seed = 1;
    int map_version = 2;
    demo_city::city_size size = demo_city::city_size::small;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--out")
            out = value;
        else if (key == "--seed")
            seed = std::uint32_t(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "--map-version" && (value == "1" || value == "2"))
            map_version = value == "1" ? 1 : 2;
        else if (key == "--size" && (value == "small" || value == "large"))
            size = value == "large" ? demo_city::city_size::large : demo_city::city_size::small;
        else {
            std::cerr << "unknown argument: " << key << ' ' << value << '\n';
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: demo_city_generator --size small|large [--seed N] [--map-version 1|2] --out FILE\n";
        return 2;
    }
    try {
        datafile_builder::write_file(out, demo_city::generate(demo_city::make_plan(seed, size, map_version)).build());
    } catch (const std::exception& error) {
        std::cerr << "demo_city_generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
