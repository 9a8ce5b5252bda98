#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/query/qit_table_filter.h"
#include "data/columns/table_scan_columns.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_address.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_indoor_plan.h"
#include "data/tables/directory/tbl_fil_payment.h"
#include "data/tables/directory/tbl_fil_phone.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_payment_type.h"
#include "data/tables/directory/tbl_phone_format.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using namespace VortData;
using demo_city::demo_column;

using namespace demo_city::column_kinds;

db::column_spec key(const char* name)
{
    return demo_column(name, u32, grouped, true);
}

// A "data" directory of hand-made tables; other blocks only need to exist.
struct hand_made
{
    hand_made& add(const char* name, const db::table& table)
    {
        dir.add(name, table.build());
        return *this;
    }
    hand_made& present(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            dir.add(name, db::directory());
        return *this;
    }
    std::unique_ptr<database> open() const { return open_database(dir); }

    db::directory dir;
};

// Filials of organizations 3, 3, 3 and 7 with only the mandatory columns (and a comment on the
// working hours that no "wrk_time" backs).
db::table bare_filials()
{
    db::table fil;
    fil.column(key("org")).column(demo_column("office", wide, grouped)).column(demo_column("wrk_time_comment", wide, grouped));
    fil.row({3u, L"1"}).row({3u, L"2"}).row({3u, L"3"}).row({7u, L"4", L"until 5"});
    return fil;
}

