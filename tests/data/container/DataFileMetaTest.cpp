#include "tests/data/container/DataFileBytes.h"

#include "data/container/data_check_exception.h"
#include "data/container/data_file_meta.h"
#include "data/unicore/prefix_uint.h"

#include <gtest/gtest.h>

#include <functional>

using datafile_builder::bytes;

namespace {

VortData::data_file_meta parse(const datafile_builder::meta_header& header)
{
    return VortData::data_file_meta(view_of(header.build()));
}

TEST(DataFileMeta, RequiredKeysOnlyTakeDefaults)
{
    datafile_builder::meta_header header;
    header.bd = 40000;
    header.ed = 41000;
    header.mpd = 40500;
    header.name = L"\u041e\u043c\u0441\u043a";
    header.arch = 0x0102;
    const VortData::data_file_meta meta = parse(header);
    EXPECT_EQ(meta.bd, 40000.0);
    EXPECT_EQ(meta.bvd, 40000.0);
    EXPECT_EQ(meta.mpd, 40500.0);
    EXPECT_EQ(meta.name, header.name);
    EXPECT_EQ(meta.arch, 0x0102);
    EXPECT_EQ(meta.uad, 0.0);
    EXPECT_EQ(meta.ewd, 41000.0 - 14.0);
    EXPECT_EQ(meta.ada, 0u);
    EXPECT_TRUE(meta.cset.empty());
    EXPECT_TRUE(meta.ic16.empty());
    EXPECT_EQ(meta.nen, "");
}

TEST(DataFileMeta, EveryOptionalKey)
{
    datafile_builder::meta_header header;
    header.bvd = 1;
    header.uad = 2;
    header.ewd = 3;
    header.ada = 16;
    header.sstat = 0xBEEF;
    header.cpt = L"cpt";
    header.fbn = L"fbn";
    header.minfo = L"minfo \u0416";
    header.lang = L"ru";
    header.stat = L"stat";
    header.nen = "nen";
    header.cntren = "cntren";
    header.ic16 = bytes{1, 2, 3};
    header.ic32 = bytes{4};
    header.cset = std::vector<std::uint32_t>{7, 0xFFFFFFFFu};
    const VortData::data_file_meta meta = parse(header);
    EXPECT_EQ(meta.bvd, 1.0);
    EXPECT_EQ(meta.uad, 2.0);
    EXPECT_EQ(meta.ewd, 3.0);
    EXPECT_EQ(meta.ada, 16u);
    EXPECT_EQ(meta.sstat, 0xBEEF);
    EXPECT_EQ(meta.cpt, L"cpt");
    EXPECT_EQ(meta.fbn, L"fbn");
    EXPECT_EQ(meta.minfo, L"minfo \u0416");
    EXPECT_EQ(meta.lang, L"ru");
    EXPECT_EQ(meta.stat, L"stat");
    EXPECT_EQ(meta.nen, "nen");
    EXPECT_EQ(meta.cntren, "cntren");
    EXPECT_EQ(meta.ic16, (bytes{1, 2, 3}));
    EXPECT_EQ(meta.ic32, (bytes{4}));
    EXPECT_EQ(meta.cset, (std::vector<std::uint32_t>{7, 0xFFFFFFFFu}));
}

TEST(DataFileMeta, RawBlocksTakeTheirFirstBytes)
{
    datafile_builder::meta_header header;
    header.extra["arch"] = {0x34, 0x12, 0x99};
    EXPECT_EQ(parse(header).arch, 0x1234);
}

TEST(DataFileMeta, Failures)
{
    using Tweak = std::function<void(datafile_builder::meta_header&)>;
    struct Case { const char* what; Tweak tweak; std::string message; } cases[] = {
        {"version 2", [](datafile_builder::meta_header& h) { h.version = 2; }, "unsupported header version"},
        {"wrong inner CRC", [](datafile_builder::meta_header& h) { h.inner_crc_override = 1; }, "CRC verification failed."},
        {"no bd", [](datafile_builder::meta_header& h) { h.omit = {"bd"}; }, "unavailable part requested: bd"},
        {"no name", [](datafile_builder::meta_header& h) { h.omit = {"name"}; }, "unavailable part requested: name"},
        {"no arch", [](datafile_builder::meta_header& h) { h.omit = {"arch"}; }, "unavailable part requested: arch"},
        {"arch of one byte", [](datafile_builder::meta_header& h) { h.extra["arch"] = {1}; },
         "Read beyond end of file (probably truncated)."},
        {"cset of 6 bytes", [](datafile_builder::meta_header& h) { h.extra["cset"] = bytes(6, 1); },
         "Read beyond end of file (probably truncated)."},
        {"name with more characters than bytes", [](datafile_builder::meta_header& h) { h.extra["name"] = {2, 5, 'a'}; },
         "invalid wide string format"},
        {"ada of 3 bytes", [](datafile_builder::meta_header& h) { h.extra["ada"] = {1, 2, 3}; },
         "Read beyond end of file (probably truncated)."},
    };
    for (const Case& c : cases) {
        datafile_builder::meta_header header;
        c.tweak(header);
        EXPECT_EQ(thrown_message([&] { parse(header); }), c.message) << c.what;
    }
    EXPECT_EQ(thrown_message([] { VortData::data_file_meta m(view_of({1})); }), "Read beyond end of file (probably truncated).");
}

TEST(DataFileMeta, AnyFlipAfterTheInnerCrcFailsTheCheck)
{
    const bytes good = datafile_builder::meta_header().build();
    const std::size_t checked_from = 3 + unicore::prefix_uint_extra_bytes(good[2]);
    for (std::size_t at = checked_from; at < good.size(); ++at) {
        const bytes damaged = datafile_builder::bit_flipped(good, at * 8 + 3);
        try {
            VortData::data_file_meta meta(view_of(damaged));
            ADD_FAILURE() << "byte " << at;
        } catch (const VortData::data_check_exception& e) {
            EXPECT_TRUE(e.failed);
        }
    }
}

} // namespace
