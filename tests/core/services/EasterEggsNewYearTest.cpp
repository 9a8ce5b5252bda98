#include "core/common/IDeviceManager.h"
#include "core/services/EasterEggsNewYear.h"
#include "core/settings/ISettings.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/location/device/NullDeviceManager.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A device manager whose activation the test drives.
class FakeDevices : public System::QZComponentBase, public TestSupport::NullDeviceManager
{
    Q_OBJECT
public:
    FakeDevices() : QZComponentBase("DeviceManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void SetApplicationActive(bool active) override { emit SignalActivate(active); }
signals:
    void SignalActivate(bool);
};

// A screen manager that emits the first frame shown on request.
class FakeScreens : public QObject
{
    Q_OBJECT
signals:
    void SignalFirstFrameShown();
};

class EasterEggsNewYearTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        Core::NewYearGreetingShell shell;
        shell.screenManager = [this]() -> QObject* { return hasScreens_ ? &screens_ : nullptr; };
        shell.openDialog = [this](const Core::NewYearGreetingDialog& dialog) {
            if (!hasScreens_)
                return false;
            dialogs_ << dialog;
            return true;
        };
        shell.recordGreeting = [this] { ++recorded_; };
        Core::SetNewYearGreetingShell(shell);
    }
    void TearDown() override
    {
        Core::SetNewYearGreetingShell({});
        SettingsComponentHome::TearDown();
    }

    Core::EasterEggsNewYear* Make()
    {
        auto* greeting = Add(new Core::EasterEggsNewYear([this] { return now_; }));
        const auto started = ResolveList<System::QZComponentBase>("start_up");
        EXPECT_EQ(started.size(), 1u) << "published under start_up and initialised by resolution";
        return greeting;
    }
    void At(const char* when) { now_ = QDateTime::fromString(QLatin1String(when), Qt::ISODateWithMs); }
    void StoreYear(int year) { Core::GetSettingEntry("Core", Core::ScopeUser)->SetInt("LastYearHNYMsg", year); }
    int StoredYear(int otherwise = -1)
    {
        return Core::GetSettingEntry("Core", Core::ScopeUser)->GetInt("LastYearHNYMsg", otherwise);
    }

    QDateTime now_;
    bool hasScreens_ = true;
    FakeScreens screens_;
    QList<Core::NewYearGreetingDialog> dialogs_;
    int recorded_ = 0;
};

TEST_F(EasterEggsNewYearTest, GreetsInsideTheWindowOfAHolidayNotGreetedYet)
{
    const struct
    {
        const char* now;
        int stored;
        bool required;
        int storedAfter;
    } cases[] = {
        {"2014-12-31T11:59:59.999", 0, false, -1},  // before noon
        {"2014-12-31T12:00:00.000", 0, true, 2015}, // nothing stored counts as 2000
        {"2015-01-01T00:00:00.000", 0, true, 2015},
        {"2015-01-01T23:59:59.999", 0, true, 2015},
        {"2015-01-02T12:00:00.000", 0, false, -1},
        {"2014-12-30T18:00:00.000", 0, false, -1},
        {"2014-07-15T12:00:00.000", 0, false, -1},
        {"2015-01-01T10:00:00.000", 2015, false, 2015}, // greeted on 31 December already
        {"2015-12-31T13:00:00.000", 2015, true, 2016},  // the next holiday
        {"2013-12-31T13:00:00.000", 2015, true, 2014},  // a clock set back a year
        {"2014-12-31T13:00:00.000", 2015, false, 2015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        Core::GetSettingEntry("Core", Core::ScopeUser)->Remove("LastYearHNYMsg");
        if (c.stored)
            StoreYear(c.stored);
        dialogs_.clear();
        recorded_ = 0;
        Core::EasterEggsNewYear greeting([this] { return now_; });
        At(c.now);
        EXPECT_EQ(greeting.IsHappyNewYearMessageRequired(), c.required);
        greeting.OnApplicationActivate(true);
        EXPECT_EQ(dialogs_.size(), c.required ? 1 : 0);
        EXPECT_EQ(recorded_, c.required ? 1 : 0);
        EXPECT_EQ(StoredYear(), c.storedAfter);
        greeting.OnApplicationActivate(true);
        EXPECT_EQ(dialogs_.size(), c.required ? 1 : 0) << "one greeting per holiday";
    }
}

// The testing-level lines say why a check gave its answer.
TEST_F(EasterEggsNewYearTest, TestingLinesTellTheDateCheck)
{
    System::Logger::SetTestabilityProbe([] { return true; });
    const struct
    {
        const char* now;
        std::vector<const char*> lines;
        std::vector<const char*> absent;
    } cases[] = {
        {"2014-12-31T11:59:59.000", {"<NYEE> date check: 0"}, {"already shown check"}},
        {"2014-12-31T12:00:00.000",
         {"<NYEE> date check: 1", "<NYEE> already shown check: 1 last year 2000", "<NYEE> OnApplicationActivate: yes",
          "<NYEE> HappyNewYearMessageWasShown for 2015"},
         {}},
        {"2015-01-01T08:00:00.000",
         {"<NYEE> date check: 1/1", "<NYEE> already shown check: 0 last year 2015"},
         {"try to show"}},
        {"2015-01-02T08:00:00.000", {"<NYEE> not required."}, {"already shown check"}},
    };
    Core::EasterEggsNewYear greeting([this] { return now_; });
    for (const auto& c : cases) {
        At(c.now);
        ::testing::internal::CaptureStderr();
        greeting.OnApplicationActivate(true);
        const std::string log = ::testing::internal::GetCapturedStderr();
        for (const char* line : c.lines)
            EXPECT_NE(log.find(line), std::string::npos) << c.now << ": " << line << "\n" << log;
        for (const char* line : c.absent)
            EXPECT_EQ(log.find(line), std::string::npos) << c.now << ": " << line << "\n" << log;
    }
    ::testing::internal::CaptureStderr();
    greeting.OnApplicationActivate(false);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("<NYEE> OnApplicationActivate: deactivated"),
              std::string::npos);
    System::Logger::SetTestabilityProbe([] { return false; });
}