TEST(FilialTable, AvailabilityFollowsItsBlocksAndColumns)
{
    db::table no_office;
    no_office.column(key("org")).row({1u});
    const struct
    {
        const char* what;
        hand_made data;
        bool fil;
    } cases[] = {
        {"complete", hand_made().add("fil", bare_filials()).present({"org"}), true},
        {"without org block", hand_made().add("fil", bare_filials()), false},
        {"without office column", hand_made().add("fil", no_office).present({"org"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = c.data.open();
        EXPECT_EQ(data->get_table<tbl_fil>() != nullptr, c.fil);
    }
    // The check looks at the directory only.
    EXPECT_TRUE(hand_made().add("fil", no_office).present({"org"}).open()->has_tbl_fil());
}

TEST(FilialTable, AbsentOptionalColumnsGiveTheirDefaults)
{
    const auto data = hand_made().add("fil", bare_filials()).present({"org"}).open();
    const tbl_fil& fil = *data->get_table<tbl_fil>();
    EXPECT_EQ(fil.row_count(), 4u);
    EXPECT_EQ(fil.extra_meta(), "");
    EXPECT_EQ(fil.xfilters_meta(), "");
    auto card = fil.get_cardscan_query();
    ASSERT_TRUE(card->select_row(4));
    EXPECT_STREQ(card->get_office(), L"4");
    EXPECT_STREQ(card->get_title(), L"");
    EXPECT_STREQ(card->get_http(), L"");
    EXPECT_STREQ(card->get_mailto(), L"");
    EXPECT_EQ(card->get_ad_comment(), nullptr);
    EXPECT_EQ(card->get_wrk_time_comment(), nullptr);   // ignored without "wrk_time"
    EXPECT_EQ(card->get_plusone_link(), nullptr);
    EXPECT_EQ(card->get_ad_comment_html(), nullptr);
    EXPECT_EQ(card->get_extra(), nullptr);
    EXPECT_EQ(card->get_xfilters(), nullptr);
    EXPECT_TRUE(card->is_real_fil());
    EXPECT_FALSE(card->get_show_rovena_link());
    EXPECT_EQ(card->get_wrk_time(), 0u);
    EXPECT_EQ(card->get_uid(), object_uid());
    EXPECT_TRUE(card->get_addresses().empty());
    EXPECT_EQ(card->get_address_map_oid(), 0u);
    EXPECT_FALSE(card->has_address_position());
    auto fast = fil.get_fastcardscan_query();
    ASSERT_TRUE(fast->select(7));
    EXPECT_EQ(fast->get_rovena_review_count(), 0u);
    EXPECT_EQ(fil.get_fastcardscan_extra_attr_query()->get_xfilters(), nullptr);
}

TEST(FilialTable, OrganizationLookupsMatchAFreshQuery)
{
    const auto data = hand_made().add("fil", bare_filials()).present({"org"}).open();
    const tbl_fil& fil = *data->get_table<tbl_fil>();
    auto walked = fil.get_org_query();
    for (std::uint32_t org : {3u, 4u, 5u, 2u, 7u, 8u, 0u, 3u}) {
        SCOPED_TRACE(org);
        auto fresh = fil.get_org_query();
        const std::uint32_t first = walked->first_fil(org);
        EXPECT_EQ(first, fresh->first_fil(org));
        if (first != 0)
            EXPECT_EQ(walked->fil_count(), fresh->fil_count());
    }
    auto query = fil.get_org_query();
    EXPECT_EQ(query->first_fil(3), 1u);
    EXPECT_EQ(query->fil_count(), 3u);
    EXPECT_EQ(query->org_of(2), 3u);
    EXPECT_EQ(query->fil_count(), 2u);   // rows 2 and 3 are left in the run
    EXPECT_EQ(query->first_fil(7), 4u);
    EXPECT_EQ(query->first_fil(5), 0u);
    EXPECT_EQ(query->org_of(5), 0u);
}

TEST(FilialTable, AdvertisingCommentOfAnOrganization)
{
    const struct
    {
        std::vector<std::wstring> comments;   // of organization 1's filials
        bool expected;
    } cases[] = {{{L"", L"", L"sale"}, true}, {{L"", L""}, false}, {{L"sale", L""}, true}};
    for (const auto& c : cases) {
        db::table fil;
        fil.column(key("org")).column(demo_column("office", wide, grouped)).column(demo_column("ad_comment", wide, grouped));
        for (const std::wstring& comment : c.comments)
            fil.row({1u, L"", comment});
        fil.row({2u, L"", L"other organization"});
        const auto data = hand_made().add("fil", fil).present({"org"}).open();
        auto query = data->get_table<tbl_fil>()->get_basecardscan_query();
        ASSERT_TRUE(query->select(1));
        EXPECT_EQ(query->has_ad_comment(), c.expected);
        EXPECT_FALSE(query->select(3));
    }
}

TEST(FilialTable, MetaTextsOfTheExtraAttributeColumns)
{
    db::table fil;
    fil.column(key("org")).column(demo_column("office", wide, grouped)).column(demo_column("extra", narrow, grouped));
    fil.row({1u, L"", std::string("a=1")});
    db::directory table;
    for (std::size_t c = 0; c < 3; ++c) {
        db::column_blocks blocks = fil.column_blocks_of(c);
        if (c == 2) {
            const std::string meta = "<extra><attr id=\"1\"/></extra>";
            blocks.meta.assign(meta.begin(), meta.end());
        }
        table.add(fil.columns()[c].name, blocks.to_directory());
    }
    hand_made data;
    data.dir.add("fil", table);
    const auto opened = data.present({"org"}).open();
    const tbl_fil& t = *opened->get_table<tbl_fil>();
    EXPECT_EQ(t.extra_meta(), "<extra><attr id=\"1\"/></extra>");
    EXPECT_EQ(&t.extra_meta(), &t.extra_meta());
    EXPECT_EQ(t.xfilters_meta(), "");
    auto card = t.get_cardscan_query();
    ASSERT_TRUE(card->select_row(1));
    EXPECT_STREQ(card->get_extra(), "a=1");
}

// Filial 1 with a web address and a mail address; filial 2 with neither.
db::table filials_with_addresses()
{
    db::table fil;
    fil.column(key("org")).column(demo_column("office", wide, grouped)).column(demo_column("http", wide, grouped))
        .column(demo_column("mailto", wide, grouped));
    fil.row({1u, L"", L"www.a.example", L"a@a.example"}).row({1u, L"", L"", L""}).row({2u, L"", L"", L"b@b.example"});
    return fil;
}

db::table phone_rows()
{
    db::table phones;
    phones.column(key("fil")).column(demo_column("phone", wide, separate)).column(demo_column("type", u32, separate))
        .column(demo_column("comment", wide, grouped));
    phones.row({1u, L"222-33-44", 0u, L"office"}).row({1u, L"222-33-45", 3u, L""}).row({2u, L"111-11-11", 0u, L""});
    return phones;
}

struct contact
{
    std::uint32_t type;
    std::wstring text;   // the phone or the address
    bool operator==(const contact& o) const { return type == o.type && text == o.text; }
};

std::vector<contact> contacts_of(tbl_fil_contact::i_query_cardscan& query, std::uint32_t fil)
{
    std::vector<contact> out;
    if (query.select(fil))
        do
            out.push_back({query.get_type(), query.get_phone().empty() ? query.get_eaddr() : query.get_phone()});
        while (query.next());
    return out;
}

TEST(FilialContacts, OlderLayoutsFallBackToPhonesAndTheCard)
{
    db::table broken;   // lacks the mandatory "eaddr"
    broken.column(key("fil")).column(demo_column("type", u32, separate)).column(demo_column("phone", wide, separate))
        .column(demo_column("comment", wide, grouped));
    broken.row({1u, 112u, L"999", L""});
    const std::vector<contact> with_phones = {
        {'p', L"222-33-44"}, {'f', L"222-33-45"}, {'w', L"www.a.example"}, {'m', L"a@a.example"}};
    const std::vector<contact> without_phones = {{'w', L"www.a.example"}, {'m', L"a@a.example"}};
    const struct
    {
        const char* what;
        hand_made data;
        std::vector<contact> fil1, fil2, fil3;
    } cases[] = {
        {"phone table", hand_made().add("fil", filials_with_addresses()).add("fil_phone", phone_rows()).present({"org"}),
         with_phones, {{'p', L"111-11-11"}}, {{'m', L"b@b.example"}}},
        {"no phone table", hand_made().add("fil", filials_with_addresses()).present({"org"}), without_phones, {},
         {{'m', L"b@b.example"}}},
        {"broken contact table",
         hand_made().add("fil", filials_with_addresses()).add("fil_contact", broken).present({"org"}), without_phones,
         {}, {{'m', L"b@b.example"}}},
        {"no filial table", hand_made().add("fil_phone", phone_rows()), {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = c.data.open();
        auto query = tbl_fil_contact::get_cardscan_query(*data);
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(contacts_of(*query, 1), c.fil1);
        EXPECT_EQ(contacts_of(*query, 2), c.fil2);
        EXPECT_EQ(contacts_of(*query, 3), c.fil3);
        EXPECT_TRUE(contacts_of(*query, 9).empty());
    }
    auto query = tbl_fil_contact::get_cardscan_query(
        *hand_made().add("fil", filials_with_addresses()).add("fil_phone", phone_rows()).present({"org"}).open());
    ASSERT_TRUE(query->select(1));
    EXPECT_STREQ(query->get_comment(), L"office");
    EXPECT_STREQ(query->get_grpname(), L"");
    EXPECT_EQ(query->get_ph_format(), 0u);
}

db::table contact_rows(bool optional_columns)
{
    db::table contacts;
    contacts.column(key("fil")).column(demo_column("type", u32, separate)).column(demo_column("phone", wide, separate))
        .column(demo_column("eaddr", wide, separate)).column(demo_column("comment", wide, grouped));
    if (optional_columns)
        contacts.column(demo_column("grpname", wide, grouped)).column(demo_column("ph_ext", wide, grouped))
            .column(demo_column("ph_format", u32, grouped));
    const std::vector<std::vector<db::cell>> rows = {{1u, 112u, L"222-33-44", L"", L"c1", L"Office", L"12", 1u},
                                                     {1u, 119u, L"", L"www.a.example", L""},
                                                     {2u, 112u, L"555-66-77", L"", L""},
                                                     {3u, 112u, L"", L"", L""},
                                                     {3u, 102u, L"222-33-44", L"", L""}};
    for (std::vector<db::cell> row : rows) {
        row.resize(std::min<std::size_t>(row.size(), contacts.columns().size()));
        contacts.row(row);
    }
    return contacts;
}

TEST(FilialContacts, NewLayoutReadsEveryColumn)
{
    for (bool optional : {true, false}) {
        SCOPED_TRACE(optional);
        const auto data = hand_made().add("fil", filials_with_addresses()).add("fil_contact", contact_rows(optional))
                              .present({"org"}).open();
        auto query = tbl_fil_contact::get_cardscan_query(*data);
        EXPECT_EQ(contacts_of(*query, 1), (std::vector<contact>{{112, L"222-33-44"}, {119, L"www.a.example"}}));
        ASSERT_TRUE(query->select(1));
        EXPECT_STREQ(query->get_comment(), L"c1");
        EXPECT_STREQ(query->get_grpname(), optional ? L"Office" : L"");
        EXPECT_STREQ(query->get_ph_ext(), optional ? L"12" : L"");
        EXPECT_EQ(query->get_ph_format(), optional ? 1u : 0u);
        EXPECT_STREQ(query->get_eaddr_name(), L"");
        EXPECT_STREQ(query->get_eaddr_pure(), L"");
        EXPECT_TRUE(contacts_of(*query, 4).empty());
        EXPECT_EQ(data->get_table<tbl_fil_contact>()->get_eaddr_pure_reader(), nullptr);
    }
}

TEST(FilialContacts, PhoneFilterKeepsMatchingRows)
{
    db::table formats;
    formats.column(demo_column("format", wide, separate)).row({L"000-00-00"});
    const auto data = hand_made().add("fil", filials_with_addresses()).add("fil_contact", contact_rows(true))
                          .add("phone_format", formats).present({"org"}).open();
    const tbl_fil_contact& table = *data->get_table<tbl_fil_contact>();
    qit_table_filter scan;
    add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan, table.fields().type);
    table.add_contact_phone_filter(scan, L"2223344", 0);
    std::vector<std::uint32_t> rows;
    for (bool found = scan.next_accepted(1); found; found = scan.next(1))
        rows.push_back(scan.row());
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{1, 5}));
}

TEST(PhoneFormats, PatternsByIdWithTheDefaultForTheRest)
{
    db::table formats;
    formats.column(demo_column("format", wide, separate)).row({L"000-00-00"}).row({L""});
    const auto data = hand_made().add("phone_format", formats).open();
    auto query = tbl_phone_format::get_phone_format_query(data->get_table<tbl_phone_format>());
    auto without_table = tbl_phone_format::get_phone_format_query(nullptr);
    const struct
    {
        std::uint32_t id;
        const wchar_t* format;
    } cases[] = {{0, L"0-000-000-00-00"}, {1, L"000-00-00"}, {2, L"0-000-000-00-00"}, {3, L"0-000-000-00-00"},
                 {1, L"000-00-00"},       {2, L"0-000-000-00-00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(query->get_format(c.id), c.format);
        EXPECT_STREQ(without_table->get_format(c.id), L"0-000-000-00-00");
    }
}

TEST(PaymentTypes, ListOfKinds)
{
    db::table kinds;
    kinds.column(demo_column("code", wide, separate)).column(demo_column("name", wide, separate));
    kinds.row({L"cash", L"\u041d\u0430\u043b\u0438\u0447\u043d\u044b\u0435"}).row({L"card", L"Card"}).row({L"x", L""});
    const auto data = hand_made().add("payment_type", kinds).open();
    auto query = data->get_table<tbl_payment_type>()->get_payment_type_query();
    std::vector<std::wstring> names = {L""};
    if (query->select(1))
        do
            names.push_back(query->get_code() + std::wstring(L":") + query->get_name());
        while (query->next());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"cash:\u041d\u0430\u043b\u0438\u0447\u043d\u044b\u0435", L"card:Card", L"x:"}));
    EXPECT_FALSE(query->select(4));
    EXPECT_FALSE(query->select(0));
    ASSERT_TRUE(query->select(2));
    EXPECT_STREQ(query->get_code(), L"card");
}

