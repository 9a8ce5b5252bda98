// Writes the seeds of the engine file-layer fuzz targets: ZIP and gzip archives and packed
// model blocks. Usage: io_seed_writer <seed root>
#include "support/Archives.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string root = argv[1];
    using iotest::ZipItem;
    Write(root + "/fuzz_zip/stored.zip", iotest::MakeZip({{"a.txt", "hello"}, {"dir/b.txt", "world"}}));
    Write(root + "/fuzz_zip/mixed.zip", iotest::MakeZip({{"x", std::string(100, 'x'), true},
                                                         {"late", "descriptor", false, true}}));
    Write(root + "/fuzz_zip/named.gz", iotest::MakeGzip("content", "inner.txt", true));
    Write(root + "/fuzz_zip/plain.gz", iotest::MakeGzip("content", ""));
    Write(root + "/fuzz_vfs/models", iotest::PackBlock({{"objects.xml", "<buildings/>"}, {"models/house.dae", "dae"}, {"", ""}}));
    Write(root + "/fuzz_vfs/empty", std::string(1, '\0'));
    return 0;
}