TEST_F(EasterEggsNewYearTest, TheDialogSaysHappyNewYearWithOneButton)
{
    At("2014-12-31T20:00:00.000");
    Core::EasterEggsNewYear greeting([this] { return now_; });
    greeting.OnApplicationActivate(true);
    ASSERT_EQ(dialogs_.size(), 1);
    EXPECT_EQ(dialogs_[0].caption.SourceText(), QStringLiteral("Congratulation"));
    EXPECT_EQ(dialogs_[0].text.SourceText(), QStringLiteral("Happy new year! We love you!"));
    EXPECT_EQ(dialogs_[0].leftButton.SourceText(), QStringLiteral("Thanks"));
    EXPECT_EQ(dialogs_[0].imageName, QStringLiteral("ModalDialogTopImageHappyNewYear"));
}

TEST_F(EasterEggsNewYearTest, DeactivationAndAMissingScreenManagerShowAndStoreNothing)
{
    At("2015-01-01T09:00:00.000");
    Core::EasterEggsNewYear greeting([this] { return now_; });
    greeting.OnApplicationActivate(false);
    EXPECT_TRUE(dialogs_.isEmpty());
    hasScreens_ = false;
    greeting.OnApplicationActivate(true);
    EXPECT_EQ(StoredYear(), -1);
    EXPECT_EQ(recorded_, 0);
    hasScreens_ = true;
    greeting.OnApplicationActivate(true);
    EXPECT_EQ(dialogs_.size(), 1) << "the next activation tries again";
}

TEST_F(EasterEggsNewYearTest, FirstFrameAndActivationTriggerTheCheck)
{
    At("2014-12-31T12:30:00.000");
    auto* devices = Add(new FakeDevices);
    Make();
    emit screens_.SignalFirstFrameShown();
    EXPECT_TRUE(dialogs_.isEmpty()) << "the check waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs_.size(), 1);
    EXPECT_EQ(StoredYear(), 2015);

    StoreYear(2014);
    devices->SetApplicationActive(false);
    EXPECT_EQ(dialogs_.size(), 1);
    devices->SetApplicationActive(true);
    EXPECT_EQ(dialogs_.size(), 2);
}

TEST_F(EasterEggsNewYearTest, WithoutScreenManagerOnlyTheDeviceManagerTriggers)
{
    hasScreens_ = false;
    At("2014-12-31T12:30:00.000");
    auto* devices = Add(new FakeDevices);
    Make();
    emit screens_.SignalFirstFrameShown();
    QCoreApplication::processEvents();
    devices->SetApplicationActive(true);
    EXPECT_TRUE(dialogs_.isEmpty());
    EXPECT_EQ(StoredYear(), -1);
}

} // namespace

#include "EasterEggsNewYearTest.moc"
