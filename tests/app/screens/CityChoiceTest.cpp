// The city choice screen and its list: entries, taps, background validation, file picker.
#include "app/screens/CityChoiceFrame.h"
#include "app/screens/CityChoiceWidget.h"
#include "app/screens/CityDeleteFrame.h"
#include "app/screens/CityFileNames.h"
#include "network/update/ICityLoadFrame.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/support/WaitForEvents.h"
#include "tests/support/ui/DialogProbes.h"
#include "ui/framework/SimpleButton.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using TestSupport::FakeCityFiles;

class CityChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files_ = new FakeCityFiles;
        holders_.push_back(System::MakeComponentHolder(files_));
        manager_ = new TestSupport::MenuScreenManager;
        holders_.push_back(System::MakeComponentHolder(manager_));
        frame_ = new CityChoiceFrame;
        holders_.push_back(System::MakeComponentHolder(frame_));
        frame_->Initialize();
    }
    void TearDown() override
    {
        manager_->dialogs.clear();
        frame_->OnHidden({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CityChoiceWidget* Widget() { return dynamic_cast<CityChoiceWidget*>(frame_->GetWidget()); }
    // The first and second line of every list entry, "first|second".
    QStringList Entries()
    {
        QStringList entries;
        CityChoiceWidget* widget = Widget();
        for (int i = 0; i < widget->Count(); ++i) {
            if (auto* city = qobject_cast<CityChoiceButton*>(widget->ItemAt(i)))
                entries << city->FirstLine().toString() + QLatin1Char('|') + city->SecondLine().toString();
            else if (auto* button = qobject_cast<CityChoiceSimpleButton*>(widget->ItemAt(i)))
                entries << QStringLiteral("button ") + QString::fromStdString(button->Button()->GetOrderKey());
        }
        return entries;
    }
    CityChoiceButton* City(int index) { return qobject_cast<CityChoiceButton*>(Widget()->ItemAt(index)); }
    GlassDlg* Dialog(std::size_t index)
    {
        return index < manager_->dialogs.size() ? dynamic_cast<GlassDlg*>(manager_->dialogs[index].get()) : nullptr;
    }
    void Show()
    {
        frame_->GetWidget();
        frame_->OnShowing({});
    }

    FakeCityFiles* files_ = nullptr;
    TestSupport::MenuScreenManager* manager_ = nullptr;
    CityChoiceFrame* frame_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(CityChoice, ListsUsableOutdatedAndDamagedFilesThenContributedButtons)
{
    files_->files = {
        FakeCityFiles::File("/c/zeta.qzdat", "zeta", 1, 41640.5),
        FakeCityFiles::File("/c/old.qzdat", "Old", 2),
        FakeCityFiles::File("/c/new.qzdat", "New", 3),
        FakeCityFiles::File("/c/broken.qzdat", "Broken", 5),
        FakeCityFiles::File("/c/package.qzdat", "Package", 0),
        FakeCityFiles::File("/c/other.qzdat", "Other", 4),
        FakeCityFiles::File("/c/untitled.qzdat", "", 1, 41640.5),
    };
    auto button = [&](const char* key, bool available) {
        System::SimpleButton::Params params;
        params.groups = {"cat_city_choice_frame_button"};
        params.orderKey = key;
        auto* made = new System::SimpleButton(nullptr, nullptr, params);
        made->SetAvailable(available);
        holders_.push_back(System::MakeComponentHolder(made));
    };
    button("500", true);
    button("300", true);
    button("100", false);

    Show();
    EXPECT_EQ(Entries(), (QStringList{
                             "Untitled.qzdat|January 2014",   // sentence-cased like every usable title
                             "Broken|The map file is damaged. Please remove it and download again.",
                             "New|The map is in new format, please update the shell.",
                             "Old|The map is too old, please update it.",
                             "Zeta|January 2014",
                             "button 300",
                             "button 500",
                         }));
    const int states[] = {1, 3, 2, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(City(i)->State(), states[i]) << i;
}

TEST_F(CityChoice, DatesNamesAndErrorTexts)
{
    const struct
    {
        double days;
        const char* date;
    } dates[] = {{41640.5, "2014-01-01"}, {41640.99, "2014-01-01"}, {2, "1900-01-01"}, {0.75, "1899-12-30"}};
    for (const auto& d : dates)
        EXPECT_EQ(AppScreens::ReleaseDate(d.days).toString(Qt::ISODate), QString::fromLatin1(d.date)) << d.days;

    EXPECT_EQ(AppScreens::CityFileName(FakeCityFiles::File("/a/b/c.qzdat", "", 1)), QStringLiteral("c.qzdat"));
    EXPECT_EQ(AppScreens::CityFileName(FakeCityFiles::File("/a/b/", "", 1)), QString());
    EXPECT_EQ(AppScreens::CityFileName(FakeCityFiles::File("/a/b/c.qzdat", "Town", 1)), QStringLiteral("Town"));

    const char* texts[] = {"The file damaged.", "", "Requires a more recent data file version.",
                           "Requires a more recent program version.", "The file is for another platform.",
                           "The file damaged.", ""};
    for (int result = 0; result <= 6; ++result)
        EXPECT_EQ(CityChoiceWidget::OpenErrorText(result).toString(), QString::fromLatin1(texts[result])) << result;
}

TEST_F(CityChoice, AValidatedCityOpensAtOnce)
{
    files_->files = {FakeCityFiles::File("/c/town.qzdat", "Town", 1)};
    files_->validated << "/c/town.qzdat";
    Show();
    City(0)->Click();
    EXPECT_EQ(files_->opened, QStringList{"/c/town.qzdat"});
    EXPECT_EQ(manager_->mainMenus, 1);
    EXPECT_FALSE(manager_->clearHistory);
    EXPECT_TRUE(manager_->dialogs.empty());
    EXPECT_EQ(files_->fullChecks, 0);
}

// The check runs on Qt's thread pool and reports through a queued signal.
TEST_F(CityChoice, AnUncheckedCityIsCheckedBehindADialogAndThenOpenedWithoutAskingAgain)
{
    files_->files = {FakeCityFiles::File("/c/town.qzdat", "Town", 1)};
    Show();
    City(0)->Click();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    EXPECT_EQ(TestSupport::TextOf(Dialog(0)), QStringLiteral("Loading..."));
    EXPECT_EQ(Dialog(0)->GetCaption().toString(), QStringLiteral("Town"));
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !files_->opened.isEmpty(); }));
    EXPECT_EQ(files_->fullChecks, 1);
    EXPECT_EQ(files_->markQuestions, 1);   // the passed check is not asked about again
    EXPECT_EQ(manager_->mainMenus, 1);
    EXPECT_TRUE(static_cast<ModalDialogBase*>(Dialog(0))->IsClosed());
}

TEST_F(CityChoice, AFailedCheckSaysSoAndACancelledOneSaysNothing)
{
    files_->files = {FakeCityFiles::File("/c/town.qzdat", "Town", 1)};
    Show();
    files_->checkPasses = false;
    City(0)->Click();
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return manager_->dialogs.size() == 2; }));
    EXPECT_EQ(Dialog(1)->GetCaption().toString(), QStringLiteral("Validating"));
    EXPECT_EQ(TestSupport::TextOf(Dialog(1)), QStringLiteral("The file is corrupted."));
    EXPECT_TRUE(files_->opened.isEmpty());

    // Cancelled while the check runs: the check stops, and its end shows nothing.
    files_->holdCheck = true;
    files_->checkPasses = true;
    City(0)->Click();
    ASSERT_EQ(manager_->dialogs.size(), 3u);
    auto* validating = Dialog(2);
    emit validating->SignalButtonClicked(validating, System::IModalDialog::LeftButton);
    EXPECT_FALSE(Widget()->IsValidating());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager_->dialogs.size(), 3u);
    EXPECT_TRUE(files_->opened.isEmpty());
}

