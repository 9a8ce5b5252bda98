#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_district_alias.h"
#include "data/tables/address/tbl_division.h"
#include "data/tables/address/tbl_division_alias.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_address.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_payment.h"
#include "data/tables/directory/tbl_fil_phone.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_payment_type.h"
#include "data/tables/directory/tbl_phone_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using namespace VortData;

// The filial tables of the small demo city read back against the rows the generator wrote.
class FilialDemo : public ::testing::Test
{
protected:
    const db::table& table(const char* name) const
    {
        const db::table* found = tables.find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::vector<db::cell> cells(const char* name, const char* column) const
    {
        const db::table& t = table(name);
        for (std::size_t c = 0; c < t.columns().size(); ++c)
            if (t.columns()[c].name == column)
                return t.values(c);
        ADD_FAILURE() << name << "." << column;
        return {};
    }
    std::vector<std::uint32_t> numbers(const char* name, const char* column) const
    {
        std::vector<std::uint32_t> out;
        for (const db::cell& cell : cells(name, column))
            out.push_back(boost::get<std::uint32_t>(cell));
        return out;
    }
    std::vector<std::wstring> texts(const char* name, const char* column) const
    {
        std::vector<std::wstring> out;
        for (const db::cell& cell : cells(name, column))
            out.push_back(boost::get<std::wstring>(cell));
        return out;
    }
    // Values of `value` per key of `key`, in row order.
    std::map<std::uint32_t, std::vector<std::uint32_t>> groups(const char* name, const char* key, const char* value) const
    {
        std::map<std::uint32_t, std::vector<std::uint32_t>> out;
        const std::vector<std::uint32_t> keys = numbers(name, key), values = numbers(name, value);
        for (std::size_t i = 0; i < keys.size(); ++i)
            out[keys[i]].push_back(values[i]);
        return out;
    }

    demo_city::city_tables tables = demo_data(1);
    std::unique_ptr<database> data = open_database(tables);
};

// Walks a keyed query: the values it gives for `key`.
using key_walk = std::function<std::vector<std::uint32_t>(std::uint32_t key)>;

template <class Query, class Value>
key_walk walker(std::shared_ptr<Query> query, Value value)
{
    return [query, value](std::uint32_t key) {
        std::vector<std::uint32_t> out;
        if (query->select(key))
            do
                out.push_back(value(*query));
            while (query->next());
        return out;
    };
}

TEST_F(FilialDemo, EveryTableOpens)
{
    EXPECT_NE(data->get_table<tbl_fil>(), nullptr);
    EXPECT_NE(data->get_table<tbl_fil_address>(), nullptr);
    EXPECT_NE(data->get_table<tbl_fil_contact>(), nullptr);
    EXPECT_NE(data->get_table<tbl_fil_payment>(), nullptr);
    EXPECT_NE(data->get_table<tbl_fil_phone>(), nullptr);
    EXPECT_NE(data->get_table<tbl_fil_rub>(), nullptr);
    EXPECT_NE(data->get_table<tbl_org_rub>(), nullptr);
    EXPECT_NE(data->get_table<tbl_payment_type>(), nullptr);
    EXPECT_NE(data->get_table<tbl_phone_format>(), nullptr);
    EXPECT_NE(data->get_table<tbl_district>(), nullptr);
    EXPECT_NE(data->get_table<tbl_district_alias>(), nullptr);
    EXPECT_NE(data->get_table<tbl_division>(), nullptr);
    EXPECT_NE(data->get_table<tbl_division_alias>(), nullptr);
}

TEST_F(FilialDemo, KeyedRowsComeInStoredOrder)
{
    const auto fil_address = std::shared_ptr<tbl_fil_address::i_query>(data->get_table<tbl_fil_address>()->get_query());
    const auto payment = std::shared_ptr<tbl_fil_payment::i_query_cardscan>(
        data->get_table<tbl_fil_payment>()->get_cardscan_query());
    const auto phone = std::shared_ptr<tbl_fil_phone::i_query_cardscan>(data->get_table<tbl_fil_phone>()->get_cardscan_query());
    const auto fil_rub = std::shared_ptr<itf_rub::i_query_rub>(data->get_table<tbl_fil_rub>()->get_query());
    const auto org_rub = std::shared_ptr<itf_rub::i_query_rub>(data->get_table<tbl_org_rub>()->get_query());
    const auto contact = std::shared_ptr<tbl_fil_contact::i_query_cardscan>(tbl_fil_contact::get_cardscan_query(*data));
    const struct
    {
        const char* table;
        const char* key;
        const char* value;
        key_walk walk;
    } cases[] = {
        {"fil_address", "fil", "address", walker(fil_address, [](tbl_fil_address::i_query& q) { return q.get_address(); })},
        {"fil_payment", "fil", "payment", walker(payment, [](tbl_fil_payment::i_query_cardscan& q) { return q.get_payment(); })},
        {"fil_phone", "fil", "type", walker(phone, [](tbl_fil_phone::i_query_cardscan& q) { return q.get_type(); })},
        {"fil_rub", "fil", "rub", walker(fil_rub, [](itf_rub::i_query_rub& q) { return q.get_rub(); })},
        {"org_rub", "org", "rub", walker(org_rub, [](itf_rub::i_query_rub& q) { return q.get_rub(); })},
        {"fil_contact", "fil", "type", walker(contact, [](tbl_fil_contact::i_query_cardscan& q) { return q.get_type(); })},
    };
    const std::uint32_t last_key = std::uint32_t(table("fil").row_count()) + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto expected = groups(c.table, c.key, c.value);
        // Ascending and descending keys, and keys without rows, give the same answers.
        for (std::uint32_t key = 0; key <= last_key; ++key)
            EXPECT_EQ(c.walk(key), expected[key]) << "key " << key;
        for (std::uint32_t key = last_key; key > 0; --key)
            EXPECT_EQ(c.walk(key), expected[key]) << "key " << key;
    }
}

