// The device identity: hash, identifier, model and platform facts.
#include "tests/location/device/DeviceFixture.h"

#include "core/settings/ISettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

class DeviceIdentityTest : public TestSupport::DeviceManagerHome
{
protected:
    Mobility::IPhoneModelProvider& Provider() { return *manager_; }
};

TEST_F(DeviceIdentityTest, TheHashIsTheMd5OfPlatformUserAndModelAndStaysForTheRun)
{
    identity_->SetModel(QStringLiteral("N9"));
    const QString user = settings_->UserId();
    const QByteArray expected =
        QCryptographicHash::hash(("meego" + user + "N9").toLatin1(), QCryptographicHash::Md5).toHex();
    EXPECT_EQ(Provider().GetDeviceHash(), expected);
    EXPECT_EQ(expected.size(), 32);

    Core::GetSettingEntry(QStringLiteral("Core"), 1)->SetLongLong(QStringLiteral("User"), 0x1234);
    ASSERT_NE(settings_->UserId(), user);
    identity_->SetModel(QStringLiteral("other"));
    EXPECT_EQ(Provider().GetDeviceHash(), expected);
}

TEST_F(DeviceIdentityTest, TheIdIsTheHashBracedAndGrouped)
{
    const QString id = Provider().GetDeviceId();
    const QString hash = QString::fromLatin1(Provider().GetDeviceHash());
    ASSERT_EQ(id.size(), 38);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    QString digits = id.mid(1, 36);
    digits.remove(QLatin1Char('-'));
    EXPECT_EQ(digits, hash);
}

TEST_F(DeviceIdentityTest, TheModelIsAskedUntilThePlatformNamesIt)
{
    EXPECT_EQ(Provider().GetPhoneModel(), QString());
    EXPECT_EQ(Provider().GetPhoneModel(), QString());
    identity_->SetModel(QStringLiteral("N9"));
    EXPECT_EQ(Provider().GetPhoneModel(), QStringLiteral("N9"));
    const int asked = identity_->ModelQuestions();
    identity_->SetModel(QStringLiteral("N950"));
    EXPECT_EQ(Provider().GetPhoneModel(), QStringLiteral("N9"));
    EXPECT_EQ(identity_->ModelQuestions(), asked);
    EXPECT_EQ(asked, 3);
}

TEST_F(DeviceIdentityTest, PlatformFactsPassThrough)
{
    EXPECT_EQ(Provider().GetHardwareId(), QStringLiteral("hw-1"));   // up to the first zero byte
    EXPECT_TRUE(Provider().IsHardwareIdSupported());
    EXPECT_EQ(Provider().GetOsName(), QStringLiteral("Linux"));
    EXPECT_EQ(Provider().GetPlatformName(), QStringLiteral("MeeGo Harmattan"));
    EXPECT_EQ(Provider().GetOsVersion(), QStringLiteral("1.2"));
    EXPECT_EQ(Provider().GetFirmwareVersion(), QStringLiteral("fw-3"));
    EXPECT_EQ(Provider().GetManufacturer(), QStringLiteral("fake maker"));
    EXPECT_EQ(Provider().GetProductName(), QStringLiteral("fake product"));
}

} // namespace
