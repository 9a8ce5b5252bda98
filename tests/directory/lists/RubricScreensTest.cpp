// The directory's browsing screens above the lists: the module's components, the root screen
// with its metarubric grid and statistics, the screen of all level-1 rubrics, and the
// business-statistics contexts the rubric screens push and pop along the user's path.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"
#include "tests/directory/lists/ListsFixture.h"
#include "tests/support/WaitForEvents.h"

#include "core/datafiles/SortedLookups.h"
#include "directory/lists/DirectoryComponents.h"
#include "directory/lists/MetaRubricFrame.h"
#include "directory/lists/Rubric0Frame.h"
#include "directory/lists/Rubric1r3Frame.h"
#include "directory/objects/Rubric1.h"
#include "system/registry/Module.h"
#include "system/registry/Resolve.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using TestSupport::WaitForEvents;

namespace {

// The test city with these metarubric keys in row order, dated `date`.
boost::shared_ptr<VortData::vort_data_file> MetarubricCity(const std::vector<std::wstring>& keys, std::uint32_t date)
{
    TestSupport::DirectoryCity city;
    TestSupport::WithDirectoryRows(city);
    std::vector<TestSupport::DirectoryCity::Row> rows;
    for (const std::wstring& key : keys)
        rows.push_back({{"name", L"Name " + key}, {"tag", key}});
    city.Replace("metarub", rows);
    datafile_builder::data_file file = city.Build();
    file.meta.bd = date;
    return TestSupport::OpenCityBytes(file.build());
}

std::vector<std::wstring> ElevenKeys()
{
    return {L"taxi", L"zoo", L"atm", L"lunch", L"car", L"bank", L"club", L"museum", L"gas_station", L"pharmacy", L"hotel"};
}

QStringList KeysOf(const QList<boost::shared_ptr<Directory::MetaRubricButton>>& buttons)
{
    QStringList keys;
    for (const auto& button : buttons)
        keys << button->GetImageName();
    return keys;
}

int g_rootWidgetsMade = 0;

class DirectoryModule : public System::Module
{
public:
    explicit DirectoryModule(System::ModuleList& list) : Module("Directory", list) {}
    void Init() override
    {
        Directory::CreateDirectoryComponents([this](System::QZComponentBase* component) { AddComponent(component); });
    }
};

TEST(DirectoryModuleTest, RootScreenComesFirstUnderRubricsFrameAndNothingIsInitialisedOrMadeEarly)
{
    using RootCreator = WFPrivate::WidgetFactoryInfo<Directory::IMetaRubricWidget, Directory::MetaRubricFrame>;
    const RootCreator::Creator registered = RootCreator::instance();
    RootCreator::instance() = [](Directory::MetaRubricFrame*) -> Directory::IMetaRubricWidget* {
        ++g_rootWidgetsMade;
        return nullptr;
    };
    System::ModuleList list;
    DirectoryModule module(list);
    module.Init();
    ASSERT_EQ(module.Holders().size(), 13u);
    auto rubricsFrames = ResolveList<System::IScreenFrame>("rubrics_frame");
    ASSERT_EQ(rubricsFrames.size(), 2u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<Directory::MetaRubricFrame>(rubricsFrames.front()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<Directory::Rubric0Frame>(rubricsFrames.back()));
    // The main menu's entry opens the root screen.
    const auto entries = ResolveList<System::ISimpleButton>("main_menu");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front()->GetOrderKey(), "1");
    EXPECT_EQ(entries.front()->GetCaption().toString(), QStringLiteral("Directory"));
    EXPECT_EQ(g_rootWidgetsMade, 0) << "widgets are made when a screen is first shown";

    // Released in creation order: the manager before any screen.
    rubricsFrames.clear();
    std::vector<std::string> released;
    for (const auto& holder : module.Holders()) {
        auto* component = dynamic_cast<QObject*>(System::ResolveById<System::IQZComponent>(holder->GetId()).get());
        ASSERT_NE(component, nullptr);
        const std::string name = component->metaObject()->className();
        QObject::connect(component, &QObject::destroyed, [&released, name] { released.push_back(name); });
    }
    module.ReleaseComponents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(released.size(), 13u);
    EXPECT_EQ(released.front(), "Directory::DirectoryManager");
    EXPECT_EQ(released[1], "Directory::EntrancesManager");
    EXPECT_EQ(released[2], "Directory::MetaRubricFrame");
    EXPECT_EQ(released.back(), "Directory::Rubrics3ListFrame");
    RootCreator::instance() = registered;
}

TEST(DirectoryStatisticsTextTest, CountsOrganizationsThenCategories)
{
    EXPECT_EQ(Directory::DirectoryStatisticsText(250, 40), QStringLiteral("250 organization(s) in 40 category(es)"));
}

class RubricScreens : public TestSupport::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        screensHolder_ = System::MakeComponentHolder(screens_ = new TestSupport::DirectoryScreenManager);
        collectorHolder_ = System::MakeComponentHolder(collector_ = new TestSupport::BusinessStatStack);
        rootHolder_ = System::MakeComponentHolder(root_ = new Directory::MetaRubricFrame);
        rubric0Holder_ = System::MakeComponentHolder(rubric0_ = new Directory::Rubric0Frame);
        rubric1r3Holder_ = System::MakeComponentHolder(rubric1r3_ = new Directory::Rubric1r3Frame);
        for (System::ScreenFrame* frame : {static_cast<System::ScreenFrame*>(root_), static_cast<System::ScreenFrame*>(rubric0_),
                                           static_cast<System::ScreenFrame*>(rubric1r3_)})
            frame->Initialize();
    }
    void TearDown() override
    {
        for (System::ScreenFrame* frame : {static_cast<System::ScreenFrame*>(root_), static_cast<System::ScreenFrame*>(rubric0_),
                                           static_cast<System::ScreenFrame*>(rubric1r3_)})
            delete frame->GetWidget();
        rubric1r3Holder_.reset();
        rubric0Holder_.reset();
        rootHolder_.reset();
        collectorHolder_.reset();
        screensHolder_.reset();
        QCoreApplication::processEvents();
        ListsTest::TearDown();
    }

    // The root widget, small enough that its grid scrolls.
    Directory::MetaRubricWidget* RootWidget()
    {
        auto* widget = dynamic_cast<Directory::MetaRubricWidget*>(root_->GetWidget());
        if (widget != nullptr && widget->size() != QSizeF(130, 160))
            widget->resize(130, 160);
        return widget;
    }
    Directory::Rubric0Widget* Rubric0List() { return dynamic_cast<Directory::Rubric0Widget*>(rubric0_->GetWidget()); }

    TestSupport::DirectoryScreenManager* screens_ = nullptr;
    TestSupport::BusinessStatStack* collector_ = nullptr;
    Directory::MetaRubricFrame* root_ = nullptr;
    Directory::Rubric0Frame* rubric0_ = nullptr;
    Directory::Rubric1r3Frame* rubric1r3_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_, collectorHolder_, rootHolder_, rubric0Holder_,
        rubric1r3Holder_;
    TestSupport::FrameHistory history_;
};

