#include "tests/data/container/DataFileBytes.h"

#include "data/container/data_check_exception.h"
#include "data/container/vort_data_file.h"
#include "data/container/database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <thread>

using datafile_builder::bytes;

namespace {

using language_ptr = boost::shared_ptr<LangService::LangServiceOp>;

std::unique_ptr<VortData::vort_data_file> open_bytes(const bytes& data, bool verify = false,
                                                     const language_ptr& language = language_ptr())
{
    return std::unique_ptr<VortData::vort_data_file>(new VortData::vort_data_file(file_of(data), verify, language));
}

std::string read_all(const unicore::data_view& view)
{
    std::string out(view.size(), '\0');
    if (!out.empty()) view.read_front(&out[0], out.size());
    return out;
}

class Progress : public VortData::i_progress
{
public:
    void set_range(std::uint64_t, std::uint64_t maximum) override { ranges.push_back(maximum); }
    void set_position(std::uint64_t position) override { positions.push_back(position); }
    bool is_cancelled() override { return cancel; }
    std::vector<std::uint64_t> ranges, positions;
    bool cancel = false;
};

TEST(VortDataFile, OpensTheSampleFileAndHandsOutItsBlocks)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("city.vdf").toStdString();
    datafile_builder::write_file(path, datafile_builder::sample_file().build());
    const std::shared_ptr<int> token = std::make_shared<int>(1);
    const language_ptr language(boost::shared_ptr<int>(new int(1)), reinterpret_cast<LangService::LangServiceOp*>(token.get()));
    VortData::vort_data_file file(std::wstring(path.begin(), path.end()), true, language);

    EXPECT_EQ(file.meta()->nen, "Sample");
    EXPECT_EQ(file.meta()->ada, 8u);
    Progress progress;
    file.ensure_data_opened(&progress);
    EXPECT_EQ(file.aligned_data().offset() % 8, 0u);
    EXPECT_EQ(read_all(file.aligned_data()), std::string("\xA1\xA2\xA3\xA4\xA5"));
    ASSERT_EQ(progress.ranges.size(), 1u);
    EXPECT_EQ(progress.positions.back(), progress.ranges[0]);

    VortData::database* db = file.database();
    EXPECT_EQ(db, file.database());
    EXPECT_NE(db->directory().find("street"), nullptr);
    EXPECT_EQ(db->language_operations().get(), language.get());
    EXPECT_EQ(read_all(file.map_block()), std::string("\x01"));
    EXPECT_EQ(read_all(file.car_routing_graph_block()), std::string("\x02\x02"));
    EXPECT_EQ(thrown_message([&] { file.vort_ui_block(); }), "unavailable part requested: VortUI");
    EXPECT_EQ(read_all(file.map3d_map_block()), std::string("\x09\x09"));
    EXPECT_EQ(read_all(file.map3d_style_block()), std::string("\x08"));
    EXPECT_TRUE(file.map3d_view_block().is_initialized());
    EXPECT_FALSE(file.map3d_models_block().is_initialized());
    EXPECT_EQ(file.map3d_blocks().size(), 3u);

    VortData::options* options = file.options();
    EXPECT_TRUE(options->map_aa_default_on);
    EXPECT_EQ(options->address_format_kind, 2);
    EXPECT_EQ(options, file.options());

    EXPECT_FALSE(file.fully_verified(false));
    EXPECT_TRUE(file.fully_verified(true));
    EXPECT_NE(file.quick_database()->directory().find("city"), nullptr);
    EXPECT_TRUE(file.fully_verified(false));
    file.release_quick_data();
    EXPECT_NE(file.quick_database(), nullptr);
}

TEST(VortDataFile, FileWithoutOptionalParts)
{
    datafile_builder::data_file spec;
    spec.main.add("map", bytes{1});
    const auto file = open_bytes(spec.build());
    EXPECT_EQ(file->options()->address_format_kind, 0);
    EXPECT_EQ(thrown_message([&] { file->database(); }), "unavailable part requested: data");
    EXPECT_EQ(thrown_message([&] { file->aligned_data(); }), "aligneddata block is absent");
    EXPECT_EQ(thrown_message([&] { file->quick_database(); }), "quickdata block is absent");
    EXPECT_EQ(thrown_message([&] { file->map3d_directory(); }), "unavailable part requested: map3d");
    EXPECT_FALSE(file->fully_verified(true));   // opened without verification
}

