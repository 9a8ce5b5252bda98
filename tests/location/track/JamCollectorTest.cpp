// The movement-track collector: filtering, movement, the upload text, the address and retries.
#include "location/track/JamCollector.h"
#include "tests/location/track/JamFixes.h"

#include "core/common/IPhoneModelProvider.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>


namespace {

using TestSupport::Fix;
using TestSupport::kFixEpoch;

using Record = qzLocation::Data::Location;

// Records the uploads; the test decides their outcome.
class FakeUploader : public Location::IJamUploader
{
public:
    struct Upload
    {
        QUrl url;
        QByteArray text;
        Done done;
    };
    bool IsAvailable() override { return available; }
    bool IsConnectionAllowed() override { return allowed; }
    bool Post(const QUrl& url, const System::UIString& reason, const QByteArray& text, Done done) override
    {
        EXPECT_EQ(reason.SourceText(), QStringLiteral("Send speed data"));
        if (!accept)
            return false;
        if (failAtOnce) {
            done(false, 0, 8);   // some clients report a refused connection before Post returns
            return true;
        }
        uploads.push_back({url, text, std::move(done)});
        return true;
    }
    bool available = true;
    bool allowed = true;
    bool accept = true;
    bool failAtOnce = false;
    std::vector<Upload> uploads;
};

// A device identity whose hash the test sets.
class FakeIdentity : public System::QZComponentBase, public Mobility::IPhoneModelProvider
{
public:
    explicit FakeIdentity(QByteArray hash) : QZComponentBase("FakeIdentity"), hash_(std::move(hash)) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IPhoneModelProvider>(this);
    }
    QByteArray GetDeviceHash() override { return hash_; }
    QString GetDeviceId() override { return QString(); }
    QString GetPhoneModel() override { return QString(); }
    QString GetProductName() override { return QString(); }
    QString GetManufacturer() override { return QString(); }
    QString GetFirmwareVersion() override { return QString(); }
    QString GetOsName() override { return QString(); }
    QString GetPlatformName() override { return QString(); }
    QString GetOsVersion() override { return QString(); }
    QString GetHardwareId() override { return QString(); }
    bool IsHardwareIdSupported() override { return true; }

private:
    QByteArray hash_;
};

class JamCollectorTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        uploader_ = std::make_shared<FakeUploader>();
        collector_ = std::make_unique<Location::JamCollector>(uploader_);
    }
    void TearDown() override
    {
        collector_.reset();
        SettingsComponentHome::TearDown();
    }
    Core::ISettingEntryPtr Network() { return Core::GetSettingEntry(QStringLiteral("Network"), 1); }
    // Starts the collector with the phone already moving.
    void StartMoving()
    {
        collector_->Start();
        ASSERT_TRUE(collector_->AddPoint(Fix(0, 12)));
        ASSERT_TRUE(collector_->IsMoving());
    }

    std::shared_ptr<FakeUploader> uploader_;
    std::unique_ptr<Location::JamCollector> collector_;
};

TEST_F(JamCollectorTest, IgnoresOtherMethodsAndFixesWhileStopped)
{
    EXPECT_FALSE(collector_->AddPoint(Fix(0, 12)));   // stopped
    collector_->Start();
    Record network = Fix(0, 12);
    network.method = Record::MethodCell;
    EXPECT_FALSE(collector_->AddPoint(network));
    EXPECT_TRUE(collector_->AddPoint(Fix(0, 12)));
}

TEST_F(JamCollectorTest, DoesNotStartWithoutAnHttpClient)
{
    uploader_->available = false;
    collector_->Start();
    EXPECT_FALSE(collector_->IsRunning());
}

TEST_F(JamCollectorTest, KeepsFixesAtLeastThreeSecondsApart)
{
    collector_->Start();
    EXPECT_TRUE(collector_->AddPoint(Fix(0, 12)));
    EXPECT_FALSE(collector_->AddPoint(Fix(2, 12)));
    EXPECT_TRUE(collector_->AddPoint(Fix(3, 12)));
    EXPECT_FALSE(collector_->AddPoint(Fix(1, 12)));   // time running backwards
    EXPECT_EQ(collector_->points.size(), 2u);
}

