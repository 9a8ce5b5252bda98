#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_fil.h"
#include "search/unifilter/qzdat/QzdatDataProvider.h"
#include "search/unifilter/qzdat/QzdatDataProviderFactory.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"
#include "tests/search/unifilter/FilterCity.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using UniFilter::Entity;

const char* const kFilterTables[] = {"city",      "street",   "address_elem", "district", "larial",
                                     "ctr_station", "territory", "road_name",  "rub2",     "rub3",
                                     "org",       "fil",      "ctr_route",    "sight",    "wrk_time"};

class QzdatProviderTest : public ::testing::Test
{
protected:
    static boost::shared_ptr<VortData::vort_data_file> City()
    {
        static const auto file = [] {
            TestSupport::DirectoryCity city;
            return TestSupport::WithFilterRows(city).Open();
        }();
        return file;
    }

    boost::shared_ptr<VortData::vort_data_file> file = City();
    boost::shared_ptr<UniFilter::Qzdat::QzdatDataProviderFactory> factory =
        boost::make_shared<UniFilter::Qzdat::QzdatDataProviderFactory>(file->database(), nullptr);
};

TEST_F(QzdatProviderTest, TablesGetDenseIndexesInTheirFixedOrder)
{
    const auto& wrapper = *factory->GetWrapper();
    int expected = 0;
    for (const char* name : kFilterTables) {
        if (file->database()->directory().find(name) == nullptr) {
            EXPECT_EQ(wrapper.GetTableIndex(name), -1) << name;
            EXPECT_FALSE(wrapper.GetTableInfo(name)) << name;
            continue;
        }
        EXPECT_EQ(wrapper.GetTableIndex(name), expected) << name;
        EXPECT_EQ(factory->GetTableIndex(name), expected) << name;
        ++expected;
    }
    EXPECT_GE(expected, 10) << "the demo city has most filter tables";
    EXPECT_EQ(wrapper.Tables().size(), std::size_t(expected));
    for (const char* name : {"inf:fil", "map_layer", "FIL", ""})
        EXPECT_EQ(factory->GetTableIndex(name), -1) << name;

    const auto rubrics = wrapper.GetTableInfo("rub3");
    ASSERT_TRUE(rubrics);
    EXPECT_EQ(rubrics->GetRowCount(), TestSupport::DirectoryCity().Plan().rubrics3);
}

TEST_F(QzdatProviderTest, WithoutDatabaseNoTableIsKnown)
{
    UniFilter::Qzdat::QzdatDataProviderFactory none(nullptr, nullptr);
    EXPECT_EQ(none.GetTableIndex("fil"), -1);
    EXPECT_TRUE(none.GetWrapper()->Tables().empty());
    const auto provider = none.CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::ICoordinatesLoader*>(provider->GetLoader("CoordinatesLoader"));
    ASSERT_NE(loader, nullptr);
    Entity entity{1, 0};
    std::vector<Entity*> entities{&entity};
    const auto cursor = loader->CreateCursor(entities);
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->Next());
}

TEST_F(QzdatProviderTest, LoadersAreFoundByTheirExactName)
{
    const auto provider = factory->CreateDataProvider();
    EXPECT_NE(provider, factory->CreateDataProvider()) << "a new provider each time";
    EXPECT_TRUE(provider->HasLoader("CoordinatesLoader"));
    for (const char* name : {"coordinatesloader", "GeoCoordinatesLoader", ""}) {
        EXPECT_FALSE(provider->HasLoader(name)) << name;
        EXPECT_EQ(provider->GetLoader(name), nullptr) << name;
    }
}

// Visits of a coordinates cursor: entity index and point, "-" for none.
std::vector<std::string> Visits(UniFilter::IDataProvider& provider, const std::vector<Entity*>& entities)
{
    auto* loader = dynamic_cast<UniFilter::ICoordinatesLoader*>(provider.GetLoader("CoordinatesLoader"));
    std::vector<std::string> visits;
    if (loader == nullptr)
        return {"no loader"};
    const auto cursor = loader->CreateCursor(entities);
    if (!cursor)
        return {"no cursor"};
    EXPECT_EQ(cursor->Index(), -1);
    EXPECT_EQ(cursor->Value(), nullptr);
    while (cursor->Next()) {
        const UniFilter::IntPoint* point = cursor->Value();
        visits.push_back(std::to_string(cursor->Index()) + ":" +
                         (point != nullptr ? std::to_string(point->x) + "," + std::to_string(point->y) : "-"));
    }
    return visits;
}

