#include "data/container/vort_data_file.h"
#include "search/unifilter/FilterExtraAttributes.h"
#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"
#include "tests/search/unifilter/FilterCity.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterExtraAttributes;

TEST(DecodeCharRefs, ReplacesReferencesByTheirCharacters)
{
    struct Case
    {
        std::wstring text, decoded;
    };
    const Case cases[] = {
        {L"Caf&#xe9;", L"Caf\u00e9"},
        {L"Caf&#xE9; &#233;", L"Caf\u00e9 \u00e9"},
        {L"A &#38; B", L"A & B"},
        {L"&#X41;", L")"},                 // only a lower-case x is hexadecimal: decimal 41, X adds nothing
        {L"open &#x41", L"open &#x41"},    // not closed: kept
        {L"end &#", L"end &#"},
        {L"a &b", L"a &b"},
        {L"cut&#0;here", L"cut"},
        {L"big&#99999999999999999999;", L"big\ufffd"},  // saturates
        {L"&#x110000;&#xD800;&#x10FFFF;", L"\ufffd\ufffd\U0010FFFF"},
        {L"no references", L"no references"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniFilter::Impl::DecodeCharRefs(c.text), c.decoded) << std::string(c.text.begin(), c.text.end());
}

TEST(SliceSwitch, ARatingShowsAsStars)
{
    struct Case
    {
        std::wstring name, caption;
    };
    const Case cases[] = {{L"\u00ab\u00ab\u00ab\u00ab", L"\u2605\u2605\u2605\u2605"},
                          {L"\u00ab\u00ab x", L"\u00ab\u00ab x"},
                          {L"&#171;&#171;", L"\u2605\u2605"},
                          {L"", L""}};
    // A slice of no description at all: the switch only carries it.
    const auto meta = boost::make_shared<VortData::Extra::field_xfilters_metadata>(std::string());
    const VortData::Extra::field_xfilters_slice_factory factory(meta);
    for (const Case& c : cases)
        EXPECT_EQ(UniFilter::Impl::SliceSwitch(factory.empty_slice(), "id", c.name, false).GetCaption(), c.caption);
}

class FilterExtraAttributesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::int64_t fil = 1; fil <= 6; ++fil)
            entities.push_back(Entity{fil, factory->GetTableIndex("fil")});
        entities.push_back(Entity{1, factory->GetTableIndex("org")});
        for (auto& entity : entities)
            pointers.push_back(&entity);
    }

    boost::shared_ptr<FilterExtraAttributes> Make(const std::vector<Entity*>* over, bool list_all = false)
    {
        UniFilter::FilterListParams params;
        if (over != nullptr)
            params.entities = boost::make_shared<std::vector<Entity*>>(*over);
        params.list_all_values = list_all;
        return boost::dynamic_pointer_cast<FilterExtraAttributes>(
            filters.by_id.at("ExtraAttributes")->CreateFilter(provider, params));
    }

    // "group:switch switch ..." for each group.
    static std::vector<std::string> Groups(const FilterExtraAttributes& filter)
    {
        std::vector<std::string> out;
        for (const auto& group : filter.GetSwitchGroups()) {
            std::string line = group->id + ":";
            for (const auto& item : group->switches)
                line += " " + item->GetId();
            out.push_back(line);
        }
        return out;
    }

    boost::shared_ptr<UniFilter::Qzdat::QzdatDataProviderFactory> factory =
        boost::make_shared<UniFilter::Qzdat::QzdatDataProviderFactory>(TestSupport::FilterTestCity()->database(), nullptr);
    boost::shared_ptr<UniFilter::IDataProvider> provider = factory->CreateDataProvider();
    UniFilter::FiltersFactory filters;
    std::vector<Entity> entities;
    std::vector<Entity*> pointers;
};

using Lines = std::vector<std::string>;