TEST_F(JamCollectorTest, AFixWithoutDirectionIsRefusedUnlessDebugging)
{
    Record fix = Fix(0, 12);
    fix.direction() = {};
    fix.speed() = {};
    collector_->Start();
    EXPECT_FALSE(collector_->AddPoint(fix));
    Network()->SetBool(QStringLiteral("JamDebug"), true);
    collector_->Start();
    EXPECT_EQ(collector_->SendInterval(), 0);
    EXPECT_TRUE(collector_->AddPoint(fix));
    EXPECT_TRUE(collector_->ToText().contains("\"kph\": 0, \"azimuth\": 0, "));
    EXPECT_EQ(collector_->SendInterval(), 15000);
}

TEST_F(JamCollectorTest, MovementStartsWithFastAccurateFixes)
{
    const struct
    {
        double speed;
        double accuracy;
        bool moving;
    } cases[] = {{10, 29.9, true}, {10, 30, false}, {9.9, 5, false}, {25, 1, true}};
    for (const auto& c : cases) {
        collector_->Stop();
        collector_->Start();
        collector_->AddPoint(Fix(0, c.speed, c.accuracy));
        EXPECT_EQ(collector_->IsMoving(), c.moving) << c.speed << " " << c.accuracy;
    }
}

TEST_F(JamCollectorTest, MovementEndsAfterTenSlowMinutes)
{
    collector_->Start();
    collector_->AddPoint(Fix(0, 12, 10, 700));   // recorded 700 s ago
    ASSERT_TRUE(collector_->IsMoving());
    collector_->AddPoint(Fix(10, 2, 10, 150));   // 550 s after the fast fix: still moving
    EXPECT_TRUE(collector_->IsMoving());
    collector_->AddPoint(Fix(20, 2, 10, 99));    // 601 s after it
    EXPECT_FALSE(collector_->IsMoving());
}

TEST_F(JamCollectorTest, AStoredFixStartsTheTimerFromTheEventLoop)
{
    QList<bool> runs;
    QObject::connect(collector_.get(), &Location::JamCollector::SignalRunState, [&](bool on) { runs.append(on); });
    collector_->Start();
    collector_->AddPoint(Fix(0, 12));
    EXPECT_FALSE(collector_->IsSendTimerActive());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(collector_->IsSendTimerActive());
    EXPECT_EQ(collector_->SendInterval(), 60000);
    collector_->Stop();
    EXPECT_FALSE(collector_->IsSendTimerActive());
    EXPECT_TRUE(collector_->points.empty());
    EXPECT_EQ(runs, (QList<bool>{true, false}));
}

TEST_F(JamCollectorTest, TheUploadTextIsOneRecordPerFixWithKilometresPerHour)
{
    auto holder = System::MakeComponentHolder(new FakeIdentity("00112233445566778899AABBCCDDEEFF"));
    StartMoving();
    Record second = Fix(3, 12.4, 12.34);
    Record::Set(second.latitude(), 55.5);
    Record::Set(second.longitude(), -0.1234567);
    Record::Set(second.direction(), 359.6);
    ASSERT_TRUE(collector_->AddPoint(second));
    ASSERT_TRUE(collector_->AddPoint(Fix(6, 0.1)));
    collector_->onSendTimeout();
    ASSERT_EQ(uploader_->uploads.size(), 1u);
    const QByteArray header =
        "\"version\": 1, \"application\": \"tuvoMobile\", \"city\": 0, "
        "\"uid\": \"00112233445566778899aabbccddeeff\", \"platform\": \"meego\", ";
    const QByteArray expected =
        "{" + header +
        "\"utc\": 1700000000, \"loc\": { \"lat\": 55.030000, \"lon\": 82.920000 }, \"kph\": 43, \"azimuth\": 90, "
        "\"satellites\": 0, \"accuracy\": 10.0 }"
        "\x1e{" + header +
        "\"utc\": 1700000003, \"loc\": { \"lat\": 55.500000, \"lon\": -0.123457 }, \"kph\": 45, \"azimuth\": 360, "
        "\"satellites\": 0, \"accuracy\": 12.3 }"
        "\x1e{" + header +
        "\"utc\": 1700000006, \"loc\": { \"lat\": 55.030000, \"lon\": 82.920000 }, \"kph\": 0, \"azimuth\": 90, "
        "\"satellites\": 0, \"accuracy\": 10.0 }";
    EXPECT_EQ(uploader_->uploads[0].text, expected);
    EXPECT_EQ(uploader_->uploads[0].url.toString(), QStringLiteral("http://jam.tuvomobile.invalid/traffic-jam/0"));
    EXPECT_TRUE(collector_->points.empty());
}

