// The specify-filter screen: the filter list built in the background while "Loading filters..."
// shows, the sort choices written into the list's Result, and the confirm step that asks for a
// position before a sort by distance is accepted.
// The loading job reports through Qt's queued signal (ThreadSanitizer cannot see it), so these
// tests stay out of the threads executable.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/FrameSwitches.h"
#include "tests/directory/lists/ListsFixture.h"
#include "tests/support/WaitForEvents.h"

#include "directory/lists/SpecifyFilterFrame.h"
#include "directory/lists/SpecifyFilterWidget.h"
#include "search/filters/FiltersWrapper.h"
#include "ui/location/IDetermineLocDlg.h"
#include "ui/manager/GlassDlg.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <gtest/gtest.h>

using TestSupport::WaitForEvents;

namespace {

// Records steps back.
class BackRecordingScreens : public TestSupport::DirectoryScreenManager
{
public:
    void ShowPreviousFrame(uint count) override { backs.push_back(count); }
    std::vector<uint> backs;
};

// The positioning dialog: records its starts; the test closes it.
class FakeDetermineLocDlg : public System::QZComponentBase, public Location::IDetermineLocDlg
{
    Q_OBJECT

public:
    FakeDetermineLocDlg() : QZComponentBase("FakeDetermineLocDlg") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Location::IDetermineLocDlg>(this);
    }
    void Start(const System::UIString& caption, int accuracy, int timeout, const Location::LocationDependentActionPtr&) override
    {
        starts.push_back({caption.toString(), accuracy, timeout});
    }
    bool IsActive() override { return false; }
    void Close(bool ok) { emit SignalClosed(ok, 0); }

    struct StartCall
    {
        QString caption;
        int accuracy, timeout;
    };
    std::vector<StartCall> starts;

signals:
    void SignalClosed(bool success, int id);
};

class SpecifyFilterScreen : public TestSupport::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        holders_.push_back(System::MakeComponentHolder(screens_ = new BackRecordingScreens));
        holders_.push_back(System::MakeComponentHolder(list_ = new TestSupport::FakeOrganizationList));
        holders_.push_back(System::MakeComponentHolder(frame_ = new Directory::SpecifyFilterFrame));
        history_.Forward(list_);
    }
    void TearDown() override
    {
        while (!holders_.empty())
            holders_.pop_back();
        QCoreApplication::processEvents();
        ListsTest::TearDown();
    }

    // Opens the screen for a list with `result`, as the list does, and switches to it.
    void Open(const Directory::SpecifyFilterFrame::Result& result)
    {
        frame_->Show(result);
        history_.Forward(frame_, screens_->recorded.back().context);
    }
    Directory::SpecifyFilterWidget* Widget() const { return dynamic_cast<Directory::SpecifyFilterWidget*>(frame_->Widget()); }
    static Directory::SpecifyFilterFrame::Result ResultOf(const Directory::SortOrder& order, boost::optional<bool> distance)
    {
        Directory::SpecifyFilterFrame::Result result;
        result.filters = boost::make_shared<Core::FiltersWrapper>();
        result.sortOrder = order;
        result.distanceSortAllowed = distance;
        return result;
    }

    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    BackRecordingScreens* screens_ = nullptr;
    TestSupport::FakeOrganizationList* list_ = nullptr;
    Directory::SpecifyFilterFrame* frame_ = nullptr;
    TestSupport::FrameHistory history_;
};

TEST_F(SpecifyFilterScreen, FiltersLoadInTheBackgroundThenTheSectionsShow)
{
    Open(ResultOf({}, true));
    EXPECT_TRUE(frame_->IsLoading());
    ASSERT_NE(Widget(), nullptr);
    ASSERT_TRUE(WaitForEvents([&] { return !frame_->IsLoading(); }));
    EXPECT_EQ(Widget()->LoadingPanel(), nullptr);
    ASSERT_TRUE(Widget()->ByNameButton());
    ASSERT_TRUE(Widget()->ByRangeButton());
    EXPECT_FALSE(Widget()->ByNameButton()->IsChecked());
    EXPECT_EQ(Widget()->PanelFilters(), frame_->GetFilters());
    EXPECT_EQ(Widget()->Count(), 4);   // two headers, two sort buttons
    EXPECT_EQ(frame_->GetConfirmButtonText().toString(), QStringLiteral("OK"));

    // Filling again builds one sorting section.
    Widget()->Fill({frame_->GetResult(), false});
    EXPECT_EQ(Widget()->Count(), 3);
    EXPECT_FALSE(Widget()->ByRangeButton());
}