TEST(VortDataFile, AlignedSectionWithoutQuickDataDefaultsToFourBytes)
{
    datafile_builder::data_file spec;
    spec.main.add("map", bytes{1});
    spec.meta.name = L"x";   // shifts the sections so that padding is needed
    spec.aligned = bytes{1, 2, 3};
    const bytes data = spec.build();
    const auto file = open_bytes(data);
    Progress progress;
    file->ensure_data_opened(&progress);
    EXPECT_EQ(file->aligned_data().offset() % 4, 0u);
    EXPECT_EQ(read_all(file->aligned_data()), std::string("\x01\x02\x03"));
    EXPECT_EQ(thrown_message([&] { file->quick_database(); }), "quickdata block is absent");
    // Without verification the caller sees the range and one position per opened section.
    ASSERT_EQ(progress.ranges.size(), 1u);
    ASSERT_EQ(progress.positions.size(), 2u);
    EXPECT_EQ(progress.positions.back(), progress.ranges[0]);
    file->ensure_data_opened(&progress);
    EXPECT_EQ(progress.ranges.size(), 1u) << "nothing left to open";
}

TEST(VortDataFile, HeaderOnlyFileOpensButHasNoSections)
{
    const bytes data = {0x07, 0x56, 0x44, 0x46, 0xEF, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto file = open_bytes(data);
    EXPECT_EQ(thrown_message([&] { file->meta(); }), "Read beyond end of file (probably truncated).");
    EXPECT_EQ(thrown_message([&] { file->ensure_data_opened(nullptr); }), "Read beyond end of file (probably truncated).");
    EXPECT_EQ(thrown_message([&] { open_bytes({0x07, 0x56}); }), "File header read error");
}

TEST(VortDataFile, VerificationFailureAndCancellation)
{
    datafile_builder::data_file spec = datafile_builder::sample_file();
    spec.crc_override[1] = 12345;
    const auto damaged = open_bytes(spec.build(), true);
    try {
        damaged->ensure_data_opened(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const VortData::data_check_exception& e) {
        EXPECT_TRUE(e.failed);
        EXPECT_STREQ(e.what(), "CRC verification failed.");
    }
    EXPECT_NO_THROW(open_bytes(spec.build(), false)->ensure_data_opened(nullptr));

    const auto good = open_bytes(datafile_builder::sample_file().build(), true);
    Progress cancelling;
    cancelling.cancel = true;
    try {
        good->ensure_data_opened(&cancelling);
        ADD_FAILURE() << "no exception";
    } catch (const VortData::data_check_exception& e) {
        EXPECT_FALSE(e.failed);
    }
    EXPECT_FALSE(good->fully_verified(true));
    good->ensure_data_opened(nullptr);   // a later call tries again
    good->quick_database();
    EXPECT_TRUE(good->fully_verified(false));

    datafile_builder::data_file bad_quick = datafile_builder::sample_file();
    bad_quick.crc_override[2] = 1;
    const auto quick = open_bytes(bad_quick.build(), true);
    EXPECT_EQ(thrown_message([&] { quick->quick_database(); }), "CRC verification failed.");
    EXPECT_EQ(thrown_message([&] { quick->quick_database(); }), "quickdata block is absent");
}

TEST(VortDataFile, LazyMembersAreBuiltOnceUnderRacingThreads)
{
    const bytes data = datafile_builder::sample_file().build();
    for (int round = 0; round < 20; ++round) {
        const auto file = open_bytes(data, true);
        std::vector<std::thread> threads;
        std::vector<const void*> seen(8 * 3);
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                seen[t * 3] = file->database();
                seen[t * 3 + 1] = file->options();
                seen[t * 3 + 2] = file->meta();
                file->map3d_directory();
                file->aligned_data();
            });
        }
        for (std::thread& t : threads) t.join();
        for (int t = 1; t < 8; ++t) {
            EXPECT_EQ(seen[t * 3], seen[0]);
            EXPECT_EQ(seen[t * 3 + 1], seen[1]);
            EXPECT_EQ(seen[t * 3 + 2], seen[2]);
        }
    }
}

} // namespace