TEST_F(QzdatProviderTest, CoordinatesOfFilialsAddressesAndOtherKinds)
{
    const int fil = factory->GetTableIndex("fil");
    const int address = factory->GetTableIndex("address_elem");
    const int org = factory->GetTableIndex("org");
    std::vector<Entity> entities{{2, fil}, {3, fil}, {4, address}, {1, address}, {1, org}, {1, fil}, {0, fil}};
    std::vector<Entity*> pointers;
    for (auto& entity : entities)
        pointers.push_back(&entity);
    pointers[6] = nullptr;

    const auto provider = factory->CreateDataProvider();
    // Address rows first (table order), filials through their first address, in (row, index)
    // order; then filial 3 without address and the organization with no point.
    EXPECT_EQ(Visits(*provider, pointers),
              (std::vector<std::string>{"3:100,200", "5:100,200", "0:3000,-3000", "2:-", "4:-", "1:-"}));
}

TEST_F(QzdatProviderTest, StationsLieAtTheCentreOfTheirStopsWhileTheMapProxyLives)
{
    const int station = factory->GetTableIndex("ctr_station");
    ASSERT_GE(station, 0);
    std::vector<Entity> entities{{1, station}, {2, station}, {3, station}, {4, station}};
    std::vector<Entity*> pointers{&entities[0], &entities[1], &entities[2], &entities[3]};

    const auto before = factory->CreateDataProvider();
    EXPECT_EQ(Visits(*before, pointers), (std::vector<std::string>{"0:-", "1:-", "2:-", "3:-"}))
        << "without a map proxy stations have no point";

    auto proxy = boost::make_shared<TestSupport::FakeCartoProxy>();
    factory->SetCartoProxy(proxy);
    const auto provider = factory->CreateDataProvider();
    EXPECT_EQ(Visits(*provider, pointers), (std::vector<std::string>{"0:15,20", "1:-1,0", "2:-", "3:-"}));

    factory->SetCartoProxy(nullptr);
    proxy.reset();
    EXPECT_EQ(Visits(*provider, pointers), (std::vector<std::string>{"0:-", "1:-", "2:-", "3:-"}))
        << "the replaced proxy has expired";
}

TEST_F(QzdatProviderTest, AClosedCityGivesNoCursor)
{
    const auto provider = factory->CreateDataProvider();
    factory.reset();
    Entity entity{1, 0};
    EXPECT_EQ(Visits(*provider, {&entity}), std::vector<std::string>{"no cursor"});
}

TEST_F(QzdatProviderTest, WebSitesOfFilialsAndTheirOrganizations)
{
    const int fil = factory->GetTableIndex("fil");
    const int org = factory->GetTableIndex("org");
    const int street = factory->GetTableIndex("street");
    const auto filials = file->database()->get_table<VortData::tbl_fil>()->get_org_query();
    const std::uint32_t org_with_site = filials->org_of(1);
    std::uint32_t org_without_site = org_with_site + 1;
    std::vector<Entity> entities{{3, fil}, {1, fil}, {2, fil}, {org_with_site, org}, {org_without_site, org}, {1, street}};
    std::vector<Entity*> pointers;
    for (auto& entity : entities)
        pointers.push_back(&entity);

    const auto provider = factory->CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::IDataLoader<bool>*>(provider->GetLoader("WebSite"));
    ASSERT_NE(loader, nullptr);
    const auto cursor = loader->CreateCursor(pointers);
    std::map<int, bool> answers;
    while (cursor->Next())
        answers[cursor->Index()] = cursor->Value();
    EXPECT_EQ(answers, (std::map<int, bool>{{0, false}, {1, true}, {2, false}, {3, true}, {4, false}, {5, false}}));
}

// The filter city with rubric links set by hand, over the organization of filial 1.
class QzdatRubricsTest : public ::testing::Test
{
protected:
    static std::uint32_t OrganizationOf(std::uint32_t filial)
    {
        return TestSupport::FilterTestCity()->database()->get_table<VortData::tbl_fil>()->get_org_query()->org_of(filial);
    }

    boost::shared_ptr<UniFilter::Qzdat::QzdatDataProviderFactory> factory =
        boost::make_shared<UniFilter::Qzdat::QzdatDataProviderFactory>(TestSupport::FilterTestCity()->database(),
                                                                       nullptr);
};

