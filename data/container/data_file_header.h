#pragma once

#include "data/container/i_progress.h"
#include "data/unicore/file_view.h"

#include <cstdint>

// The byte layout of a city data file, from this header down to the column values, is
// described in data/FORMAT.md.

namespace VortData {

// Where a section lies in the file; offset and length 0 for an absent optional section.
struct data_file_section
{
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The four sections of a data file: meta header, main directory, "quickdata", "aligneddata".
struct data_file_sections
{
    data_file_section section[4];
};

extern const unsigned char data_file_magic[5];   // 07 56 44 46 EF

// Reads and checks the fixed header and locates the sections. Throws std::runtime_error with
// the header's messages ("File is empty or did not open", "File header read error", "Invalid
// file format (bad signature)", "Invalid file format (bad file size: N bytes)", "file is too
// short") or the read errors of the file layer.
data_file_sections read_data_file_header(const unicore::data_file& file);

// The payload of a section: past its CRC and the padding up to the next absolute offset that
// is a multiple of `alignment`. With `verify`, checks the payload against the CRC in chunks,
// reporting to `progress` (may be null); throws data_check_exception on a mismatch or when
// progress says cancelled. Bounds errors are "invalid file view bounds".
unicore::data_view open_section_payload(const unicore::data_view& section, std::uint32_t alignment,
                                        bool verify, i_progress* progress);

} // namespace VortData
