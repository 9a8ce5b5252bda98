#include "core/datafiles/VortDataActiveObjectWithAliases.h"
#include "data/tables/address/tbl_street_alias.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/core/indoor/IndoorFixture.h"
#include "tools/demo_city/demo_columns.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Alias rows of one key, as an alias table's query delivers them.
class FakeQuery : public VortData::srv_alias_table_impl::i_query
{
public:
    FakeQuery(int key, std::vector<std::wstring> rows) : key_(key), rows_(std::move(rows)) {}
    bool first(std::uint32_t owner) override
    {
        ++finds;
        at_ = 0;
        return int(owner) == key_ && !rows_.empty();
    }
    bool next() override { return ++at_ < rows_.size(); }
    std::uint32_t row() override { return std::uint32_t(at_ + 1); }
    const wchar_t* alias() override { return rows_[at_].c_str(); }
    int finds = 0;

private:
    int key_;
    std::vector<std::wstring> rows_;
    std::size_t at_ = 0;
};

class Owner : public Core::Private::AliasLazyBase
{
public:
    Owner(int key, FakeQuery* query) : key_(key), query_(query), list_(this) {}
    int GetAliasKey() const override { return key_; }
    QStringList GetAliases() override
    {
        list_.EnsureLoaded();
        return list_.aliases;
    }
    VortData::srv_alias_table_impl::i_query* GetAliasQuery() override
    {
        ++queriesAsked;
        return query_;
    }
    int queriesAsked = 0;

private:
    int key_;
    FakeQuery* query_;
    System::Lazy<Core::Private::AliasLazyData> list_;
};

TEST(AliasList, LoadsEveryRowOfTheKeyOnce)
{
    const std::wstring astral = std::wstring(L"caf") + wchar_t(0x1F375);
    FakeQuery query(7, {L"Tverskaya", L"Tverskaya", L"", astral});
    const struct
    {
        const char* what;
        int key;
        FakeQuery* query;
        QStringList expected;
        int finds;
    } cases[] = {
        {"rows in order, nothing merged or dropped",
         7,
         &query,
         {"Tverskaya", "Tverskaya", "", QString::fromUtf8("caf\xf0\x9f\x8d\xb5")},
         1},
        {"a key without rows", 8, &query, {}, 1},
        {"key 0", 0, &query, {}, 0},
        {"a negative key", -3, &query, {}, 0},
        {"no query", 7, nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        query.finds = 0;
        Owner owner(c.key, c.query);
        EXPECT_EQ(owner.GetAliases(), c.expected);
        EXPECT_EQ(owner.GetAliases(), c.expected);
        EXPECT_EQ(query.finds, c.finds) << "loaded once";
        EXPECT_EQ(owner.queriesAsked, c.key > 0 ? 1 : 0) << "a key below 1 touches no table";
    }
    EXPECT_EQ(QString::fromUtf8("caf\xf0\x9f\x8d\xb5").size(), 5) << "a surrogate pair";
}

TEST(AliasList, ThreadsShareOneLoad)
{
    FakeQuery query(3, {L"a", L"b"});
    Owner owner(3, &query);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back(QThread::create([&owner] { EXPECT_EQ(owner.GetAliases(), QStringList({"a", "b"})); }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        thread->wait();
    EXPECT_EQ(query.finds, 1);
}

// A street with aliases, read from the open city's "street_alias" table.
class Street : public Core::VortDataActiveObjectWithAliases<VortData::tbl_street_alias>
{
public:
    explicit Street(int row) : row_(row) {}
    int GetAliasKey() const override { return row_; }

private:
    int row_;
};

class StreetAliases : public TestSupport::DataFileHome
{
protected:
    void OpenCity()
    {
        demo_city::city_tables tables;
        datafile_builder::table aliases = demo_city::alias_table("street");
        aliases.row({2u, std::wstring(L"Old name")});
        aliases.row({2u, std::wstring(L"Older name")});
        aliases.row({5u, std::wstring(L"Fifth")});
        tables.add("street_alias", aliases);
        ASSERT_EQ(dataFile_->OpenDataFile(Write("streets.qzdat", TestSupport::BuildCityWithTables(tables))), 1);
    }
};

TEST_F(StreetAliases, ReadFromTheOpenCity)
{
    // Asking before a city is open makes this thread's query cache; opening a city renews it.
    Street noCityYet(2);
    EXPECT_TRUE(noCityYet.GetAliases().isEmpty());
    OpenCity();
    EXPECT_TRUE(noCityYet.GetAliases().isEmpty()) << "an empty list stays empty for the object";
    EXPECT_EQ(Street(2).GetAliases(), QStringList({"Old name", "Older name"}));
    EXPECT_EQ(Street(5).GetAliases(), QStringList({"Fifth"}));
    EXPECT_TRUE(Street(3).GetAliases().isEmpty());
    Street first(2), second(5);
    EXPECT_EQ(first.GetAliasQuery(), second.GetAliasQuery()) << "one query per thread, kept by its cache";
}

TEST_F(StreetAliases, ACityWithoutTheTableGivesNone)
{
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("plain.qzdat")), 1);
    Street street(2);
    EXPECT_EQ(street.GetAliasQuery(), nullptr);
    EXPECT_TRUE(street.GetAliases().isEmpty());
}

} // namespace
