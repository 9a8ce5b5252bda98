#include "tools/datafile_builder/datafile_builder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace datafile_builder {

namespace {

const unsigned char kMagic[5] = {0x07, 0x56, 0x44, 0x46, 0xEF};

bool unsigned_less(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

bytes prefix_uint(std::uint32_t value)
{
    if (value < 0x80) {
        return {static_cast<unsigned char>(value)};
    }
    if (value < 0x4000) {
        return {static_cast<unsigned char>(0x80 | value >> 8), static_cast<unsigned char>(value)};
    }
    if (value < 0x200000) {
        return {static_cast<unsigned char>(0xC0 | value >> 16), static_cast<unsigned char>(value >> 8),
                static_cast<unsigned char>(value)};
    }
    if (value < 0x10000000) {
        return {static_cast<unsigned char>(0xE0 | value >> 24), static_cast<unsigned char>(value >> 16),
                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    }
    return {0xF0, static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

bytes u16le(std::uint16_t value) { return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)}; }

bytes u32le(std::uint32_t value)
{
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

bytes byte_string(const std::string& text)
{
    bytes out = prefix_uint(static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

bytes wide_string(const std::wstring& text)
{
    if (text.empty()) {
        return prefix_uint(0);
    }
    bytes body = prefix_uint(static_cast<std::uint32_t>(text.size()));
    std::vector<unsigned char> table;
    bool any_high = false;
    for (wchar_t c : text) {
        body.push_back(static_cast<unsigned char>(c & 0xFF));
        const unsigned char high = static_cast<unsigned char>((c >> 8) & 0xFF);
        any_high = any_high || high != 0;
        if (std::find(table.begin(), table.end(), high) == table.end()) {
            table.push_back(high);
        }
    }
    if (any_high) {
        const std::uint32_t t = static_cast<std::uint32_t>(table.size());
        append(body, prefix_uint(t));
        body.insert(body.end(), table.begin(), table.end());
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char high = static_cast<unsigned char>((text[i] >> 8) & 0xFF);
            std::size_t run = 1;
            while (i + run < text.size() && static_cast<unsigned char>((text[i + run] >> 8) & 0xFF) == high) {
                ++run;
            }
            const std::uint32_t index = static_cast<std::uint32_t>(std::find(table.begin(), table.end(), high) - table.begin());
            // The last run is written as "all the rest" (run 0).
            const std::uint32_t coded_run = i + run == text.size() ? 0 : static_cast<std::uint32_t>(run);
            append(body, prefix_uint(coded_run * t + index));
            i += run;
        }
    }
    bytes out = prefix_uint(static_cast<std::uint32_t>(body.size()));
    append(out, body);
    return out;
}

void append(bytes& out, const bytes& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

bytes concat(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes& part : parts) {
        append(out, part);
    }
    return out;
}

std::uint32_t crc32_of(const bytes& data)
{
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
}

directory& directory::add(const std::string& name, const bytes& data)
{
    blocks_.emplace_back(name, data);
    return *this;
}

directory& directory::add(const std::string& name, const directory& child) { return add(name, child.build()); }

bytes directory::build() const
{
    std::vector<std::pair<std::string, bytes>> blocks = blocks_;
    if (!keep_order) {
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const std::pair<std::string, bytes>& a, const std::pair<std::string, bytes>& b) {
                             return unsigned_less(a.first, b.first);
                         });
    }
    bytes entries;
    for (const auto& block : blocks) {
        append(entries, byte_string(block.first));
        append(entries, prefix_uint(static_cast<std::uint32_t>(block.second.size())));
    }
    bytes out = prefix_uint(static_cast<std::uint32_t>(entries.size()));
    append(out, entries);
    for (const auto& block : blocks) {
        append(out, block.second);
    }
    if (!blocks.empty() && blocks.back().second.empty()) {
        out.push_back(0);
    }
    return out;
}

bytes section(const bytes& payload, std::uint64_t absolute_offset, std::uint32_t alignment,
              boost::optional<std::uint32_t> crc_override)
{
    bytes out = prefix_uint(crc_override ? *crc_override : crc32_of(payload));
    const std::uint64_t a = alignment == 0 ? 1 : alignment;
    while ((absolute_offset + out.size()) % a != 0) {
        out.push_back(0);
    }
    append(out, payload);
    return out;
}

bytes meta_header::build() const
{
    std::map<std::string, bytes> keys;
    keys["bd"] = prefix_uint(bd);
    keys["mpd"] = prefix_uint(mpd);
    keys["ed"] = prefix_uint(ed);
    keys["name"] = wide_string(name);
    keys["arch"] = u16le(arch);
    auto date = [&keys](const char* key, const boost::optional<std::uint32_t>& v) {
        if (v) keys[key] = prefix_uint(*v);
    };
    auto wide = [&keys](const char* key, const boost::optional<std::wstring>& v) {
        if (v) keys[key] = wide_string(*v);
    };
    date("bvd", bvd);
    date("uad", uad);
    date("ewd", ewd);
    if (ada) keys["ada"] = u32le(*ada);
    if (sstat) keys["sstat"] = u16le(*sstat);
    wide("cpt", cpt);
    wide("fbn", fbn);
    wide("minfo", minfo);
    wide("lang", lang);
    wide("stat", stat);
    if (nen) keys["nen"] = byte_string(*nen);
    if (cntren) keys["cntren"] = byte_string(*cntren);
    if (ic16) keys["ic16"] = *ic16;
    if (ic32) keys["ic32"] = *ic32;
    if (cset) {
        bytes words;
        for (std::uint32_t v : *cset) append(words, u32le(v));
        keys["cset"] = words;
    }
    for (const auto& entry : extra) keys[entry.first] = entry.second;
    for (const std::string& key : omit) keys.erase(key);

    directory dir;
    for (const auto& entry : keys) dir.add(entry.first, entry.second);
    const bytes checked = dir.build();
    bytes out = {version, 0};
    append(out, prefix_uint(inner_crc_override ? *inner_crc_override : crc32_of(checked)));
    append(out, checked);
    return out;
}

options_block& options_block::set_uint(const std::string& key, std::uint32_t value) { return set_raw(key, prefix_uint(value)); }
options_block& options_block::set_bool(const std::string& key, bool value) { return set_uint(key, value ? 1 : 0); }
options_block& options_block::set_text(const std::string& key, const std::string& text) { return set_raw(key, byte_string(text)); }

options_block& options_block::set_pairs(const std::string& key, const std::vector<std::pair<std::wstring, std::wstring>>& pairs)
{
    bytes out;
    for (const auto& pair : pairs) {
        append(out, wide_string(pair.first));
        append(out, wide_string(pair.second));
    }
    return set_raw(key, out);
}

options_block& options_block::set_spatial_reference(const std::string& name, const std::uint32_t (&values)[4])
{
    bytes out = byte_string(name);
    for (std::uint32_t v : values) append(out, u32le(v));
    return set_raw("msref", out);
}

options_block& options_block::set_bounding_box(const std::uint32_t (&values)[4])
{
    bytes out;
    for (std::uint32_t v : values) append(out, u32le(v));
    return set_raw("prjbx", out);
}

options_block& options_block::set_raw(const std::string& key, const bytes& data)
{
    blocks_[key] = data;
    return *this;
}

directory options_block::to_directory() const
{
    directory dir;
    for (const auto& entry : blocks_) dir.add(entry.first, entry.second);
    return dir;
}

bytes data_file::build() const
{
    const bytes meta_payload = meta.build();
    const bytes s1 = section(meta_payload, 13, 1, crc_override[0]);
    const bytes s2 = section(main.build(), 13 + s1.size(), 1, crc_override[1]);
    bytes out(kMagic, kMagic + 5);
    append(out, u32le(static_cast<std::uint32_t>(s1.size())));
    append(out, u32le(static_cast<std::uint32_t>(s2.size())));
    append(out, s1);
    append(out, s2);
    if (quick || aligned) {
        const bytes s3 = quick ? section(quick->build(), out.size() + 4, 1, crc_override[2]) : bytes();
        append(out, u32le(static_cast<std::uint32_t>(s3.size())));
        append(out, s3);
    }
    if (aligned) {
        const std::uint32_t ada = meta.ada && *meta.ada != 0 ? *meta.ada : 4;
        const bytes s4 = section(*aligned, out.size() + 4, ada, crc_override[3]);
        append(out, u32le(static_cast<std::uint32_t>(s4.size())));
        append(out, s4);
    }
    return out;
}

data_file sample_file()
{
    data_file file;
    file.meta.cpt = L"Caption \u0413\u043e\u0440\u043e\u0434";
    file.meta.cset = std::vector<std::uint32_t>{1, 2};
    file.meta.nen = "Sample";
    file.meta.ada = 8;
    directory tables;
    tables.add("city", bytes{1, 2, 3}).add("street", bytes{4, 5});
    options_block opt;
    opt.set_bool("maaon", true).set_uint("trchc", 7000).set_text("addrformat", "type:dubai");
    opt.set_pairs("dphcr", {{L"8", L"+7"}});
    opt.set_spatial_reference("merc", {1, 2, 3, 4});
    directory map3d;
    map3d.add("map3d_map", bytes{9, 9}).add("_GRAPHLIB_NG", bytes{8}).add("map3d_view", bytes{7});
    file.main.add("data", tables).add("opt", opt.to_directory()).add("map", bytes{1}).add("map3d", map3d).add("crg", bytes{2, 2});
    directory quick;
    quick.add("data", directory().add("city", bytes{6}));
    file.quick = quick;
    file.aligned = bytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
    return file;
}

bytes truncated(const bytes& data, std::size_t length)
{
    return bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(length, data.size())));
}

bytes bit_flipped(const bytes& data, std::size_t bit)
{
    bytes out = data;
    out.at(bit / 8) ^= static_cast<unsigned char>(1u << (bit % 8));
    return out;
}

void put_u32le(bytes& data, std::size_t offset, std::uint32_t value)
{
    const bytes le = u32le(value);
    std::copy(le.begin(), le.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

void write_file(const std::string& path, const bytes& data)
{
    const std::string temporary = path + ".writing";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    const bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    if (std::fclose(file) != 0 || !ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace datafile_builder
