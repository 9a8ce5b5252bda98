// The determine-location dialog: answers at once with a good fix, waits in a dialog otherwise.
#include "system/registry/Resolve.h"
#include "tests/ui/location/LocationUiFakes.h"
#include "ui/manager/GlassDlg.h"
#include "tests/support/ui/DialogProbes.h"
#include "ui/location/DetermineLocDlg.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::AnimationOf;
using TestSupport::TextOf;


using Record = qzLocation::Data::Location;

class AuthorizedService : public TestSupport::FakeLocationService
{
public:
    int GetLocServiceAuthorizationStatus() override { return authorization; }
    int authorization = 0;
};

// An action that records how it was run and can be finished by the test.
class RecordingAction : public Location::LocationDependentAction
{
public:
    explicit RecordingAction(bool async) { asynchronous = async; }
    void Run(QObject* r, const char* m) override
    {
        ++runs;
        receiver = r;
        member = m ? m : "";
    }
    void Cancel() override { ++cancels; }
    System::UIString GetProgressText() override { return System::UIString("Searching nearby"); }
    void Finish(int id) { QMetaObject::invokeMethod(receiver, "OnActionFinished", Q_ARG(int, id)); }

    int runs = 0;
    int cancels = 0;
    QObject* receiver = nullptr;
    std::string member;
};

class DetermineLocDlgTest : public ::testing::Test
{
protected:
    DetermineLocDlgTest()
    {
        for (System::QZComponentBase* c : std::initializer_list<System::QZComponentBase*>{
                 service_, manager_, locator_, settingsFrame_, dialog_})
            holders_.push_back(System::MakeComponentHolder(c));
        service_->location = Record(37.6, 55.75, 5000);   // too coarse for 3000 m
        Resolve<Location::IDetermineLocDlg>();            // initialises the component
        QObject::connect(dialog_, &Location::DetermineLocDlg::SignalClosed,
                         [this](bool success, int id) { closed_.push_back({success, id}); });
    }

    void Start(const Location::LocationDependentActionPtr& action = {}, int accuracy = 3000)
    {
        dialog_->Start(System::UIString("DetermineLocDlg", "Positioning"), accuracy, 30, action);
    }
    GlassDlg* Shown() const
    {
        return manager_->dialogs.empty() ? nullptr : dynamic_cast<GlassDlg*>(manager_->dialogs.back().get());
    }
    // The shown dialog when its frame offers the button; null when the dialog leaves it out.
    const GlassDlg* Button(System::IModalDialog::PanelButton button) const
    {
        return Shown() && !Shown()->GetButtonText(button).isEmpty() ? Shown() : nullptr;
    }
    QString ButtonText(System::IModalDialog::PanelButton button) const
    {
        return Shown()->GetButtonText(button).toString();
    }
    // A press of a button the frame offers, as the frame passes it on.
    void Press(System::IModalDialog::PanelButton button)
    {
        ASSERT_NE(Button(button), nullptr);
        emit Shown()->SignalButtonClicked(Shown(), button);
    }
    std::pair<bool, int> LastClosed() const { return closed_.empty() ? std::make_pair(false, -1) : closed_.back(); }

    AuthorizedService* service_ = new AuthorizedService;
    TestSupport::FakeScreenManager* manager_ = new TestSupport::FakeScreenManager;
    TestSupport::FakeLocator* locator_ = new TestSupport::FakeLocator;
    TestSupport::TestFrame* settingsFrame_ = new TestSupport::TestFrame({"nav_settings_frame"});
    Location::DetermineLocDlg* dialog_ = new Location::DetermineLocDlg;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    std::vector<std::pair<bool, int>> closed_;
};

TEST_F(DetermineLocDlgTest, AGoodFixAnswersAtOnceWithoutADialogAndTheRequiredAccuracyItselfIsGood)
{
    service_->location = Record(37.6, 55.75, 3000);
    Start();
    ASSERT_EQ(closed_.size(), 1u);
    EXPECT_EQ(LastClosed(), std::make_pair(true, 0));
    EXPECT_TRUE(manager_->dialogs.empty());
    EXPECT_FALSE(dialog_->IsActive());

    auto action = boost::make_shared<RecordingAction>(false);
    Start(action);
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(closed_.size(), 2u);
    EXPECT_TRUE(manager_->dialogs.empty());
}

