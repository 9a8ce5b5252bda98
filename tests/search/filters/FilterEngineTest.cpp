#include "search/filters/FilterEngine.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/DataFileFixture.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace Core {
class IDataProviderFactory
{
};
} // namespace Core

namespace {

// Stands for a filter that made the open city's provider factory.
class EngineWithFactory : public Core::FilterEngine
{
public:
    using FilterEngine::SetProviderFactory;
};

class FilterEngineTest : public TestSupport::DataFileHome
{
};

TEST_F(FilterEngineTest, RegistersAsItsOwnClassAndDropsTheFactoryWhenTheCityCloses)
{
    auto* engine = new EngineWithFactory;
    Add(engine);
    const auto resolved = Resolve<Core::FilterEngine>();
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved.get(), engine);

    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("a.qzdat")), 1);
    const auto factory = boost::make_shared<Core::IDataProviderFactory>();
    engine->SetProviderFactory(factory);
    EXPECT_EQ(engine->ProviderFactory(), factory);

    dataFile_->CloseDataFile();
    EXPECT_FALSE(engine->ProviderFactory()) << "the closed city's factory is let go";
    EXPECT_EQ(factory.use_count(), 1);
}

} // namespace