TEST_F(SpecifyFilterScreen, LeavingWhileLoadingDropsTheWidgetAndTheLateReportShowsNothing)
{
    Open(ResultOf({}, true));
    ASSERT_TRUE(frame_->IsLoading());
    const QPointer<QGraphicsWidget> widget = frame_->GetWidget();
    history_.Back();
    EXPECT_FALSE(frame_->IsLoading());
    EXPECT_EQ(frame_->Widget(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_->Widget(), nullptr);
}

TEST_F(SpecifyFilterScreen, SortButtonsFollowTheResultAndADisallowedDistanceSortIsReset)
{
    const struct
    {
        Directory::SortOrder order;
        boost::optional<bool> distance;
        bool nameChecked, rangeShown, rangeChecked;
        Directory::SortOrder after;
    } cases[] = {
        {{1, 1, 0}, true, true, true, false, {1, 1, 0}},
        {{2, 1, 0}, true, false, true, true, {2, 1, 0}},
        {{2, 1, 0}, false, false, false, false, {0, 0, 1}},
        {{1, 1, 1}, true, false, true, false, {1, 1, 1}},
        // No opener decision and no location service: no position, distance still offered.
        {{2, 1, 0}, boost::none, false, true, true, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.type * 100 + c.order.defaultOrder * 10 + (c.distance ? int(*c.distance) : 7));
        Open(ResultOf(c.order, c.distance));
        ASSERT_TRUE(WaitForEvents([&] { return !frame_->IsLoading(); }));
        EXPECT_EQ(Widget()->ByNameButton()->IsChecked(), c.nameChecked);
        EXPECT_EQ(static_cast<bool>(Widget()->ByRangeButton()), c.rangeShown);
        if (Widget()->ByRangeButton())
            EXPECT_EQ(Widget()->ByRangeButton()->IsChecked(), c.rangeChecked);
        EXPECT_EQ(frame_->GetSortOrder(), c.after);
        history_.Back();
    }
}

TEST_F(SpecifyFilterScreen, ConfirmingADistanceSortAsksForAPositionFirst)
{
    auto* dialog = new FakeDetermineLocDlg;
    holders_.push_back(System::MakeComponentHolder(dialog));
    Open(ResultOf({}, true));
    ASSERT_TRUE(WaitForEvents([&] { return !frame_->IsLoading(); }));

    // By name: back to the list at once, never asking for a position.
    Widget()->OnByCaptionClicked();
    EXPECT_EQ(frame_->GetSortOrder(), (Directory::SortOrder{1, 1, 0}));
    EXPECT_TRUE(frame_->OnBack());
    EXPECT_EQ(screens_->backs.size(), 1u);
    EXPECT_TRUE(dialog->starts.empty());

    // By distance without a position: the dialog opens and the screen stays.
    Widget()->OnByRangeClicked();
    EXPECT_EQ(frame_->GetSortOrder(), (Directory::SortOrder{2, 1, 0}));
    EXPECT_TRUE(Widget()->ByRangeButton()->IsChecked());
    EXPECT_TRUE(dialog->starts.empty()) << "the dialog waits for the confirm button";
    frame_->OnBack();
    ASSERT_EQ(dialog->starts.size(), 1u);
    EXPECT_EQ(dialog->starts[0].caption, QStringLiteral("Positioning"));
    EXPECT_EQ(dialog->starts[0].accuracy, 3000);
    EXPECT_EQ(dialog->starts[0].timeout, 30);
    EXPECT_EQ(screens_->backs.size(), 1u);

    // Cancelled: no sort, no button checked, still here.
    dialog->Close(false);
    EXPECT_EQ(frame_->GetSortOrder(), (Directory::SortOrder{0, 0, 1}));
    EXPECT_FALSE(Widget()->ByRangeButton()->IsChecked());
    EXPECT_EQ(screens_->backs.size(), 1u);
    dialog->Close(false);   // disconnected: nothing more happens
    EXPECT_EQ(screens_->backs.size(), 1u);
}

TEST_F(SpecifyFilterScreen, WithoutAPositioningDialogADistanceSortIsAccepted)
{
    Open(ResultOf({2, 1, 0}, true));
    frame_->OnBack();
    EXPECT_TRUE(screens_->backs.empty()) << "the confirm button waits for the filters";
    ASSERT_TRUE(WaitForEvents([&] { return !frame_->IsLoading(); }));
    frame_->OnBack();
    EXPECT_EQ(screens_->backs.size(), 1u);
    EXPECT_EQ(frame_->GetSortOrder(), (Directory::SortOrder{2, 1, 0}));
}

} // namespace

#include "SpecifyFilterTest.moc"
