#include "support/Archives.h"

#include <zlib.h>

#include <stdexcept>

namespace iotest {

namespace {

void Put16(std::string& out, std::uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::uint32_t Crc(const std::string& data)
{
    return std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

} // namespace

std::string Deflate(const std::string& content)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&stream, uLong(content.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string MakeZip(const std::vector<ZipItem>& items)
{
    std::string zip;
    std::string central;
    for (const ZipItem& item : items) {
        const std::string data = item.deflate ? Deflate(item.content) : item.content;
        const std::uint16_t method = item.method != 0xFFFF ? item.method : (item.deflate ? 8 : 0);
        const std::uint32_t crc = Crc(item.content);
        const std::uint32_t offset = std::uint32_t(zip.size());
        const std::uint16_t flags = item.dataDescriptor ? 0x0008 : 0;

        Put32(zip, 0x04034B50);
        Put16(zip, 20);
        Put16(zip, flags);
        Put16(zip, method);
        Put16(zip, 0);
        Put16(zip, 0);
        Put32(zip, item.dataDescriptor ? 0 : crc);
        Put32(zip, item.dataDescriptor ? 0 : std::uint32_t(data.size()));
        Put32(zip, item.dataDescriptor ? 0 : std::uint32_t(item.content.size()));
        Put16(zip, std::uint16_t(item.name.size()));
        Put16(zip, 4);
        zip += item.name;
        zip += std::string("\x01\x02\x03\x04", 4); // an extra field to skip
        zip += data;
        if (item.dataDescriptor) {
            Put32(zip, 0x08074B50);
            Put32(zip, crc);
            Put32(zip, std::uint32_t(data.size()));
            Put32(zip, std::uint32_t(item.content.size()));
        }

        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, method);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, crc);
        Put32(central, std::uint32_t(data.size()));
        Put32(central, std::uint32_t(item.content.size()));
        Put16(central, std::uint16_t(item.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += item.name;
    }
    const std::uint32_t centralOffset = std::uint32_t(zip.size());
    zip += central;
    Put32(zip, 0x06054B50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, std::uint16_t(items.size()));
    Put16(zip, std::uint16_t(items.size()));
    Put32(zip, std::uint32_t(central.size()));
    Put32(zip, centralOffset);
    Put16(zip, 0);
    return zip;
}

std::string PrefixUint(std::uint32_t v)
{
    std::string out;
    if (v < 0x80) {
        out += char(v);
    } else if (v < 0x4000) {
        out += char(0x80 | (v >> 8));
        out += char(v & 0xFF);
    } else if (v < 0x200000) {
        out += char(0xC0 | (v >> 16));
        out += char((v >> 8) & 0xFF);
        out += char(v & 0xFF);
    } else {
        out += char(0xF0);
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((v >> shift) & 0xFF);
    }
    return out;
}

std::string PackBlock(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string directory;
    std::string data;
    for (const auto& f : files) {
        directory += PrefixUint(std::uint32_t(f.first.size())) + f.first + PrefixUint(std::uint32_t(f.second.size()));
        data += f.second;
    }
    return PrefixUint(std::uint32_t(directory.size())) + directory + data;
}

std::string MakeGzip(const std::string& content, const std::string& name, bool extra)
{
    std::string gz;
    unsigned char flags = name.empty() ? 0 : 0x08;
    if (extra)
        flags |= 0x04 | 0x10 | 0x02;
    gz += "\x1F\x8B\x08";
    gz += char(flags);
    Put32(gz, 0);
    gz += '\0';
    gz += '\3';
    if (extra) {
        Put16(gz, 3);
        gz += "xyz";
    }
    if (!name.empty()) {
        gz += name;
        gz += '\0';
    }
    if (extra) {
        gz += "a comment";
        gz += '\0';
        Put16(gz, 0x1234);
    }
    gz += Deflate(content);
    Put32(gz, Crc(content));
    Put32(gz, std::uint32_t(content.size()));
    return gz;
}

} // namespace iotest