TEST_F(JamCollectorTest, WithoutIdentityTheUidIsZeros)
{
    collector_->Start();
    collector_->AddPoint(Fix(0, 12));
    EXPECT_TRUE(collector_->ToText().contains("\"uid\": \"00000000000000000000000000000000\""));
}

TEST_F(JamCollectorTest, ATickWithoutMovementOrPermissionDropsThePoints)
{
    collector_->Start();
    collector_->AddPoint(Fix(0, 5));
    collector_->onSendTimeout();
    EXPECT_TRUE(collector_->points.empty());
    EXPECT_TRUE(uploader_->uploads.empty());

    collector_->AddPoint(Fix(10, 12));
    uploader_->allowed = false;
    collector_->onSendTimeout();
    EXPECT_TRUE(collector_->points.empty());
    EXPECT_TRUE(uploader_->uploads.empty());
}

TEST_F(JamCollectorTest, OldFixesAreNotSent)
{
    StartMoving();
    collector_->AddPoint(Fix(3, 12, 10, 62));
    collector_->AddPoint(Fix(6, 12, 10, 30));
    collector_->onSendTimeout();
    ASSERT_EQ(uploader_->uploads.size(), 1u);
    EXPECT_EQ(uploader_->uploads[0].text.count('\x1e'), 1);   // the fix 62 s old is gone
    EXPECT_FALSE(uploader_->uploads[0].text.contains("1700000003"));
}

TEST_F(JamCollectorTest, AFailedUploadKeepsItsPointsForTheNextOne)
{
    StartMoving();
    collector_->onSendTimeout();
    ASSERT_EQ(uploader_->uploads.size(), 1u);
    uploader_->uploads[0].done(false, 503, 0);
    EXPECT_EQ(collector_->PendingRetryCount(), 1u);

    collector_->AddPoint(Fix(30, 12));
    collector_->onSendTimeout();
    ASSERT_EQ(uploader_->uploads.size(), 2u);
    const QByteArray& text = uploader_->uploads[1].text;
    EXPECT_EQ(text.count('\x1e'), 1);
    EXPECT_LT(text.indexOf("1700000000"), text.indexOf("1700000030"));
    EXPECT_EQ(collector_->PendingRetryCount(), 0u);
    uploader_->uploads[1].done(true, 200, 0);
    EXPECT_EQ(collector_->PendingRetryCount(), 0u);

    uploader_->accept = false;   // no request could be made: kept as well
    collector_->AddPoint(Fix(40, 12));
    collector_->onSendTimeout();
    EXPECT_EQ(collector_->PendingRetryCount(), 1u);
}

TEST_F(JamCollectorTest, AnUploadFailingAtOnceKeepsItsPoints)
{
    StartMoving();
    uploader_->failAtOnce = true;
    collector_->onSendTimeout();
    EXPECT_EQ(collector_->PendingRetryCount(), 1u);
}