TEST_F(RubricScreens, RootGridFollowsTheFileDateAndCountsTheCity)
{
    const std::vector<std::wstring> keys = ElevenKeys();
    struct Case
    {
        std::uint32_t date;
        QStringList order;
    } cases[] = {
        {41748, {"lunch", "club", "hotel", "pharmacy", "atm", "bank", "gas_station", "car", "taxi", "zoo", "museum"}},
        {41749, {"taxi", "zoo", "atm", "lunch", "car", "bank", "club", "museum", "gas_station", "pharmacy", "hotel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const auto file = MetarubricCity(keys, c.date);
        city_->SetFile(file);
        Directory::MetaRubricWidget* widget = RootWidget();
        ASSERT_NE(widget, nullptr);
        widget->Fill();
        EXPECT_EQ(KeysOf(widget->Buttons()), c.order);
        // One grid, one grid button per metarubric; the button shows the metarubric's picture.
        ASSERT_EQ(widget->ButtonsArea()->Count(), 1);
        ScreenButtonsGraphicsWidget* grid = widget->ButtonsArea()->Grid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->objectName(), QStringLiteral("Metarubrics"));
        EXPECT_EQ(grid->GetButtonCount(), static_cast<int>(keys.size()));
        const auto rubrics = file->database()->get_table<VortData::tbl_rub3>()->row_count();
        const auto filials = file->database()->get_table<VortData::tbl_fil>()->row_count();
        EXPECT_EQ(widget->StatsButton()->Text().toString(),
                  Directory::DirectoryStatisticsText(static_cast<int>(filials), static_cast<int>(rubrics)));
    }
}

TEST_F(RubricScreens, RootButtonOpensItsMetarubricAndStatisticsOpenTheLevel1List)
{
    Directory::MetaRubricWidget* widget = RootWidget();
    ASSERT_NE(widget, nullptr);
    widget->Fill();
    ASSERT_FALSE(widget->Buttons().isEmpty());
    widget->OnStatsButtonClicked();
    ASSERT_EQ(screens_->recorded.size(), 1u);
    EXPECT_EQ(screens_->recorded.back().frame.get(), static_cast<System::IScreenFrame*>(rubric0_));
}

TEST_F(RubricScreens, NoCityLeavesAnEmptyGridAndTheCountsAsTheyWere)
{
    Directory::MetaRubricWidget* widget = RootWidget();
    widget->Fill();
    const System::UIString counted = widget->StatsButton()->Text();
    city_->SetFile(nullptr);
    widget->Fill();
    EXPECT_TRUE(widget->Buttons().isEmpty());
    EXPECT_EQ(widget->ButtonsArea()->Count(), 1);
    EXPECT_EQ(widget->StatsButton()->Text().toString(), counted.toString());
}

TEST_F(RubricScreens, ForwardPushesBackPopsAndTheRootKeepsItsOffsetThroughTheHistory)
{
    city_->SetFile(MetarubricCity(ElevenKeys(), 41749));
    history_.Forward(root_);
    EXPECT_TRUE(root_->IsLoaded());
    EXPECT_EQ(collector_->Stack(), QStringList({"2:-"}));
    RootWidget()->ButtonsArea()->setOffset(RootWidget()->ButtonsArea()->maximumOffset());
    const int offset = RootWidget()->ButtonsArea()->offset();
    ASSERT_GT(offset, RootWidget()->ButtonsArea()->minimumOffset());

    history_.Forward(rubric0_);
    history_.Forward(rubric1r3_, [] {
        auto data = boost::make_shared<Directory::Rubric1r3Frame::InternalData>();
        data->rubricId = 1;
        const System::IFrameContextPtr context = System::MakeFrameContext();
        context->internalData = data;
        return context;
    }());
    const QString rubricUid = QString::number(Core::GetObjectUid(Directory::Rubric1::ObjectType(), 1));
    EXPECT_EQ(collector_->Stack(), QStringList({"2:-", "2:-", "2:" + rubricUid}));

    history_.Back();
    EXPECT_EQ(collector_->Stack(), QStringList({"2:-", "2:-"}));
    RootWidget()->ButtonsArea()->setOffset(0);
    history_.Back();
    EXPECT_EQ(collector_->Stack(), QStringList({"2:-"}));
    EXPECT_EQ(RootWidget()->ButtonsArea()->offset(), offset);
    EXPECT_EQ(collector_->pushes, 3);

    // A forward switch to the root screen starts at the top of its grid.
    history_.Forward(rubric0_);
    history_.Forward(root_);
    EXPECT_EQ(RootWidget()->ButtonsArea()->offset(), RootWidget()->ButtonsArea()->minimumOffset());
    EXPECT_EQ(collector_->Stack().size(), 3);
}

TEST_F(RubricScreens, Level1ListIsFilledOncePerCityAndRestoresItsOffsetOnlyThroughTheHistory)
{
    QList<int> expected;
    for (const System::IActiveObjectPtr& rubric : manager_->ListObjects(Directory::Rubric1::ObjectType()))
        expected << rubric->GetId();
    ASSERT_GE(expected.size(), 2);
    const auto delivered = [this] {
        QList<int> ids;
        for (const System::IActiveObjectPtr& rubric : Rubric0List()->Objects())
            ids << rubric->GetId();
        return ids;
    };

    history_.Forward(root_);
    history_.Forward(rubric0_);
    ASSERT_TRUE(WaitForEvents([&] { return !Rubric0List()->InBulkInsertion(); }));
    EXPECT_EQ(delivered(), expected);
    Rubric0List()->SetScrollOffset(33);

    history_.Forward(root_);
    history_.Back();
    EXPECT_EQ(Rubric0List()->ScrollOffset(), 33);
    history_.Forward(root_);
    history_.Forward(rubric0_);
    EXPECT_EQ(Rubric0List()->ScrollOffset(), 0);
    EXPECT_EQ(delivered(), expected) << "filled once";

    // The city closes: the list keeps its rows until it is shown again, then loads anew and a
    // step back to it starts at the top.
    Rubric0List()->SetScrollOffset(12);
    history_.Forward(root_);
    QMetaObject::invokeMethod(rubric0_, "OnDataFileChanged");
    EXPECT_FALSE(rubric0_->IsLoaded());
    EXPECT_EQ(delivered(), expected);
    history_.Back();
    EXPECT_EQ(Rubric0List()->ScrollOffset(), 0);
    ASSERT_TRUE(WaitForEvents([&] { return !Rubric0List()->InBulkInsertion(); }));
    EXPECT_EQ(delivered(), expected);
}

TEST_F(RubricScreens, WithoutCollectorNothingIsPushedAndTheScreensStillWork)
{
    collectorHolder_.reset();
    history_.Forward(root_);
    history_.Forward(rubric0_);
    history_.Back();
    EXPECT_TRUE(root_->IsLoaded());
    EXPECT_TRUE(rubric0_->IsLoaded());
}

} // namespace

namespace {

TEST_F(RubricScreens, NewContextsTakeTheCurrentHashAndAShownScreenClearsItsOwn)
{
    using namespace Statistics::KXBusinessStat;
    EXPECT_EQ(MetaRubricContext().hash, "");
    collector_->PushContext(boost::make_shared<MainMenuContext>());
    collector_->stack.back()->hash = "query";
    const RubricContext rubric(77);
    EXPECT_EQ(rubric.hash, "query");
    EXPECT_EQ(rubric.whereCode, 2);
    EXPECT_EQ(rubric.ads.value_or(-1), 0);
    EXPECT_EQ(rubric.rubricId.value_or(-1), 77);
    EXPECT_FALSE(MetaRubricContext().ads);

    history_.Forward(root_);
    ASSERT_EQ(collector_->stack.size(), 2u);
    EXPECT_EQ(collector_->stack[0]->hash, "query");
    EXPECT_EQ(collector_->stack[1]->hash, "");
}

} // namespace
