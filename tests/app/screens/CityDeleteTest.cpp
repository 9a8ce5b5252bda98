// The city deletion screen: its list, check marks, actions and the background deletion.
#include "app/screens/CityDeleteFrame.h"
#include "app/screens/CityDeleteWidget.h"
#include "network/update/IUpdateNotifier.h"
#include "network/update/IUpdateService.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/support/WaitForEvents.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using TestSupport::FakeCityFiles;

class FakeUpdates : public System::QZComponentBase, public Network::IUpdateService, public Network::IUpdateNotifier
{
public:
    FakeUpdates() : QZComponentBase("FakeUpdates") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Network::IUpdateService>(this);
        System::ComponentPrivate::RegisterInterface<Network::IUpdateNotifier>(this);
    }
    void GetPackagesToUpdate(PackageMap&, bool) override {}
    void RecheckUpdates() override { ++rechecks; }
    void ResetNotification() override {}
    bool HaveUpdates() override { return haveUpdates; }
    bool haveUpdates = true;
    int rechecks = 0;
};

class CityDelete : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files_ = Add(new FakeCityFiles);
        manager_ = Add(new TestSupport::MenuScreenManager);
        frame_ = Add(new CityDeleteFrame);
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        manager_->dialogs.clear();
        frame_->OnHidden({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    CityDeleteWidget* Widget() { return dynamic_cast<CityDeleteWidget*>(frame_->GetWidget()); }
    void Show()
    {
        frame_->GetWidget();
        frame_->OnShowing({});
    }
    CityDeleteCheckBox* Box(int index) { return qobject_cast<CityDeleteCheckBox*>(Widget()->ItemAt(index)); }
    // "first|second|checked" of every entry.
    QStringList Entries()
    {
        QStringList entries;
        for (int i = 0; i < Widget()->Count(); ++i) {
            CityDeleteCheckBox* box = Box(i);
            entries << box->Texts()->GetFirstText().toString() + '|' + box->Texts()->GetSecondText().toString() + '|' +
                           (box->IsChecked() ? "x" : "");
        }
        return entries;
    }
    bool DeleteEnabled() { return frame_->DeleteButton()->IsAvailable(); }
    void Tap(int index)
    {
        Box(index)->ToggleIfCheckable();
        Box(index)->Click();
    }

    FakeCityFiles* files_ = nullptr;
    TestSupport::MenuScreenManager* manager_ = nullptr;
    CityDeleteFrame* frame_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(CityDelete, ListsEveryFileWithItsStateAndChecksTheUnusableOnes)
{
    files_->files = {
        FakeCityFiles::File("/c/b2.qzdat", "Town", 1, 41700),
        FakeCityFiles::File("/c/b1.qzdat", "Town", 1, 41700),
        FakeCityFiles::File("/c/a.qzdat", "Town", 2, 41640.5),
        FakeCityFiles::File("/c/x.qzdat", "Alpha", 3, 0),
        FakeCityFiles::File("/c/y.qzdat", "Beta", 4, 36526),   // 1 January 2000
        FakeCityFiles::File("/c/z.qzdat", "Gamma", 5, 41640.5),
        FakeCityFiles::File("/c/q.qzdat", "Delta", 0, 41640.5),
        FakeCityFiles::File("/c/nameless.qzdat", "", 9, 41640.5),
    };
    Show();
    EXPECT_EQ(Entries(), (QStringList{
                             "nameless.qzdat|January 2014|",
                             "Alpha|Unknown release date|",
                             "Beta|Unknown release date|x",
                             "Delta|January 2014 (bad: undefined file type)|x",
                             "Gamma|January 2014 (bad: damaged file)|x",
                             "Town|January 2014 (bad: old file type)|",
                             "Town|March 2014|",   // same title and date: by path
                             "Town|March 2014|",
                         }));
    EXPECT_EQ(Widget()->Files().at(6).path, QStringLiteral("/c/b1.qzdat"));
    EXPECT_EQ(Widget()->Checked(), (QSet<int>{2, 3, 4}));   // by their place in the list
    EXPECT_TRUE(DeleteEnabled());
    EXPECT_FALSE(manager_->styleUpdates.empty());
    EXPECT_EQ(CityDeleteCheckBox::SecondLine(QDate(2014, 1, 5), 3).toString(),
              QStringLiteral("January 2014 (bad: please update Tuvo version)"));
}

TEST_F(CityDelete, TapsAndMenuActionsCheckAndUncheck)
{
    files_->files = {FakeCityFiles::File("/c/a.qzdat", "A", 1, 41640), FakeCityFiles::File("/c/b.qzdat", "B", 1, 41640)};
    Show();
    EXPECT_FALSE(DeleteEnabled());
    Tap(1);
    EXPECT_TRUE(DeleteEnabled());
    EXPECT_TRUE(Box(1)->IsChecked());
    Tap(1);
    EXPECT_FALSE(DeleteEnabled());
    frame_->OnSelectAll();
    EXPECT_EQ(Widget()->Checked(), (QSet<int>{0, 1}));
    EXPECT_TRUE(Box(0)->IsChecked() && Box(1)->IsChecked());
    frame_->OnDeselectAll();
    EXPECT_TRUE(Widget()->Checked().isEmpty());
    EXPECT_FALSE(Box(0)->IsChecked() || Box(1)->IsChecked());
    EXPECT_FALSE(DeleteEnabled());
}

TEST_F(CityDelete, TheChoiceScreenEntryNeedsAKnownFile)
{
    const auto entry = System::ResolveByName<System::ISimpleButton>("cat_city_choice_frame_button");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetCaption().toString(), QStringLiteral("Delete Cities"));
    EXPECT_EQ(entry->GetOrderKey(), "500");
    EXPECT_FALSE(entry->IsAvailable());
    files_->files = {FakeCityFiles::File("/c/a.qzdat", "A", 1)};
    EXPECT_TRUE(entry->IsAvailable());
    entry->OnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager_->frame.get(), static_cast<System::IScreenFrame*>(frame_));
}