TEST(FilialDetailTables, AvailabilityNeedsThePrerequisiteBlocks)
{
    db::table links;
    links.column(key("fil")).column(demo_column("payment", u32, separate)).row({1u, 1u});
    db::table rubs;
    rubs.column(key("fil")).column(demo_column("rub", u32, separate)).row({1u, 4u});
    db::table org_rubs;
    org_rubs.column(key("org")).column(demo_column("rub", u32, separate)).row({1u, 4u});
    using getter = std::function<bool(database&)>;
    const getter payment = [](database& d) { return d.get_table<tbl_fil_payment>() != nullptr; };
    const getter fil_rub = [](database& d) { return d.get_table<tbl_fil_rub>() != nullptr; };
    const getter org_rub = [](database& d) { return d.get_table<tbl_org_rub>() != nullptr; };
    const struct
    {
        const char* what;
        hand_made data;
        getter opens;
        bool expected;
    } cases[] = {
        {"payments", hand_made().add("fil_payment", links).present({"fil", "org", "payment_type"}), payment, true},
        {"payments without kinds", hand_made().add("fil_payment", links).present({"fil", "org"}), payment, false},
        {"payments without org", hand_made().add("fil_payment", links).present({"fil", "payment_type"}), payment, false},
        {"filial rubrics", hand_made().add("fil_rub", rubs).present({"fil", "org", "rub1", "rub2", "rub3"}), fil_rub, true},
        {"filial rubrics without fil", hand_made().add("fil_rub", rubs).present({"org", "rub1", "rub2", "rub3"}), fil_rub,
         false},
        {"organization rubrics", hand_made().add("org_rub", org_rubs).present({"org", "rub1", "rub2", "rub3"}), org_rub,
         true},
        {"organization rubrics without rub3", hand_made().add("org_rub", org_rubs).present({"org", "rub1", "rub2"}),
         org_rub, false},
        {"organization rubrics without rub2", hand_made().add("org_rub", org_rubs).present({"org", "rub1", "rub3"}),
         org_rub, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.opens(*c.data.open()), c.expected);
    }
}

