// The virtual file system over an arbitrary packed block: construction either succeeds or
// throws one of its documented errors; every path it finds opens a window that reads inside
// the block.
#include "engine/io/CMemoryFile.h"
#include "engine/io/VirtualFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto* file = new tme::tml::CMemoryFile(data, std::int32_t(size), tme::tml::path("data.models"));
    try {
        auto* vfs = new tme::tml::VirtualFileSystem(file);
        for (const char* path : {"objects.xml", "", "a", "./A\\..//b", "models/house.dae"}) {
            if (tme::tml::IReadFile* entry = vfs->openReadFile(tme::tml::path(path))) {
                // A window may claim more than the input holds; it reads what is there.
                std::vector<char> buffer(size + 1);
                entry->read(buffer.data(), std::int32_t(buffer.size()));
                entry->releaseReference();
            }
        }
        vfs->releaseReference();
    } catch (const std::runtime_error&) {
    }
    file->releaseReference();
    return 0;
}
