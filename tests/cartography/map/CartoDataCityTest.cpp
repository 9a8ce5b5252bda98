#include "cartography/map/CartoData.h"

#include "tests/core/datafiles/DataFileFixture.h"

#include "carto/view/Carto.h"
#include "system/registry/Resolve.h"
#include "tools/demo_city/city_plan.h"

namespace {

// The city map component over the data-file component with the demo city open.
class CartoDataCityTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
        path_ = Write(QStringLiteral("demo.qzdat"), demo_city::generate(plan).build());
        ASSERT_EQ(dataFile_->OpenDataFile(path_), 1);
        data_ = Add(new Cartography::CartoData);
    }
    QString path_;
    Cartography::CartoData* data_ = nullptr;
};

TEST_F(CartoDataCityTest, OpensTheOpenCityMappedAndLetsItGoWhenAnotherFileOpens)
{
    const auto carto = Resolve<Cartography::ICartoDataRaw>()->GetCarto();
    ASSERT_TRUE(carto);
    EXPECT_EQ(data_->GetMapSourceFile().path, path_);
    EXPECT_FALSE(data_->NeedLoad()) << "held";
    std::vector<char> style;
    EXPECT_TRUE(data_->ReadStyleFile("2d.style", style));
    EXPECT_FALSE(style.empty());

    int closed = 0;
    QObject::connect(data_, &Cartography::CartoData::SignalCartoDataClosed, [&closed] { ++closed; });
    ASSERT_EQ(dataFile_->OpenDataFile(path_), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(data_->IsOpened());
    EXPECT_TRUE(carto->bounds().x1 <= carto->bounds().x2) << "a caller's engine outlives the change";
}

} // namespace