TEST_F(DetermineLocDlgTest, WaitsInADialogUntilAGoodFixArrives)
{
    service_->running = true;
    Start();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(TextOf(Shown()), "Determining your location...");
    EXPECT_EQ(AnimationOf(Shown()), "Loading");
    EXPECT_TRUE(dialog_->IsActive());
    EXPECT_TRUE(dialog_->Timer().isActive());
    EXPECT_EQ(dialog_->Timer().interval(), 30000);

    service_->Announce(Record(37.6, 55.75, 4000));   // still too coarse
    EXPECT_TRUE(closed_.empty());
    service_->Announce(Record(37.6, 55.75, 50));
    EXPECT_EQ(LastClosed(), std::make_pair(true, 0));
    EXPECT_TRUE(Shown()->IsClosed());
    EXPECT_FALSE(dialog_->IsActive());
    EXPECT_FALSE(dialog_->Timer().isActive());

    service_->Announce(Record(37.6, 55.75, 50));   // no longer listening
    EXPECT_EQ(closed_.size(), 1u);
}

TEST_F(DetermineLocDlgTest, ASecondStartWhileOpenKeepsTheFirstRequest)
{
    Start({}, 3000);
    Start({}, 10000);   // would accept the current 5000 m fix
    EXPECT_EQ(manager_->dialogs.size(), 1u);
    service_->Announce(Record(37.6, 55.75, 5000));
    EXPECT_TRUE(closed_.empty());
    service_->Announce(Record(37.6, 55.75, 3000));
    EXPECT_EQ(closed_.size(), 1u);
}

