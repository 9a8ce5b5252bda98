#include "MapDataFixture.h"

#include "engine/data/GeometrySection.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/data/ViewSettingsSection.h"

#include <gtest/gtest.h>

using namespace map_data_test;
using tme::tmrender::SectionProvider;

namespace {

// A minimal well-formed block: one point sublayer with one leaf of one point.
std::vector<std::pair<std::string, bytes>> minimal_sections(int major)
{
    md::layer_spec layer{"poi", "point", false, {{"s", "point", false}}};
    md::tree_spec tree;
    md::leaf_spec leaf;
    leaf.bounds = {0, 0, 10, 10};
    leaf.count = 1;
    leaf.counts = {1};
    leaf.starts = {0};
    tree.leaves = {leaf};
    const bytes geometry = md::point_record({65536, 131072});
    return {{"references", major == 1 ? md::references_project({layer}, minimal_common(), minimal_project())
                                      : md::references_plain({layer})},
            {"tree", major == 1 ? md::tree_per_layer({tree}) : md::tree_per_sublayer({tree})},
            {"geometry", geometry}};
}

void expect_refused(const bytes& block, int major, const std::string& message)
{
    MemoryFile file(block);
    Version version(major);
    try {
        SectionProvider provider(file.file, &version);
        ADD_FAILURE() << "accepted; expected " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace

TEST(SectionDirectory, OffsetsFollowTheItemsAligned)
{
    EXPECT_EQ(SectionProvider::alignOffset(28), 28u);
    EXPECT_EQ(SectionProvider::alignOffset(38), 40u);
    EXPECT_EQ(SectionProvider::alignOffset(41), 44u);

    // The worked example: references (10 bytes) at 28, tree (7 bytes) at 40; an unknown item and a
    // repeated name still move what follows; 1 to 3 bytes of padding end the header.
    auto sections = minimal_sections(2);
    sections.insert(sections.begin() + 2, {"unknown", bytes(5, 0xAA)});
    sections.push_back({"tree", bytes(3, 0)});
    sections.push_back({"model", bytes(2, 0)});
    for (std::uint32_t padding : {0u, 1u, 3u}) {
        MemoryFile file(md::block(sections, padding));
        Version version(2);
        SectionProvider provider(file.file, &version);
        const auto& directory = provider.directory();
        ASSERT_EQ(directory.size(), 5u);
        std::uint32_t expected = SectionProvider::alignOffset(4 + (file.data_[0] | file.data_[1] << 8));
        for (const auto& section : sections) {
            const auto& entry = directory.at(section.first);
            if (section.first == "tree" && section.second.size() == 3) {
                EXPECT_NE(entry.offset, expected) << "the first tree item keeps its entry";
            } else {
                EXPECT_EQ(entry.offset, expected) << section.first;
                EXPECT_EQ(entry.size, section.second.size()) << section.first;
            }
            expected = SectionProvider::alignOffset(expected + static_cast<std::uint32_t>(section.second.size()));
        }
        EXPECT_TRUE(provider.getReferencesSection());
        EXPECT_TRUE(provider.getTreeSection());
        EXPECT_TRUE(provider.getGeometrySection());
        EXPECT_FALSE(provider.getOriginalToPartSection());
        EXPECT_FALSE(provider.getPartToOriginalSection());
        EXPECT_FALSE(provider.getIndoorSection());
        EXPECT_FALSE(provider.getViewSettingsSection());
    }
}

TEST(SectionDirectory, WorkedExampleOffsets)
{
    const bytes block = md::block({{"references", bytes(10, 0)}, {"tree", bytes(7, 0)}});
    ASSERT_EQ(block[0], 24);
    // The directory reads, then the provider refuses the empty references text.
    expect_refused(block, 2, "References section xml parsing failed");
}

TEST(SectionProvider, RefusesBadBlocks)
{
    const auto good = minimal_sections(2);
    auto without = [&](const std::string& name) {
        std::vector<std::pair<std::string, bytes>> rest;
        for (const auto& section : good)
            if (section.first != name)
                rest.push_back(section);
        return md::block(rest);
    };
    const struct
    {
        bytes block;
        std::string message;
    } cases[] = {
        {bytes{0, 0, 0, 0}, "References section is not found"},
        {bytes{3, 0, 0, 0, 'a', 'b', 'c'}, "References section is not found"},
        {bytes{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}, "The last block header item parsing failed"},
        // The name ends, but its size field runs past the header.
        {bytes{6, 0, 0, 0, 'a', 'b', 'c', 0, 1, 2}, "The last block header item parsing failed"},
        {without("references"), "References section is not found"},
        {without("geometry"), "Geometry section is not found"},
        {md::block({{"references", good[0].second}}), "Geometry section is not found"},
        {without("tree"), "Tree section is not found"},
        // A header length beyond the block, and a section beyond it.
        {bytes{0xFF, 0xFF, 0xFF, 0xFF, 0}, "Map data block header runs past the end of the block"},
        {bytes{9, 0, 0, 0, 'r', 0, 0xFF, 0, 0, 0, 0, 0, 0}, "Map data section lies beyond the end of the block"},
    };
    for (const auto& c : cases)
        expect_refused(c.block, 2, c.message);
}

TEST(SectionProvider, FormatVersionOneMakesViewSettingsFromTheReferences)
{
    const std::string common =
        "<common><drawing_phases><phase_group_2d><phase name=\"flat\"/></phase_group_2d>"
        "<phase_group_3d><phase name=\"3d\"/></phase_group_3d><phase_group_screen/></drawing_phases></common>";
    const std::string project = "<drawing_version_groups/>";
    auto sections = minimal_sections(1);
    md::layer_spec layer{"poi", "point", false, {{"s", "point", false}}};
    sections[0].second = md::references_project({layer}, common, project);
    MemoryFile file(md::block(sections));
    Version version(1);
    SectionProvider provider(file.file, &version);
    ASSERT_TRUE(provider.getViewSettingsSection());
    EXPECT_EQ(provider.getViewSettingsSection()->get_phase_3d(), L"3d");
    EXPECT_EQ(provider.getReferencesSection()->sublayerCount(), 1u);
}