TEST(FilialIndoorPlans, OnlyTheFirstRowOfAFilial)
{
    const char* const columns[] = {"indoor_plan", "map_layer_id", "map_oid", "anchor_map_layer_id", "anchor_map_oid",
                                   "gen_anchor_map_layer_id", "gen_anchor_map_oid"};
    db::table plans;
    plans.column(demo_column("fil", u32, separate, true));
    for (const char* name : columns)
        plans.column(demo_column(name, u32, separate));
    plans.row({2u, 10u, 1u, 2u, 3u, 4u, 5u, 6u}).row({2u, 11u}).row({5u, 12u, 0u, 0u, 3u, 0u});
    const auto data = hand_made().add("fil_indoor_plan", plans).open();
    auto query = data->get_table<tbl_fil_indoor_plan>()->get_cardscan_query();
    EXPECT_FALSE(query->select(1));
    ASSERT_TRUE(query->select(2));
    EXPECT_EQ(query->get_indoor_plan(), 10u);
    EXPECT_EQ(query->get_map_layer_id(), 1u);
    EXPECT_EQ(query->get_map_oid(), 2u);
    EXPECT_EQ(query->get_anchor_map_layer_id(), 3u);
    EXPECT_EQ(query->get_anchor_map_oid(), 4u);
    EXPECT_EQ(query->get_gen_anchor_map_layer_id(), 5u);
    EXPECT_EQ(query->get_gen_anchor_map_oid(), 6u);
    ASSERT_TRUE(query->select(5));
    EXPECT_EQ(query->get_indoor_plan(), 12u);
    EXPECT_EQ(query->get_anchor_map_layer_id(), 3u);
    EXPECT_EQ(query->get_anchor_map_oid(), 0u);
    EXPECT_FALSE(query->select(6));
    EXPECT_EQ(hand_made().open()->get_table<tbl_fil_indoor_plan>(), nullptr);
}

} // namespace