TEST_F(QzdatRubricsTest, FilialsBelongThroughTheirOwnRubricsOrTheirOrganizations)
{
    const std::uint32_t org_a = OrganizationOf(1);
    ASSERT_NE(org_a, OrganizationOf(2)) << "filials 1 and 2 belong to different organizations";
    const int fil = factory->GetTableIndex("fil");
    const int org = factory->GetTableIndex("org");
    const int rub = factory->GetTableIndex("rub3");
    const int street = factory->GetTableIndex("street");
    std::vector<Entity> entities{{1, street}, {3, fil}, {2, fil}, {org_a, org}, {1, fil}};
    std::vector<Entity*> pointers;
    for (auto& entity : entities)
        pointers.push_back(&entity);
    pointers.push_back(nullptr);

    const auto provider = factory->CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::IRubricsLoader*>(provider->GetLoader("RubricsLoader"));
    ASSERT_NE(loader, nullptr);
    auto answers = [&](const std::vector<Entity>& wanted) {
        std::vector<std::pair<int, bool>> out;
        const auto cursor = loader->CreateCursor(pointers, wanted);
        while (cursor->Next())
            out.emplace_back(cursor->Index(), cursor->Value());
        return out;
    };
    using Answers = std::vector<std::pair<int, bool>>;
    // Filial 2 by its own rubric first; then the organizations: org A, and filials 1 and 3
    // through theirs; the street last.
    EXPECT_EQ(answers({{5, rub}}), (Answers{{3, true}, {4, true}, {2, false}, {1, false}, {0, false}}));
    EXPECT_EQ(answers({{7, rub}, {5, street}}), (Answers{{2, true}, {3, false}, {4, false}, {1, false}, {0, false}}));
    EXPECT_EQ(answers({}), (Answers{{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}}));

    std::vector<Entity> listed;
    loader->GetRubricsOf(listed, pointers);
    ASSERT_EQ(listed.size(), 2u);
    std::set<std::int64_t> ids{listed[0].id, listed[1].id};
    EXPECT_EQ(ids, (std::set<std::int64_t>{5, 7}));
    EXPECT_LE(loader->GetRubricName(listed[0]), loader->GetRubricName(listed[1])) << "sorted by name";
    EXPECT_FALSE(loader->GetRubricName(listed[0]).empty());
    EXPECT_TRUE(loader->GetRubricName({1, rub}).empty()) << "not listed yet";

    std::vector<Entity> all;
    loader->GetAllRubrics(all);
    EXPECT_EQ(all.size(), std::size_t(TestSupport::DirectoryCity().Plan().rubrics3));
    EXPECT_FALSE(loader->GetRubricName({1, rub}).empty());
}

TEST_F(QzdatProviderTest, PaymentTypesOfTheCityAndItsFilials)
{
    const auto provider = factory->CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::IPaymentLoader*>(provider->GetLoader("PaymentLoader"));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetPaymentTypeCount(), 4u);
    EXPECT_EQ(loader->GetPaymentTypeCode(1), L"cash");
    EXPECT_EQ(loader->GetPaymentTypeCode(4), L"online");
    EXPECT_EQ(loader->GetPaymentTypeName(3), L"Bank transfer");
    for (unsigned short none : {0, 5})
        EXPECT_TRUE(loader->GetPaymentTypeCode(none).empty() && loader->GetPaymentTypeName(none).empty());

    const int fil = factory->GetTableIndex("fil");
    std::vector<Entity> entities{{3, fil}, {1, factory->GetTableIndex("org")}, {2, fil}, {1, fil}};
    std::vector<Entity*> pointers{&entities[0], &entities[1], &entities[2], &entities[3]};
    const auto cursor = loader->CreateCursor(pointers);
    std::map<int, std::vector<unsigned short>> types;
    while (cursor->Next())
        types[cursor->Index()] = cursor->Value().types;
    EXPECT_TRUE(cursor->Value().types.empty());
    EXPECT_EQ(types, (std::map<int, std::vector<unsigned short>>{{0, {}}, {1, {}}, {2, {3}}, {3, {2, 1, 2}}}));
}

TEST_F(QzdatRubricsTest, SpecialOffersByFlagOrByDiscountsNotYetEnded)
{
    const int fil = factory->GetTableIndex("fil");
    const int org = factory->GetTableIndex("org");
    std::vector<Entity> entities{{3, fil}, {2, fil}, {1, fil}, {OrganizationOf(1), org}, {OrganizationOf(2), org}};
    std::vector<Entity*> pointers{&entities[0], &entities[1], &entities[2], &entities[3], &entities[4]};
    const auto provider = factory->CreateDataProvider();
    auto* loader = dynamic_cast<UniFilter::ISpecialOffersLoader*>(provider->GetLoader("SpecialOffers"));
    ASSERT_NE(loader, nullptr);
    auto answers = [&](std::int64_t moment) {
        std::map<int, bool> out;
        const auto cursor = loader->CreateCursor(pointers, moment);
        while (cursor->Next())
            out[cursor->Index()] = cursor->Value();
        return out;
    };
    // Filial 2's discount counts before it has begun and until its end; filial 3's never.
    EXPECT_EQ(answers(999), (std::map<int, bool>{{0, false}, {1, true}, {2, false}, {3, true}, {4, false}}));
    EXPECT_EQ(answers(1000), (std::map<int, bool>{{0, false}, {1, true}, {2, false}, {3, true}, {4, false}}));
    EXPECT_EQ(answers(1001), (std::map<int, bool>{{0, false}, {1, false}, {2, false}, {3, true}, {4, false}}));
}

} // namespace