TEST_F(FilterExtraAttributesTest, OffersTheAttributesTheObjectsSplitOn)
{
    const auto every = Make(nullptr);
    ASSERT_TRUE(every);
    EXPECT_EQ(Groups(*every), (Lines{"payment: cd cs qr", "comfort: wf pk tr", "group3: dl tk"}))
        << "categories by sort key, the untagged one by its place";
    EXPECT_EQ(every->GetSwitchGroups()[1]->caption, L"Comfort");
    EXPECT_EQ(every->GetType(), 3);

    EXPECT_EQ(Groups(*Make(&pointers)), (Lines{"payment: cd cs", "comfort: wf pk"}))
        << "empty and unreadable texts count as slices without attributes";
    const std::vector<Entity*> alike{pointers[0], pointers[2]};
    EXPECT_EQ(Groups(*Make(&alike)), (Lines{"comfort: pk"})) << "what both have is no choice";
    EXPECT_EQ(Groups(*Make(&alike, true)), (Lines{"payment: cd", "comfort: wf pk"}));
    const std::vector<Entity*> same{pointers[1], pointers[1]};
    EXPECT_FALSE(Make(&same));
    const std::vector<Entity*> organization{pointers[6]};
    EXPECT_FALSE(Make(&organization)) << "no object with attributes";

    TestSupport::MemoryProvider none;
    EXPECT_FALSE(FilterExtraAttributes::Create(&none, nullptr, [&] {
        UniFilter::FilterListParams params;
        params.entities = boost::make_shared<std::vector<Entity*>>(pointers);
        return params;
    }()));
    const auto bare = FilterExtraAttributes::Create(&none, nullptr, UniFilter::FilterListParams());
    ASSERT_TRUE(bare) << "made for no objects even without a loader";
    EXPECT_TRUE(bare->IsActive() == false && Groups(dynamic_cast<FilterExtraAttributes&>(*bare)).empty());
}

TEST_F(FilterExtraAttributesTest, AnyWithinACategoryAllAcrossAndEachInAStrictOne)
{
    struct Case
    {
        std::vector<std::string> on;
        std::vector<std::int64_t> kept;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 1}},
        {{"cd"}, {1, 3}},
        {{"cd", "cs"}, {1, 2, 3}},
        {{"wf", "pk"}, {3}},
        {{"cd", "wf"}, {1, 3}},
        {{"tr"}, {}},
    };
    for (const Case& c : cases) {
        const auto filter = Make(nullptr);
        for (const std::string& id : c.on)
            for (const auto& group : filter->GetSwitchGroups())
                for (const auto& item : group->switches)
                    if (item->GetId() == id)
                        item->SetOn(true);
        EXPECT_EQ(filter->IsActive(), !c.on.empty());
        EXPECT_EQ(TestSupport::KeptIds(*filter, pointers, provider.get(), 100), c.kept) << c.on.size();
    }
}

TEST_F(FilterExtraAttributesTest, ClonesShareSlicesAndMergesAddWhatIsMissing)
{
    const auto every = Make(nullptr);
    every->GetSwitchGroups()[1]->switches[0]->SetOn(true); // wf
    const auto clone = boost::dynamic_pointer_cast<FilterExtraAttributes>(every->Clone());
    EXPECT_EQ(Groups(*clone), Groups(*every));
    EXPECT_EQ(TestSupport::KeptIds(*clone, pointers, provider.get(), 100), (std::vector<std::int64_t>{1, 3, 6}));
    clone->GetSwitchGroups()[1]->switches[0]->SetOn(false);
    EXPECT_TRUE(every->IsActive()) << "the source keeps its state";

    const std::vector<Entity*> alike{pointers[0], pointers[2]};
    const auto narrow = Make(&alike);
    narrow->CopyStatesFrom(every);
    EXPECT_EQ(Groups(*narrow), (Lines{"comfort: pk"})) << "copying adds nothing";
    narrow->MergeFrom(every);
    EXPECT_EQ(Groups(*narrow), (Lines{"comfort: pk wf tr", "payment: cd cs qr", "group3: dl tk"}));
    EXPECT_EQ(TestSupport::KeptIds(*narrow, pointers, provider.get(), 100), (std::vector<std::int64_t>{1, 3, 6}))
        << "the merged switch keeps its state and its codes";
}

TEST_F(FilterExtraAttributesTest, TheLoaderGivesSlicesOfFilialsOnly)
{
    auto* loader = dynamic_cast<UniFilter::IExtraAttributesLoader*>(provider->GetLoader("ExtraAttributes"));
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->GetMetadata() && loader->GetSliceFactory());
    std::vector<Entity> more{{4, factory->GetTableIndex("fil")}, {1, factory->GetTableIndex("fil")},
                             {1, factory->GetTableIndex("org")}, {4, factory->GetTableIndex("fil")},
                             {999999, factory->GetTableIndex("fil")}};
    std::vector<Entity*> over;
    for (auto& entity : more)
        over.push_back(&entity);
    auto cursor = loader->CreateCursor(over);
    ASSERT_TRUE(cursor);
    std::vector<std::string> visits;
    while (cursor->Next()) {
        const auto* slice = cursor->Value();
        visits.push_back(std::to_string(cursor->Index()) + ":" +
                         (slice == nullptr ? "-" : std::to_string(slice->codes().size())));
    }
    EXPECT_EQ(visits, (std::vector<std::string>{"2:-", "1:2", "0:0", "3:0", "4:-"}))
        << "organizations first (their table comes first), then filials by row; no row, no slice";
    cursor.reset();
    factory.reset();
    EXPECT_FALSE(loader->CreateCursor(over)) << "the city has closed";
}

} // namespace
