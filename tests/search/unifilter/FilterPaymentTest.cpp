#include "search/unifilter/FilterPayment.h"
#include "search/unifilter/FiltersFactory.h"
#include "tests/search/unifilter/MemoryProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

using UniFilter::Entity;
using UniFilter::Impl::FilterPayment;

// Payment types "c1".."c5" named "N1".."N5"; the types of each object id in memory.
class MemoryPayments : public UniFilter::IPaymentLoader
{
public:
    class Cursor final : public UniFilter::IDataCursor<const UniFilter::PaymentInfo&>
    {
    public:
        const UniFilter::PaymentInfo& Value() override { return info; }
        int Index() const override { return at; }
        bool Next() override
        {
            info.types.clear();
            while (++at < int(entities.size()))
                if (entities[std::size_t(at)] != nullptr) {
                    info.types = (*of)[entities[std::size_t(at)]->id];
                    return true;
                }
            return false;
        }
        std::vector<Entity*> entities;
        std::map<std::int64_t, std::vector<unsigned short>>* of = nullptr;
        UniFilter::PaymentInfo info;
        int at = -1;
    };

    boost::shared_ptr<UniFilter::IDataCursor<const UniFilter::PaymentInfo&>>
    CreateCursor(const std::vector<Entity*>& entities) override
    {
        ++cursors;
        auto cursor = boost::make_shared<Cursor>();
        cursor->entities = entities;
        cursor->of = &of;
        return cursor;
    }
    std::wstring GetPaymentTypeCode(unsigned short type) const override
    {
        return type >= 1 && type <= count ? L"c" + std::to_wstring(type) : std::wstring();
    }
    std::wstring GetPaymentTypeName(unsigned short type) const override
    {
        return type >= 1 && type <= count ? L"N" + std::to_wstring(type) : std::wstring();
    }
    unsigned int GetPaymentTypeCount() const override { return count; }

    std::map<std::int64_t, std::vector<unsigned short>> of;
    unsigned int count = 5;
    int cursors = 0;
};

class FilterPaymentTest : public ::testing::Test
{
protected:
    FilterPaymentTest()
    {
        provider->Add(payments);
        for (std::int64_t id = 1; id <= 4; ++id)
            entities.push_back(Entity{id, 0});
        for (auto& entity : entities)
            pointers->push_back(&entity);
    }

    boost::shared_ptr<FilterPayment> Make(bool list_all_values, bool with_objects = true)
    {
        UniFilter::FilterListParams params;
        if (with_objects)
            params.entities = pointers;
        params.list_all_values = list_all_values;
        return boost::dynamic_pointer_cast<FilterPayment>(factory.by_id.at("Payment")->CreateFilter(provider, params));
    }



    UniFilter::FiltersFactory factory;
    boost::shared_ptr<TestSupport::MemoryProvider> provider = boost::make_shared<TestSupport::MemoryProvider>();
    boost::shared_ptr<MemoryPayments> payments = boost::make_shared<MemoryPayments>();
    std::vector<Entity> entities;
    boost::shared_ptr<std::vector<Entity*>> pointers = boost::make_shared<std::vector<Entity*>>();
};

TEST_F(FilterPaymentTest, OffersTheTypesThatWouldNarrowTheList)
{
    using Offer = std::vector<std::string>;
    struct Case
    {
        std::map<std::int64_t, std::vector<unsigned short>> of;
        Offer narrowing, all;
    };
    const Case cases[] = {
        {{{1, {1, 2}}, {2, {2, 1}}, {3, {1, 2, 2}}, {4, {2, 1}}}, {}, {"c1", "c2"}},
        {{{1, {3}}, {2, {3, 1}}, {3, {}}, {4, {3}}}, {"c1", "c3"}, {"c1", "c3"}},
        {{{1, {2}}, {2, {2}}, {3, {2, 4}}, {4, {9}}}, {"c2", "c4"}, {"c2", "c4"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        payments->of = c.of;
        const auto narrowing = Make(false);
        const auto all = Make(true);
        EXPECT_EQ(narrowing ? TestSupport::SwitchIds(*narrowing) : Offer(), c.narrowing);
        EXPECT_EQ(all ? TestSupport::SwitchIds(*all) : Offer(), c.all);
    }
    const auto every = Make(false, false);
    EXPECT_EQ(TestSupport::SwitchIds(*every), (Offer{"c1", "c2", "c3", "c4", "c5"}));
    EXPECT_EQ(every->GetSwitchGroups().front()->switches[2]->GetCaption(), L"N3");
    EXPECT_FALSE(every->IsActive());
}

TEST_F(FilterPaymentTest, KeepsFilialsAcceptingAnyChosenType)
{
    payments->of = {{1, {2}}, {2, {5, 3}}, {3, {}}, {4, {3, 1, 3}}};
    const auto filter = Make(false, false);
    const int before = payments->cursors;
    EXPECT_EQ(TestSupport::KeptIds(*filter, *pointers, provider.get(), INT_MAX).size(), 4u);
    EXPECT_EQ(payments->cursors, before) << "with nothing on no cursor is made";
    TestSupport::SetSwitches(*filter, "c1", true);
    TestSupport::SetSwitches(*filter, "c3", true);
    EXPECT_TRUE(filter->IsActive());
    EXPECT_EQ(TestSupport::KeptIds(*filter, *pointers, provider.get(), INT_MAX), (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(TestSupport::KeptIds(*filter, *pointers, provider.get(), 1), (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(FilterPaymentTest, MergeAddsMissingTypesOffAndClonesAreIndependent)
{
    payments->of = {{1, {1}}, {2, {2}}, {3, {}}, {4, {}}};
    const auto mine = Make(false);
    ASSERT_EQ(TestSupport::SwitchIds(*mine), (std::vector<std::string>{"c1", "c2"}));
    const auto theirs = Make(false, false);
    TestSupport::SetSwitches(*theirs, "c2", true);
    TestSupport::SetSwitches(*theirs, "c4", true);

    mine->CopyStatesFrom(theirs);
    EXPECT_EQ(TestSupport::SwitchIds(*mine), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), std::vector<std::string>{"c2"});
    mine->MergeFrom(theirs);
    EXPECT_EQ(TestSupport::SwitchIds(*mine), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5"}));
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), std::vector<std::string>{"c2"}) << "adopted switches start off";
    TestSupport::SetSwitches(*mine, "c4", true);
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), (std::vector<std::string>{"c2", "c4"}));

    mine->SetOrder(40);
    const auto clone = boost::dynamic_pointer_cast<FilterPayment>(mine->Clone());
    EXPECT_EQ(clone->GetOrder(), 0);
    EXPECT_EQ(TestSupport::SwitchIds(*clone, true), (std::vector<std::string>{"c2", "c4"}));
    TestSupport::SetSwitches(*clone, "c2", false);
    EXPECT_EQ(TestSupport::SwitchIds(*mine, true), (std::vector<std::string>{"c2", "c4"}));
    EXPECT_FALSE(clone->NeedsReapply());
}

} // namespace
