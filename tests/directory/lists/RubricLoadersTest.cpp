// The rubric loaders on the global thread pool: a given list of rubrics and the level-3 rubrics
// of a level-1 rubric, page by page.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/ListsFixture.h"
#include "tests/support/WaitForEvents.h"

#include "directory/lists/ASyncRubricLoaders.h"
#include "directory/lists/Rubric1r3Frame.h"
#include "directory/lists/Rubrics3ListFrame.h"
#include "directory/objects/Rubric1.h"
#include "system/objects/ASyncHolder.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <gtest/gtest.h>

#include <functional>

#include <QPointer>

using TestSupport::WaitForEvents;

namespace {

// Level-1 rubric 1 holds 30 level-3 rubrics (through level-2 rubric 1), level-1 rubric 2 holds
// 29 with one name twice (through level-2 rubric 3), level-1 rubric 3 none.
const boost::shared_ptr<VortData::vort_data_file>& RubricsCity()
{
    static const boost::shared_ptr<VortData::vort_data_file> file = [] {
        TestSupport::DirectoryCity city;
        TestSupport::WithDirectoryRows(city);
        std::vector<TestSupport::DirectoryCity::Row> rubrics2, rubrics3;
        for (std::uint32_t row = 1; row <= 6; ++row)
            rubrics2.push_back({{"name", L"Level2 " + std::to_wstring(row)}, {"rub1", (row + 1) / 2}});
        for (std::uint32_t row = 1; row <= 60; ++row) {
            const std::uint32_t parent = row <= 30 ? 1u : 3u;
            const std::wstring name = row == 60 ? std::wstring(L"Rubric 31") : L"Rubric " + std::to_wstring(row);
            rubrics3.push_back({{"name", name}, {"rub2", parent}, {"id", row}});
        }
        city.Replace("rub2", rubrics2).Replace("rub3", rubrics3);
        return city.Open();
    }();
    return file;
}

class RubricLoaders : public TestSupport::DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        city_->SetFile(RubricsCity());
    }

    // Calls `start`, then resumes the loader until it ends; the number of objects after each run.
    template <class Loader>
    std::vector<int> RunToEnd(Loader& loader, const std::function<void()>& start, QList<System::IActiveObjectPtr>& objects,
                              int& ends)
    {
        // The number of objects when the last pause came: a pause after no new object is the
        // framework's second notice of the one before and ends no run.
        int pausedAt = -1;
        QObject::connect(&loader, &System::ASyncActiveObjectLoader::SignalPaused,
                         [&pausedAt, &objects] { pausedAt = objects.size(); });
        QObject::connect(&loader, &System::ASyncActiveObjectLoader::SignalNewObject,
                         [&objects](System::IActiveObjectPtr object) { objects << object; });
        QObject::connect(&loader, &System::ASyncActiveObjectLoader::SignalEOL, [&ends] { ++ends; });
        std::vector<int> runs;
        while (ends == 0 && runs.size() < 5) {
            const int before = objects.size();
            if (runs.empty())
                start();
            else
                loader.Resume();
            EXPECT_TRUE(WaitForEvents([&] { return pausedAt > before || ends > 0; }));
            runs.push_back(objects.size());
        }
        QObject::disconnect(&loader, nullptr, nullptr, nullptr);
        return runs;
    }

    GraphicsListPagedWidget list_;
};

TEST_F(RubricLoaders, GivenRubricsComeAsTheyAreAPageAtATime)
{
    struct Case
    {
        int count;
        std::vector<int> runs;
    } cases[] = {{0, {0}}, {30, {30}}, {31, {20, 31}}};
    for (const Case& c : cases) {
        System::ASyncHolder<Directory::ASyncRubricsLoader<GraphicsListPagedWidget>> holder(&list_);
        QList<System::IActiveObjectPtr> rubrics;
        for (int i = 0; i < c.count; ++i)
            rubrics << System::IActiveObjectPtr(new TestSupport::TestObject(Directory::Rubric3::ObjectType(), 100 + i));
        QList<System::IActiveObjectPtr> objects;
        int ends = 0;
        EXPECT_EQ(RunToEnd(*holder.get(), [&] { holder->SetRubrics(rubrics); }, objects, ends), c.runs) << c.count;
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(objects, rubrics);
    }
}