TEST_F(JamCollectorTest, RetriedPointsAreBounded)
{
    StartMoving();
    for (int i = 1; i <= 1300; ++i) {
        collector_->AddPoint(Fix(3 * i, 12));
        if (i % 100 == 0) {
            collector_->onSendTimeout();
            uploader_->uploads.back().done(false, 0, 3);
        }
    }
    EXPECT_EQ(collector_->PendingRetryCount(), Location::JamCollector::kMaxRetryPoints);
}

TEST_F(JamCollectorTest, TheAddressComesFromTheSettingsAndStaysAnAddress)
{
    const struct
    {
        const char* server;   // null: no setting
        const char* path;
        const char* url;
    } cases[] = {
        {nullptr, nullptr, "http://jam.tuvomobile.invalid/traffic-jam/54"},
        {"", "", "http://jam.tuvomobile.invalid/traffic-jam/54"},
        {"127.0.0.1:8080", "/jam/", "http://127.0.0.1:8080/jam/54"},
        {"jam.example.com", "up?x=1#", "http://jam.example.com/up%3Fx=1%2354"},
        {"user@evil.example.com", nullptr, "http://jam.tuvomobile.invalid/traffic-jam/54"},
        {"bad host/x", nullptr, "http://jam.tuvomobile.invalid/traffic-jam/54"},
    };
    for (const auto& c : cases) {
        Network()->Remove(QStringLiteral("JamServer"));
        Network()->Remove(QStringLiteral("JamServerPath"));
        if (c.server)
            Network()->SetString(QStringLiteral("JamServer"), QString::fromUtf8(c.server));
        if (c.path)
            Network()->SetString(QStringLiteral("JamServerPath"), QString::fromUtf8(c.path));
        Location::JamCollector collector(uploader_);
        EXPECT_EQ(collector.Url(54).toString(QUrl::FullyEncoded), QString::fromUtf8(c.url)) << c.url;
    }
}

TEST_F(JamCollectorTest, TheAddressIsReadOncePerRun)
{
    Network()->SetString(QStringLiteral("JamServer"), QStringLiteral("first.example.com"));
    EXPECT_EQ(collector_->Url(1).host(), QStringLiteral("first.example.com"));
    Network()->SetString(QStringLiteral("JamServer"), QStringLiteral("second.example.com"));
    EXPECT_EQ(collector_->Url(1).host(), QStringLiteral("first.example.com"));
}

TEST(JamPacket, ParsesTheUidFromExactlyThirtyTwoDigits)
{
    Location::JamCollector packet(std::make_shared<FakeUploader>());
    EXPECT_TRUE(packet.ParseUid("00112233445566778899AABBCCDDEEFF"));
    EXPECT_EQ(packet.uid[15], 0xff);
    EXPECT_FALSE(packet.ParseUid("00112233445566778899aabbccddeeff0"));
    EXPECT_EQ(packet.uid[15], 0xff);   // 16 bytes read, but the text goes on
    EXPECT_FALSE(packet.ParseUid("0011x"));
    EXPECT_EQ(packet.uid[0], 0x00);
    EXPECT_EQ(packet.uid[1], 0x11);
    EXPECT_EQ(packet.uid[2], 0x00);
    EXPECT_FALSE(packet.ParseUid("001"));   // a cut pair is not stored
    EXPECT_EQ(packet.uid[1], 0x00);
}

TEST(JamPacket, ThinKeepsPointsTheIntervalApart)
{
    Location::JamCollector packet(std::make_shared<FakeUploader>());
    EXPECT_EQ(packet.Thin(5), 0u);
    for (int s : {0, 2, 5, 6, 11, 30})
        packet.points.push_back(Fix(s, 12));
    EXPECT_EQ(packet.Thin(5), 5u);
    std::vector<std::int32_t> kept;
    for (const auto& p : packet.points)
        kept.push_back(p.FixTimeSeconds() - static_cast<std::int32_t>(kFixEpoch));
    EXPECT_EQ(kept, (std::vector<std::int32_t>{0, 5, 11, 30}));
}

} // namespace
