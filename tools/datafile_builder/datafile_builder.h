#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writes city data files for tests and demo data: every structure of the container, with CRCs
// computed by zlib so that they check the reader's own CRC code. Also damages files on purpose.
// The layout written is the one described in data/FORMAT.md.
namespace datafile_builder {

using bytes = std::vector<unsigned char>;

bytes prefix_uint(std::uint32_t value);         // the shortest form
bytes u16le(std::uint16_t value);
bytes u32le(std::uint32_t value);
bytes byte_string(const std::string& text);    // prefix length, then the bytes
bytes wide_string(const std::wstring& text);   // low-byte plane and run-coded high bytes (< 0x10000)
bytes concat(std::initializer_list<bytes> parts);
void append(bytes& out, const bytes& part); // part added at the end of out
std::uint32_t crc32_of(const bytes& data);     // zlib's crc32

// Column and index blocks are directories too: their writers produce a `directory` (or its
// bytes) that goes into a table's directory with `add`.

// A block directory: named blocks written behind their entry list. Names are written sorted as
// unsigned bytes unless `keep_order`; a trailing byte keeps an empty last block off the end of
// its parent.
class directory
{
public:
    directory& add(const std::string& name, const bytes& data);
    directory& add(const std::string& name, const directory& child);
    bytes build() const;

    bool keep_order = false;

private:
    std::vector<std::pair<std::string, bytes>> blocks_;
};

// A section: CRC (prefix-length integer), zero padding up to the next absolute offset that is a
// multiple of `alignment`, the payload. `crc_override` writes a chosen (wrong) CRC.
bytes section(const bytes& payload, std::uint64_t absolute_offset, std::uint32_t alignment = 1,
              boost::optional<std::uint32_t> crc_override = boost::none);

// The meta header. Dates are days since 30 December 1899. Optional keys are written only when
// set; `extra` adds or replaces raw blocks by key; `omit` leaves required keys out.
struct meta_header
{
    std::uint8_t version = 1;
    std::uint32_t bd = 41000, mpd = 41000, ed = 42000;
    std::wstring name = L"Test city";
    std::uint16_t arch = 1;
    boost::optional<std::uint32_t> bvd, uad, ewd, ada;
    boost::optional<std::uint16_t> sstat;
    boost::optional<std::wstring> cpt, fbn, minfo, lang, stat;
    boost::optional<std::string> nen, cntren;
    boost::optional<bytes> ic16, ic32;
    boost::optional<std::vector<std::uint32_t>> cset;
    std::map<std::string, bytes> extra;
    std::vector<std::string> omit;
    boost::optional<std::uint32_t> inner_crc_override;

    bytes build() const;
};

// The "opt" block: one named block per option, each encoded as its key expects.
class options_block
{
public:
    options_block& set_uint(const std::string& key, std::uint32_t value);
    options_block& set_bool(const std::string& key, bool value);
    options_block& set_text(const std::string& key, const std::string& text);
    options_block& set_pairs(const std::string& key, const std::vector<std::pair<std::wstring, std::wstring>>& pairs);
    options_block& set_spatial_reference(const std::string& name, const std::uint32_t (&values)[4]);
    options_block& set_bounding_box(const std::uint32_t (&values)[4]);
    options_block& set_raw(const std::string& key, const bytes& data);
    directory to_directory() const;
    bytes build() const { return to_directory().build(); }

private:
    std::map<std::string, bytes> blocks_;
};

// A whole data file: header, meta header, main directory and the optional "quickdata" and
// "aligneddata" sections. `crc_override[i]` writes a wrong CRC into section i.
struct data_file
{
    meta_header meta;
    directory main;
    boost::optional<directory> quick;
    boost::optional<bytes> aligned;
    boost::optional<std::uint32_t> crc_override[4];

    bytes build() const;
};

// A plain valid file with "data", "opt", "map" and a "map3d" directory, plus quick and aligned
// sections: the seed of sweeps and fuzzing.
data_file sample_file();

// Damage.
bytes truncated(const bytes& data, std::size_t length);
bytes bit_flipped(const bytes& data, std::size_t bit);
void put_u32le(bytes& data, std::size_t offset, std::uint32_t value);   // e.g. overflow a length

// Writes bytes to a new file renamed over `path`, so that a reader that has `path` open (and
// mapped) keeps its old bytes; throws std::runtime_error when it cannot.
void write_file(const std::string& path, const bytes& data);

} // namespace datafile_builder