TEST_F(RubricLoaders, Level1EntryCountsAsTheFirstOfItsPage)
{
    struct Case
    {
        int rubric1;
        std::vector<int> runs;
        int firstId;
    } cases[] = {{1, {19, 30}, 1}, {2, {29}, 60}, {3, {0}, 0}};
    for (const Case& c : cases) {
        System::ASyncHolder<Directory::ASyncRubric1r3Loader> holder(&list_);
        const auto rubric1 = boost::make_shared<Directory::Rubric1>(c.rubric1);
        holder->Enqueue({Directory::ASyncRubric1r3Loader::EntryOf(rubric1)}, true);
        QCoreApplication::processEvents();
        QList<System::IActiveObjectPtr> objects;
        int ends = 0;
        EXPECT_EQ(RunToEnd(*holder.get(), [&] { holder->Resume(); }, objects, ends), c.runs) << c.rubric1;
        EXPECT_EQ(ends, 1);
        for (const System::IActiveObjectPtr& object : objects)
            EXPECT_EQ(object->GetType(), Directory::Rubric3::ObjectType());
        // Names in code-unit order; of the two "Rubric 31" the later row (60) stays.
        if (!objects.isEmpty())
            EXPECT_EQ(objects.first()->GetId(), c.firstId) << c.rubric1;
    }
}

} // namespace

namespace {

using RubricGroupScreen = TestSupport::DirectoryTest;

// The group screen shows the group's rubrics under its caption, anew at every show.
TEST_F(RubricGroupScreen, ListsTheGivenRubricsAtEveryShow)
{
    auto* frame = new Directory::Rubrics3ListFrame;
    const auto holder = System::MakeComponentHolder(frame);
    EXPECT_EQ(Resolve<Directory::IRubrics3ListFrame>().get(), static_cast<Directory::IRubrics3ListFrame*>(frame));
    const auto data = boost::make_shared<Directory::IRubrics3ListFrame::InternalData>();
    for (int id = 1; id <= 3; ++id)
        data->objects << System::IActiveObjectPtr(new TestSupport::TestObject(Directory::Rubric3::ObjectType(), id));
    data->caption = System::UIString(QStringLiteral("Cafes"));
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->internalData = data;

    for (int show = 0; show < 2; ++show) {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = show == 1;
        frame->Enter(record);
        frame->SetState(System::IScreenFrame::Showing, record);
        auto* widget = dynamic_cast<Directory::Rubrics3ListWidget*>(frame->GetWidget());
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(WaitForEvents([&] { return !widget->InBulkInsertion(); }));
        EXPECT_EQ(widget->Objects(), data->objects);
        EXPECT_EQ(frame->GetCaption().toString(), "Cafes");
        System::IFrameContextPtr taken;
        frame->TakeFrameContext(taken);
    }
}

} // namespace

namespace {

class Rubric1r3Screen : public RubricLoaders
{
};

TEST_F(Rubric1r3Screen, ShowsTheLevel3RubricsAndKeepsTheScrollOffsetInItsHistory)
{
    auto* screens = new TestSupport::DirectoryScreenManager;
    const auto screensHolder = System::MakeComponentHolder(screens);
    auto* frame = new Directory::Rubric1r3Frame;
    const auto holder = System::MakeComponentHolder(frame);
    frame->ShowRubric(1);
    ASSERT_EQ(screens->recorded.size(), 1u);
    const System::IFrameContextPtr context = screens->recorded[0].context;

    const auto enter = [&](const System::IFrameContextPtr& c, bool back) {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = c;
        record->backward = back;
        frame->Enter(record);
        frame->SetState(System::IScreenFrame::Showing, record);
        frame->SetState(System::IScreenFrame::Shown, record);
    };
    const auto leave = [&] {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        frame->SetState(System::IScreenFrame::Hiding, record);
        frame->SetState(System::IScreenFrame::Hidden, record);
        System::IFrameContextPtr taken;
        frame->TakeFrameContext(taken);
    };

    enter(context, false);
    auto* widget = dynamic_cast<Directory::Rubric1r3Widget*>(frame->GetWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->Caption().toString().isEmpty());
    ASSERT_TRUE(WaitForEvents([&] { return widget->Objects().size() == 19; }));
    widget->SetScrollOffset(40);
    leave();
    enter(context, true);
    EXPECT_EQ(widget->ScrollOffset(), 40);
    EXPECT_EQ(widget->Objects().size(), 19);   // the same rubric: nothing reloads
    leave();

    frame->ShowRubric(3);
    enter(screens->recorded.back().context, false);
    EXPECT_EQ(widget->ScrollOffset(), 0);
    ASSERT_TRUE(WaitForEvents([&] { return !widget->InBulkInsertion(); }));
    EXPECT_TRUE(widget->Objects().isEmpty());
    leave();

    // The city closes halfway through a list: its loader stops at once, the widget goes.
    frame->ShowRubric(1);
    enter(screens->recorded.back().context, false);
    ASSERT_TRUE(WaitForEvents([&] { return widget->Objects().size() == 19; }));
    QPointer<QGraphicsWidget> closing(widget);
    frame->OnDataFileChanged();
    widget->ClickMoreItems();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->Objects().size(), 19);
    EXPECT_EQ(widget->Loader()->TotalCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_NE(frame->GetWidget(), nullptr);
}

} // namespace
