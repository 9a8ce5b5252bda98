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

std::string Prefix(std::uint32_t v)
{
    std::string out;
    if (v < 0x80) {
        out += char(v);
    } else {
        out += char(0x80 | (v >> 8));
        out += char(v & 0xFF);
    }
    return out;
}

std::string Pack(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string directory;
    std::string data;
    for (const auto& f : files) {
        directory += Prefix(std::uint32_t(f.first.size())) + f.first + Prefix(std::uint32_t(f.second.size()));
        data += f.second;
    }
    return Prefix(std::uint32_t(directory.size())) + directory + data;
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
    Write(root + "/fuzz_vfs/models", Pack({{"objects.xml", "<buildings/>"}, {"models/house.dae", "dae"}, {"", ""}}));
    Write(root + "/fuzz_vfs/empty", std::string(1, '\0'));
    return 0;
}
