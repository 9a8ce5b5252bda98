// Opens arbitrary bytes as a city data file and reads everything the container offers, through
// positioned reads and through a mapping.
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
    // Once more from a mapping of the same bytes in a temporary file.
    if (std::FILE* file = std::tmpfile()) {
        if (std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0) {
            walk_data_file(unicore::data_file(file, unicore::read_path::mapped), false);
        } else {
            std::fclose(file);
        }
    }
    return 0;
}