TEST_F(FilialDemo, AddressCountIsTheFilialsRows)
{
    auto query = data->get_table<tbl_fil_address>()->get_query();
    auto expected = groups("fil_address", "fil", "address");
    for (std::uint32_t fil = 1; fil <= tables.find("fil")->row_count(); ++fil) {
        query->select(fil);
        EXPECT_EQ(query->address_count(), expected[fil].size()) << fil;
    }
}

TEST_F(FilialDemo, OrganizationRunsAndCards)
{
    const tbl_fil& fil = *data->get_table<tbl_fil>();
    const std::vector<std::uint32_t> orgs = numbers("fil", "org");
    ASSERT_EQ(fil.row_count(), orgs.size());
    std::map<std::uint32_t, std::vector<std::uint32_t>> rows_of;
    for (std::uint32_t row = 1; row <= orgs.size(); ++row)
        rows_of[orgs[row - 1]].push_back(row);
    auto org_query = fil.get_org_query();
    auto card = fil.get_cardscan_query();
    const std::uint32_t last_org = rows_of.rbegin()->first;
    for (std::uint32_t org = 0; org <= last_org + 1; ++org) {
        SCOPED_TRACE(org);
        const std::vector<std::uint32_t>& rows = rows_of[org];
        EXPECT_EQ(org_query->first_fil(org), rows.empty() ? 0 : rows.front());
        if (!rows.empty())
            EXPECT_EQ(org_query->fil_count(), rows.size());
        std::vector<std::uint32_t> visited;
        if (card->select(org))
            do
                visited.push_back(card->current_row());
            while (card->next());
        EXPECT_EQ(visited, rows);
    }
    for (std::uint32_t row = 1; row <= orgs.size(); ++row)
        EXPECT_EQ(org_query->org_of(row), orgs[row - 1]);
    EXPECT_EQ(org_query->org_of(std::uint32_t(orgs.size()) + 1), 0u);
    EXPECT_EQ(fil.org_of_fil(std::uint32_t(orgs.size())), orgs.back());
}

TEST_F(FilialDemo, CardReadsTheFilialRow)
{
    auto card = data->get_table<tbl_fil>()->get_cardscan_query();
    const std::vector<std::wstring> titles = texts("fil", "title"), sites = texts("fil", "http");
    const std::vector<std::uint32_t> reviews = numbers("fil", "rovena_review_count"), pks = numbers("fil", "uid_pk");
    const std::vector<std::uint32_t> map_oids = numbers("address_elem", "map_oid");
    auto addresses = groups("fil_address", "fil", "address");
    const std::uint32_t count = std::uint32_t(titles.size());
    EXPECT_FALSE(card->select_row(0));
    EXPECT_FALSE(card->select_row(count + 1));
    for (std::uint32_t row = count; row >= 1; --row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(card->select_row(row));
        EXPECT_EQ(card->current_row(), row);
        EXPECT_EQ(card->get_title(), titles[row - 1]);
        EXPECT_EQ(card->get_http(), sites[row - 1]);
        EXPECT_EQ(card->get_rovena_review_count(), reviews[row - 1]);
        EXPECT_EQ(card->get_show_rovena_link(), reviews[row - 1] != 0);
        EXPECT_EQ(card->get_uid().pk, pks[row - 1]);
        std::vector<std::uint32_t> ids;
        for (const auto& entry : card->get_addresses())
            ids.push_back(entry.id);
        EXPECT_EQ(ids, addresses[row]);
        EXPECT_EQ(card->get_address_map_oid(), ids.empty() ? 0 : map_oids[ids.front() - 1]);
        if (card->get_address_map_oid() == 0)
            EXPECT_FALSE(card->has_address_position());
        EXPECT_FALSE(card->next());
    }
}

} // namespace