TEST_F(DetermineLocDlgTest, AfterTheTimeOutTheDialogShowsAHintAndOnlyCancelEndsIt)
{
    struct Case
    {
        int settingsMode, locatorState, auxiliary;
        bool gps;
        Record fix;
        QString text;
        bool settingsButton;
    };
    const QString wait = "Please wait while GPS searches for satellites.";
    const QString enable = "Please try to enable GPS and search again.";
    const Case cases[] = {
        {2, 1, 0, true, Record(), "Could not determine your location yet. " + wait, false},
        {2, 1, 0, true, Record(37.6, 55.75, 5000), "Your location is determined with poor accuracy. " + wait, false},
        {1, 0, 1, true, Record(), "Could not determine your location yet. " + enable, true},
        {2, 1, 0, false, Record(), "Could not determine your location yet. " + enable, false},
        {0, 0, 1, true, Record(), "Could not determine your location yet.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        locator_->settingsMode = c.settingsMode;
        locator_->locatorState = c.locatorState;
        locator_->auxiliary = c.auxiliary;
        service_->gpsEnabled = c.gps;
        service_->location = Record();
        closed_.clear();
        Start();
        ASSERT_NE(Shown(), nullptr);
        service_->location = c.fix;
        dialog_->OnTimeout();
        EXPECT_EQ(TextOf(Shown()), c.text);
        EXPECT_EQ(AnimationOf(Shown()), "");
        EXPECT_EQ(Button(System::IModalDialog::RightButton) != nullptr, c.settingsButton);
        EXPECT_TRUE(dialog_->IsActive());

        service_->Announce(Record(37.6, 55.75, 10));   // too late: no longer listening
        EXPECT_TRUE(closed_.empty());
        Press(System::IModalDialog::LeftButton);
        EXPECT_EQ(LastClosed(), std::make_pair(false, 0));
        EXPECT_TRUE(Shown()->IsClosed());
        EXPECT_FALSE(dialog_->IsActive());
    }
}

TEST_F(DetermineLocDlgTest, AGoodFixKnownAtTheTimeOutStillCloses)
{
    Start();
    service_->location = Record(37.6, 55.75, 100);
    dialog_->OnTimeout();
    EXPECT_EQ(LastClosed(), std::make_pair(true, 0));
}

TEST_F(DetermineLocDlgTest, CancelAndATimeOutAfterItOnlyDisconnect)
{
    auto action = boost::make_shared<RecordingAction>(true);
    Start(action);
    Press(System::IModalDialog::LeftButton);
    EXPECT_EQ(action->cancels, 1);
    EXPECT_EQ(LastClosed(), std::make_pair(false, 0));
    dialog_->OnTimeout();
    service_->Announce(Record(37.6, 55.75, 10));
    EXPECT_EQ(closed_.size(), 1u);
    EXPECT_EQ(action->runs, 0);
}

TEST_F(DetermineLocDlgTest, TheUnavailableDialogWaitsForTheUserAndSettingsOpensTheSettingsScreen)
{
    struct Case
    {
        int settingsMode, auxiliary, authorization;
        bool running;
        QString text;
    };
    const QString networkOff = "Cannot determine your location because network access is currently off. "
                               "Please go to Settings to turn it on.";
    const QString bothOff = "Cannot determine your location because both network access and GPS are currently "
                            "off. Please go to Settings to it turn on.";
    const Case cases[] = {
        {0, 0, 0, false, networkOff},
        {2, 1, 0, false, bothOff},
        {1, 1, 2, true, bothOff},   // not authorised, though running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        locator_->settingsMode = c.settingsMode;
        locator_->auxiliary = c.auxiliary;
        service_->authorization = c.authorization;
        service_->running = c.running;
        closed_.clear();
        Start();
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(TextOf(Shown()), c.text);
        EXPECT_EQ(AnimationOf(Shown()), "");
        EXPECT_FALSE(dialog_->Timer().isActive());
        EXPECT_FALSE(service_->running && !c.running);   // not started
        ASSERT_NE(Button(System::IModalDialog::LeftButton), nullptr);
        if (c.auxiliary == 0) {
            EXPECT_EQ(ButtonText(System::IModalDialog::LeftButton), "OK");
            EXPECT_EQ(Button(System::IModalDialog::RightButton), nullptr);
            Press(System::IModalDialog::LeftButton);
            EXPECT_TRUE(manager_->frames.empty());
        } else {
            EXPECT_EQ(ButtonText(System::IModalDialog::LeftButton), "Cancel");
            ASSERT_NE(Button(System::IModalDialog::RightButton), nullptr);
            EXPECT_EQ(ButtonText(System::IModalDialog::RightButton), "Settings");
            const size_t before = manager_->frames.size();
            Press(System::IModalDialog::RightButton);
            ASSERT_EQ(manager_->frames.size(), before + 1);
            EXPECT_EQ(manager_->frames.back().get(), dynamic_cast<System::IScreenFrame*>(settingsFrame_));
        }
        EXPECT_EQ(LastClosed(), std::make_pair(false, 0));
        EXPECT_FALSE(dialog_->IsActive());
    }
}

TEST_F(DetermineLocDlgTest, AnAsynchronousActionKeepsTheDialogUntilItReports)
{
    auto action = boost::make_shared<RecordingAction>(true);
    Start(action);
    service_->Announce(Record(37.6, 55.75, 20));
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(action->receiver, dialog_);
    EXPECT_EQ(action->member, "1OnActionFinished(int)");
    EXPECT_EQ(TextOf(Shown()), "Searching nearby");
    EXPECT_TRUE(closed_.empty());
    action->Finish(7);
    EXPECT_EQ(LastClosed(), std::make_pair(true, 7));
    EXPECT_TRUE(Shown()->IsClosed());
}

TEST_F(DetermineLocDlgTest, WithoutAScreenManagerTheCallerHearsACancelInsteadOfWaitingForever)
{
    holders_.erase(holders_.begin() + 1);   // the screen manager
    Start();
    EXPECT_EQ(LastClosed(), std::make_pair(false, 0));
    EXPECT_FALSE(dialog_->IsActive());
    Start();   // a new request is taken
    EXPECT_EQ(closed_.size(), 2u);
}

TEST_F(DetermineLocDlgTest, WithoutALocationServiceStartDoesNothing)
{
    holders_.erase(holders_.begin());
    Start();
    EXPECT_TRUE(closed_.empty());
    EXPECT_TRUE(manager_->dialogs.empty());
}

} // namespace
