#include "tests/data/container/DataFileBytes.h"

#include "data/container/data_check_exception.h"
#include "data/container/data_file_header.h"

#include <gtest/gtest.h>

using datafile_builder::bytes;

namespace {

const bytes kMagic = {0x07, 0x56, 0x44, 0x46, 0xEF};

bytes header(std::uint32_t s1, std::uint32_t s2, const bytes& rest)
{
    return datafile_builder::concat({kMagic, datafile_builder::u32le(s1), datafile_builder::u32le(s2), rest});
}

struct HeaderCase
{
    const char* what;
    bytes file;
    std::string message;
    std::uint32_t sections[4][2];   // offset, length
};

TEST(DataFileHeader, LocatesSectionsOrRejectsTheHeader)
{
    using datafile_builder::concat;
    using datafile_builder::u32le;
    const HeaderCase cases[] = {
        {"4 bytes", {0x07, 0x56, 0x44, 0x46}, "File header read error", {}},
        {"bad magic", {0x07, 0x56, 0x44, 0x46, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0}, "Invalid file format (bad signature)", {}},
        {"12 bytes", concat({kMagic, bytes(7, 0)}), "Invalid file format (bad file size: 12 bytes)", {}},
        {"S1 too long", header(1, 0, {}), "file is too short", {}},
        {"S1 + S2 too long", header(2, 2, {1, 2, 3}), "file is too short", {}},
        {"S1 + S2 overflow 32 bits", header(0xFFFFFFFFu, 2, {1, 2, 3}), "file is too short", {}},
        {"no optional sections", header(1, 1, {1, 2, 0, 0, 0, 0}), "", {{13, 1}, {14, 1}, {0, 0}, {0, 0}}},
        {"quick section of one byte", header(1, 1, concat({{1, 2}, u32le(1), {9}})), "", {{13, 1}, {14, 1}, {19, 1}, {0, 0}}},
        {"quick too long, aligned after its field", header(0, 0, concat({u32le(100), u32le(2), {7, 7}})), "",
         {{13, 0}, {13, 0}, {0, 0}, {21, 2}}},
        {"both optional sections", header(0, 0, concat({u32le(1), {5}, u32le(3), {1, 2, 3}})), "",
         {{13, 0}, {13, 0}, {17, 1}, {22, 3}}},
        {"aligned too long", header(0, 0, concat({u32le(0), u32le(9), {1}})), "", {{13, 0}, {13, 0}, {17, 0}, {0, 0}}},
    };
    for (const HeaderCase& c : cases) {
        VortData::data_file_sections found;
        EXPECT_EQ(thrown_message([&] { found = VortData::read_data_file_header(file_of(c.file)); }), c.message) << c.what;
        if (c.message.empty()) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(found.section[i].offset, c.sections[i][0]) << c.what << " section " << i + 1;
                EXPECT_EQ(found.section[i].length, c.sections[i][1]) << c.what << " section " << i + 1;
            }
        }
    }
    EXPECT_EQ(thrown_message([&] { VortData::read_data_file_header(file_of({})); }), "File is empty or did not open");
}

class RecordingProgress : public VortData::i_progress
{
public:
    void set_range(std::uint64_t minimum, std::uint64_t maximum) override { ranges.push_back({minimum, maximum}); }
    void set_position(std::uint64_t position) override { positions.push_back(position); }
    bool is_cancelled() override { return cancel; }

    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    std::vector<std::uint64_t> positions;
    bool cancel = false;
};

TEST(SectionPayload, SkipsCrcAndAlignsOnAbsoluteOffsets)
{
    // Section 4 at absolute offset 37 with a one-byte CRC and alignment 4: payload at 40.
    bytes file(37, 0);
    const bytes payload = {1, 2, 3};
    const bytes one_byte_crc = datafile_builder::concat({{0x05}, {0, 0}, payload});
    file.insert(file.end(), one_byte_crc.begin(), one_byte_crc.end());
    const unicore::data_view view(file_of(file), 37, static_cast<std::uint32_t>(one_byte_crc.size()));
    const unicore::data_view opened = VortData::open_section_payload(view, 4, false, nullptr);
    EXPECT_EQ(opened.offset(), 40u);
    EXPECT_EQ(opened.size(), 3u);
}

TEST(SectionPayload, VerifiesCrcWithProgressAndCancellation)
{
    bytes payload(200000);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 31);
    const bytes good = datafile_builder::section(payload, 0);
    const auto view = [](const bytes& b) { return view_of(b); };

    RecordingProgress progress;
    const unicore::data_view opened = VortData::open_section_payload(view(good), 1, true, &progress);
    EXPECT_EQ(opened.size(), payload.size());
    ASSERT_EQ(progress.ranges.size(), 1u);
    EXPECT_EQ(progress.ranges[0].second, payload.size());
    EXPECT_EQ(progress.positions.front(), 0u);
    EXPECT_EQ(progress.positions.back(), payload.size());
    EXPECT_EQ(progress.positions.size(), 1u + 4u);   // start, then one per 64 KiB chunk

    const bytes damaged = datafile_builder::bit_flipped(good, (good.size() - 10) * 8);
    EXPECT_NO_THROW(VortData::open_section_payload(view(damaged), 1, false, nullptr));
    try {
        VortData::open_section_payload(view(damaged), 1, true, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const VortData::data_check_exception& e) {
        EXPECT_STREQ(e.what(), "CRC verification failed.");
        EXPECT_TRUE(e.failed);
    }

    RecordingProgress cancelling;
    cancelling.cancel = true;
    try {
        VortData::open_section_payload(view(good), 1, true, &cancelling);
        ADD_FAILURE() << "no exception";
    } catch (const VortData::data_check_exception& e) {
        EXPECT_STREQ(e.what(), "CRC verification cancelled.");
        EXPECT_FALSE(e.failed);
    }
    EXPECT_EQ(cancelling.positions, std::vector<std::uint64_t>{0});
}

TEST(SectionPayload, SectionOfOnlyItsCrcHasNoPayload)
{
    EXPECT_EQ(thrown_message([] { VortData::open_section_payload(view_of({0x00}), 1, false, nullptr); }),
              "invalid file view bounds");
    EXPECT_EQ(thrown_message([] { VortData::open_section_payload(view_of({0x00, 1, 2}), 0xFFFFFFFFu, false, nullptr); }),
              "invalid file view bounds");
}

} // namespace