TEST_F(CityChoice, OutdatedAndDamagedEntriesLeadToTheirScreensAndTapsWaitForASwitch)
{
    files_->files = {FakeCityFiles::File("/c/broken.qzdat", "Broken", 5), FakeCityFiles::File("/c/old.qzdat", "Old", 2)};
    auto* deletion = new CityDeleteFrame;
    holders_.push_back(System::MakeComponentHolder(deletion));
    auto* downloads = new TestSupport::FakeCityLoad;
    holders_.push_back(System::MakeComponentHolder(downloads));
    Show();
    manager_->switching = true;
    City(0)->Click();
    City(1)->Click();
    EXPECT_EQ(manager_->switches, 0);
    EXPECT_EQ(downloads->offers, 0);

    manager_->switching = false;
    City(0)->Click();
    ASSERT_EQ(manager_->switches, 1);
    EXPECT_EQ(manager_->frame.get(), static_cast<System::IScreenFrame*>(deletion));
    EXPECT_EQ(manager_->animation, 1);
    City(1)->Click();
    EXPECT_EQ(downloads->offers, 1);
}

TEST_F(CityChoice, PickedFilesOpenOrExplainWhyNot)
{
    Show();
    const struct
    {
        int readResult;
        const char* text;
    } cases[] = {{0, "The file damaged."}, {4, "The file is for another platform."}, {2, "Requires a more recent data file version."}};
    for (const auto& c : cases) {
        manager_->dialogs.clear();
        files_->readResult = c.readResult;
        Widget()->OnFileSelected(QStringLiteral("/picked.qzdat"));
        QCoreApplication::processEvents();
        ASSERT_EQ(manager_->dialogs.size(), 1u) << c.readResult;
        EXPECT_EQ(Dialog(0)->GetCaption().toString(), QStringLiteral("City choice"));
        EXPECT_EQ(TestSupport::TextOf(Dialog(0)), QString::fromLatin1(c.text));
    }
    // A usable picked file is checked behind the dialog, then opened.
    manager_->dialogs.clear();
    files_->readResult = 1;
    Widget()->OnFileSelected(QStringLiteral("/picked.qzdat"));
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !files_->opened.isEmpty(); }));
    EXPECT_EQ(files_->opened, QStringList{"/picked.qzdat"});
    EXPECT_EQ(Dialog(0)->GetCaption().toString(), QStringLiteral("Picked"));

    // An open that fails explains itself too.
    manager_->dialogs.clear();
    files_->validated << "/other.qzdat";
    files_->openResult = 3;
    Widget()->OnFileSelected(QStringLiteral("/other.qzdat"));
    QCoreApplication::processEvents();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    EXPECT_EQ(TestSupport::TextOf(Dialog(0)), QStringLiteral("Requires a more recent program version."));
}

