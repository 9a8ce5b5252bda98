// Opens arbitrary bytes as a city's map data block and decodes every leaf of every sublayer.
// The first byte chooses the format: odd bytes read the layouts of major version 1.
#include "tests/engine/data/MapBlockWalker.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    try {
        walk_map_block(data + 1, size - 1, (data[0] & 1) ? 1 : 2);
    } catch (const std::exception&) {
        // Refusing damaged data is the documented answer.
    }
    return 0;
}