// The deletion runs on Qt's thread pool and reports through a queued signal.
TEST_F(CityDelete, DeletingClosesTheOpenCityFirstThenGoesBack)
{
    auto* updates = Add(new FakeUpdates);
    Add(new TestSupport::TestFrame({"startup_screen"}));
    files_->files = {FakeCityFiles::File("/c/open.qzdat", "Open", 1, 41640, "Town-1.0"),
                     FakeCityFiles::File("/c/other.qzdat", "Other", 1, 41640, "Other-1.0")};
    files_->OpenCity(QStringLiteral("/c/open.qzdat"));
    files_->openInfo = files_->files.front();
    Show();
    frame_->OnSelectAll();
    frame_->OnButtonDelete();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    auto* dialog = dynamic_cast<GlassDlg*>(manager_->dialogs.front().get());
    EXPECT_EQ(dialog->GetCaption().toString(), QStringLiteral("Delete cities"));
    EXPECT_EQ(files_->closes, 1);
    EXPECT_TRUE(files_->closedBeforeDeletion);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !Widget()->IsDeleting(); }));
    QStringList deleted = files_->Deleted();
    deleted.sort();
    EXPECT_EQ(deleted, (QStringList{"/c/open.qzdat", "/c/other.qzdat"}));
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(updates->rechecks, 1);
    // No history: the city choice screen.
    EXPECT_TRUE(System::HasComponentName(manager_->frame, "startup_screen"));
}

TEST_F(CityDelete, WithoutUpdateComponentsTheDialogStillClosesAndTheFrameGoesBack)
{
    manager_->hasPrevious = true;
    files_->files = {FakeCityFiles::File("/c/a.qzdat", "A", 5)};
    Show();
    frame_->OnButtonDelete();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return manager_->backs == 1; }));
    EXPECT_TRUE(static_cast<ModalDialogBase*>(dynamic_cast<GlassDlg*>(manager_->dialogs.front().get()))->IsClosed());
    EXPECT_EQ(files_->closes, 0);   // the open city was not among them
}

TEST(CityDeleteWithoutList, NoListNoDialog)
{
    auto* manager = new TestSupport::MenuScreenManager;
    const auto managerHolder = System::MakeComponentHolder(manager);
    auto* frame = new CityDeleteFrame;
    const auto frameHolder = System::MakeComponentHolder(frame);
    frame->GetWidget();
    frame->OnShowing({});
    frame->OnButtonDelete();
    EXPECT_TRUE(manager->dialogs.empty());
    EXPECT_FALSE(frame->DeleteButton()->IsAvailable());
    frame->OnHidden({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