TEST_F(CityChoice, TheFrameBuildsAFreshWidgetPerVisitAndKnowsWhetherACityIsOpen)
{
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("City select"));
    frame_->OnChooseFromFileClicked();   // no widget yet: nothing
    EXPECT_TRUE(manager_->dialogs.empty());

    System::AnimationSettings settings = frame_->GetAnimationSettings();
    EXPECT_EQ(settings.confirmButton, 2);   // the start-up path: no city open
    EXPECT_EQ(settings.menuKey, 2);
    EXPECT_EQ(settings.option10, 1);
    EXPECT_EQ(settings.option9, 0);
    files_->openPath = QStringLiteral("/c/town.qzdat");
    EXPECT_EQ(frame_->GetAnimationSettings().confirmButton, 1);

    QGraphicsWidget* first = frame_->GetWidget();
    ASSERT_TRUE(first);
    EXPECT_EQ(frame_->GetWidget(), first);
    QPointer<QGraphicsWidget> guard(first);
    frame_->OnHidden({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(frame_->GetWidget());

    frame_->OnChooseFromFileClicked();
    ASSERT_EQ(manager_->dialogs.size(), 1u);
    frame_->OnChooseFromFileClicked();   // a dialog is open: nothing more
    EXPECT_EQ(manager_->dialogs.size(), 1u);
}

TEST(CityChoiceJob, ReportsValidCancelledOrFailed)
{
    const struct
    {
        bool withFile;
        bool passes;
        bool cancel;
        int result;
    } cases[] = {
        {true, true, false, 0}, {true, true, true, 2}, {true, false, true, 1}, {true, false, false, 1}, {false, true, false, 1},
    };
    for (const auto& c : cases) {
        boost::shared_ptr<System::ComponentHolder> holder;
        if (c.withFile) {
            auto* files = new FakeCityFiles;
            files->checkPasses = c.passes;
            holder = System::MakeComponentHolder(files);
        }
        CityChoiceFrame::ValidateData data;
        EXPECT_TRUE(CityChoiceFrame::ValidateJob(1, c.cancel, data, QStringLiteral("/x.qzdat"), 0));
        EXPECT_EQ(data.result, c.result) << c.withFile << c.passes << c.cancel;
        EXPECT_EQ(data.path, QStringLiteral("/x.qzdat"));
    }
}

} // namespace
