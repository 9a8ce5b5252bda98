// Opens arbitrary bytes as a city data file and reads everything the container offers.
#include "tests/data/container/DataFileWalker.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    for (bool verify : {false, true}) {
        std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (stream == nullptr) {
            return 0;
        }
        walk_data_file(unicore::data_file(stream), verify);
    }
    return 0;
}
