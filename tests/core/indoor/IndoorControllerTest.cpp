#include "core/indoor/IndoorController.h"
#include "core/indoor/IndoorGuiData.h"
#include "core/common/IDirectoryManager.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/DataFileFixture.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using Core::IndoorPlanData;

class FakeDirectory : public System::QZComponentBase, public Directory::IDirectoryManager
{
public:
    FakeDirectory() : QZComponentBase("FakeDirectory") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Directory::IDirectoryManager>(this);
    }
    void ShowFilialOnIndoor(int filial) override { shown.push_back(filial); }
    std::vector<int> shown;
};

boost::shared_ptr<Core::IBuildingIndoorData> Building(std::uint32_t layer, std::uint32_t building,
                                                      std::initializer_list<std::uint32_t> ids)
{
    auto data = boost::make_shared<Core::BuildingIndoorData>();
    for (std::uint32_t id : ids)
        data->AddPlan(IndoorPlanData(layer, building, id), false);
    return data;
}

class IndoorControllerTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        Add(new Core::IndoorController);
        controller_ = Resolve<Core::IIndoorController>();
        ASSERT_TRUE(controller_);
    }
    boost::shared_ptr<Core::IIndoorController> controller_;
};

TEST_F(IndoorControllerTest, RemembersOnePlanPerBuilding)
{
    const auto house = Building(0xFFFFFFFFu, 4, {41, 42, 43});
    EXPECT_EQ(controller_->GetCurrentPlanIndex(house), -1) << "nothing remembered";
    EXPECT_EQ(controller_->GetCurrentPlanIndex({}), -1);
    EXPECT_EQ(controller_->GetCurrentPlanIndex(Building(1, 4, {})), -1);

    controller_->SetCurrentPlan(IndoorPlanData(0xFFFFFFFFu, 4, 42, "name not kept"));
    EXPECT_EQ(controller_->GetCurrentPlanIndex(house), 1);
    controller_->SetCurrentPlan(IndoorPlanData(0xFFFFFFFFu, 4, 43));
    EXPECT_EQ(controller_->GetCurrentPlanIndex(house), 2) << "replaced";

    const struct
    {
        const char* what;
        boost::shared_ptr<Core::IBuildingIndoorData> building;
        int expected;
    } cases[] = {
        {"same building in another layer", Building(1, 4, {41, 42, 43}), -1},
        {"another building with the same ids", Building(0xFFFFFFFFu, 5, {43}), -1},
        {"remembered id no longer listed", Building(0xFFFFFFFFu, 4, {41, 42}), -1},
        {"first of two equal ids", Building(0xFFFFFFFFu, 4, {40, 43, 43}), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller_->GetCurrentPlanIndex(c.building), c.expected) << c.what;
}

TEST_F(IndoorControllerTest, ForgetsWhenTheCityIsAboutToClose)
{
    const auto house = Building(7, 4, {41, 42});
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("a.qzdat")), 1);
    controller_->SetCurrentPlan(IndoorPlanData(7, 4, 42));
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("a.qzdat")), 1);
    EXPECT_EQ(controller_->GetCurrentPlanIndex(house), -1) << "reopening the same city forgets too";
    controller_->SetCurrentPlan(IndoorPlanData(7, 4, 41));
    dataFile_->CloseDataFile();
    EXPECT_EQ(controller_->GetCurrentPlanIndex(house), -1);
}

TEST_F(IndoorControllerTest, ShowsFilialsThroughTheDirectoryManager)
{
    controller_->ShowFilialOnIndoor(5);   // no directory manager: nothing happens
    auto* directory = Add(new FakeDirectory);
    controller_->ShowFilialOnIndoor(9);
    EXPECT_EQ(directory->shown, std::vector<int>{9});
}

TEST(IndoorGuiData, FloorCaptions)
{
    Core::IndoorGuiData gui;
    const struct
    {
        const char* name;
        int position;
        const char* caption;
    } cases[] = {
        {" 3 ", 0, " 3 "},  {"", 0, "1"}, {" \t ", 4, "5"}, {"Parking", 9, "Parking"},
        {"", 2147483647, "2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui.GetFloorCaption(IndoorPlanData(1, 2, 3, QString::fromUtf8(c.name)), c.position).toString(),
                  QString::fromUtf8(c.caption))
            << '"' << c.name << "\" at " << c.position;
}

// Translates every text of one context into "<context>:<source>".
class TaggingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QString::fromLatin1(context) + ':' + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

TEST(IndoorGuiData, OnlyFindPlanIsTranslated)
{
    Core::IndoorGuiData gui;
    TaggingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    g_translation_session.ref();
    const QString find = gui.GetFindPlanCaption().toString();
    const QString floor = gui.GetFloorCaption(IndoorPlanData(1, 2, 3, "Find plan"), 0).toString();
    QCoreApplication::removeTranslator(&translator);
    g_translation_session.ref();
    EXPECT_EQ(find, "IndoorGuiData:Find plan");
    EXPECT_EQ(floor, "Find plan");
    EXPECT_EQ(gui.GetFindPlanCaption().SourceText(), "Find plan");
}

} // namespace
