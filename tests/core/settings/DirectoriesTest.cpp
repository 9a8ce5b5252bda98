#include "core/settings/Directories.h"
#include "core/settings/ISettings.h"
#include "core/settings/Settings.h"
#include "platform/FreeSpace.h"
#include "tests/core/settings/SettingsFakes.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using TestSupport::FakePhoneModel;

class DirectoriesTest : public TestSupport::SettingsComponentHome
{
protected:
    Core::ISettingEntryPtr CoreEntry() { return Core::StaticEntry(QStringLiteral("Core"), Core::ScopeUser); }
    QString Native(const QString& path) { return QDir::toNativeSeparators(QDir(path).absolutePath()); }

    // The settings component starts afresh over the settings file as it stands.
    void Restart()
    {
        holder_.reset();
        settings_ = new Core::Settings;
        holder_ = System::MakeComponentHolder(settings_);
    }
};

// Runs a test body with the current directory elsewhere, then restores it.
class CurrentDir
{
public:
    explicit CurrentDir(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
    ~CurrentDir() { QDir::setCurrent(old_); }

private:
    QString old_;
};

TEST_F(DirectoriesTest, DefaultHomeIsCreatedBelowTheUsersHome)
{
    EXPECT_EQ(Core::MakeDefaultHomeDir(), Native(DefaultHome()));
    EXPECT_TRUE(QDir(DefaultHome()).exists());
    EXPECT_EQ(settings_->DefaultHomeDir(), Native(DefaultHome()));
}

TEST_F(DirectoriesTest, FreshInstallationStoresHomeAndCityAndKeepsTempInTheCityDir)
{
    EXPECT_EQ(settings_->HomeDir(), Native(DefaultHome()));
    EXPECT_EQ(CoreEntry()->GetString(QStringLiteral("HomeDir")), Native(DefaultHome()));
    EXPECT_EQ(settings_->CityDir(), Native(DefaultHome()));
    EXPECT_EQ(CoreEntry()->GetString(QStringLiteral("CityDir")), Native(DefaultHome()));
    EXPECT_EQ(settings_->DefaultCityDir(), Native(DefaultHome()));

    EXPECT_FALSE(settings_->IsTempDirCustomizable());
    EXPECT_EQ(CoreEntry()->GetInt(QStringLiteral("TempDirCustomizable")), 1);
    EXPECT_EQ(settings_->TempDir(), settings_->CityDir());
    settings_->SetTempDir(home_->File(QStringLiteral("tmp")));   // only warns
    EXPECT_FALSE(CoreEntry()->Contains(QStringLiteral("TempDir")));
    EXPECT_EQ(settings_->TempDir(), settings_->CityDir());
}

TEST_F(DirectoriesTest, StoredDirectoriesWinWhileTheyExist)
{
    const QString home = home_->File(QStringLiteral("elsewhere"));
    const QString city = home_->File(QStringLiteral("cities"));
    QDir().mkpath(home);
    QDir().mkpath(city);
    settings_->SetHomeDir(home);
    settings_->SetCityDir(city);
    EXPECT_EQ(settings_->HomeDir(), Native(home));
    EXPECT_EQ(settings_->CityDir(), QDir::toNativeSeparators(city));

    QDir(home).removeRecursively();
    QDir(city).removeRecursively();
    EXPECT_EQ(settings_->HomeDir(), Native(DefaultHome())) << "removed media falls back";
    EXPECT_EQ(CoreEntry()->GetString(QStringLiteral("HomeDir")), QDir::toNativeSeparators(home)) << "stored value stays";
    EXPECT_EQ(settings_->CityDir(), Native(DefaultHome()));
}

TEST_F(DirectoriesTest, EmptyStoredHomeNeverNamesTheCurrentDirectory)
{
    CoreEntry()->SetString(QStringLiteral("HomeDir"), QString());
    QTemporaryDir elsewhere;
    CurrentDir cwd(elsewhere.path());
    EXPECT_EQ(settings_->HomeDir(), Native(DefaultHome()));
    EXPECT_EQ(CoreEntry()->GetString(QStringLiteral("HomeDir")), Native(DefaultHome()));
}

TEST_F(DirectoriesTest, TempDirCustomization)
{
    struct Case
    {
        const char* name;
        int customizable;        // stored "TempDirCustomizable"; 0: absent
        const char* tempDir;     // stored "TempDir" below the home; null: absent; "=city": the city dir
        bool expected;
        int storedAfter;
        const char* tempAfter;   // what TempDir answers; "=city": the city dir
    };
    const Case cases[] = {
        {"switch 2 without TempDir", 2, nullptr, true, 2, "=city"},
        {"detected, TempDir equals city", 0, "=city", false, 1, "=city"},
        {"detected, TempDir differs", 0, "tmp/work", true, 2, "tmp/work"},
        {"switch 1 ignores TempDir", 1, "tmp/work", false, 1, "=city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto entry = CoreEntry();
        entry->RemoveGroup();
        const QString city = Native(DefaultHome());
        auto resolve = [&](const char* path) { return QString(path) == "=city" ? city : Native(home_->File(path)); };
        if (c.customizable)
            entry->SetInt(QStringLiteral("TempDirCustomizable"), c.customizable);
        if (c.tempDir)
            entry->SetString(QStringLiteral("TempDir"), resolve(c.tempDir));
        Restart();
        EXPECT_EQ(settings_->IsTempDirCustomizable(), c.expected);
        EXPECT_EQ(CoreEntry()->GetInt(QStringLiteral("TempDirCustomizable")), c.storedAfter);
        EXPECT_EQ(settings_->TempDir(), resolve(c.tempAfter));
        EXPECT_TRUE(QDir(settings_->TempDir()).exists());
    }
}

TEST_F(DirectoriesTest, CustomizableTempDirCanBeMoved)
{
    CoreEntry()->SetInt(QStringLiteral("TempDirCustomizable"), 2);
    Restart();
    const QString moved = home_->File(QStringLiteral("moved/tmp"));
    settings_->SetTempDir(moved);
    EXPECT_EQ(settings_->TempDir(), Native(moved));
    EXPECT_TRUE(QDir(moved).exists());
}

// The user id number of a device id: its MD5 digest with the product strings, folded 3 bits at a time.
qint64 FoldedDigest(const QString& deviceId)
{
    const QByteArray digest = QCryptographicHash::hash((deviceId + "Tuvo Mobile" + "tuvoMobile").toUtf8(),
                                                       QCryptographicHash::Md5);
    quint64 n = 0;
    for (char b : digest)
        n = (n << 3) ^ static_cast<quint8>(b);
    return static_cast<qint64>(n);
}

TEST_F(DirectoriesTest, UserIdFromTheDeviceIdIsStoredOnce)
{
    Add(new FakePhoneModel(QStringLiteral("device-42")));
    const QString id = settings_->UserId();
    EXPECT_EQ(id, QStringLiteral("u%1").arg(FoldedDigest(QStringLiteral("device-42")), 8, 16, QLatin1Char('0')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^u[0-9a-f]{8,14}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(CoreEntry()->GetLongLong(QStringLiteral("User")), FoldedDigest(QStringLiteral("device-42")));
    EXPECT_EQ(settings_->UserId(), id);
    EXPECT_TRUE(settings_->HasDeviceId());
}

TEST_F(DirectoriesTest, UserIdWithoutADeviceIdIsRandomAndKept)
{
    const QString id = settings_->UserId();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^u[0-9a-f]{8}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_LT(id.mid(1).toLongLong(nullptr, 16), Q_INT64_C(1) << 31);
    EXPECT_EQ(settings_->UserId(), id);
    EXPECT_FALSE(settings_->HasDeviceId());

    CoreEntry()->Remove(QStringLiteral("User"));
    Add(new FakePhoneModel(QString()));
    EXPECT_FALSE(settings_->HasDeviceId()) << "an empty id is no id";
}

TEST_F(DirectoriesTest, DeviceCodeIsFourGroupsOfFourDigitsStartingWithThePrefix)
{
    Add(new FakePhoneModel(QStringLiteral("device-42")));
    const QString code = settings_->DeviceCode();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^4\\d{3}-\\d{4}-\\d{4}-\\d{4}$")).match(code).hasMatch())
        << code.toStdString();
    EXPECT_EQ(settings_->DeviceCode(), code);
}

TEST_F(DirectoriesTest, FreeSpaceComesFromThePlatform)
{
    auto fake = std::make_shared<Platform::FakeFreeSpace>();
    fake->Set(QStringLiteral("/media/card"), Q_UINT64_C(5000000000));
    Platform::ScopedService<Platform::FreeSpace, Platform::IFreeSpace> installed(fake);
    EXPECT_EQ(settings_->FreeSpace(QStringLiteral("/media/card")), Q_UINT64_C(5000000000));
    EXPECT_EQ(settings_->FreeSpace(QStringLiteral("/elsewhere")), 0u);
}

TEST(FreeSpaceReal, AnswersForExistingPathsAndZeroOtherwise)
{
    Platform::FreeSpaceReal real;
    QTemporaryDir dir;
    EXPECT_GT(real.Available(dir.path()), 0u);
    EXPECT_EQ(real.Available(dir.filePath(QStringLiteral("no/such/dir"))), 0u);
    EXPECT_EQ(real.Available(QString()), 0u);
}

TEST_F(DirectoriesTest, AdditionalConfIsLookedForInTheHomeThenTheCurrentDirectory)
{
    QTemporaryDir current;
    CurrentDir cwd(current.path());
    EXPECT_TRUE(Core::AdditionalConfPath().isEmpty());

    QFile(current.filePath(QStringLiteral("Additional.conf"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(Core::AdditionalConfPath(), QDir::toNativeSeparators(QDir(current.path()).absoluteFilePath(QStringLiteral("Additional.conf"))));

    home_->Write(QStringLiteral("MyDocs/tuvoMobile/Additional.conf"), "");
    EXPECT_EQ(Core::AdditionalConfPath(), Native(DefaultHome()) + QStringLiteral("/Additional.conf"));
}

TEST_F(DirectoriesTest, FileSettingEntryReadsAnIniFileOfItsOwn)
{
    const QString path = home_->Write(QStringLiteral("other.ini"), "[Logger]\nLevel=3\n[Logger/Subsystems]\nAll=true\n");
    auto entry = Core::MakeFileSettingEntry(path, QStringLiteral("Logger"));
    EXPECT_EQ(entry->GetInt(QStringLiteral("Level")), 3);
    EXPECT_TRUE(entry->GetBool(QStringLiteral("Subsystems/All")));
    EXPECT_FALSE(CoreEntry()->Contains(QStringLiteral("Level"))) << "not the settings file";
}

TEST_F(DirectoriesTest, FlagsPreferAdditionalConfThenTheSettingsFile)
{
    struct Case
    {
        const char* name;
        const char* additional;   // content of Additional.conf; null: no such file
        int stored;               // "Core/Flag" in the settings file: -1 absent, 0 false, 1 true
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"override true beats settings false", "[Core]\nFlag=true\n", 0, false, true},
        {"override false beats settings true", "[Core]\nFlag=false\n", 1, false, false},
        {"override without the key", "[Core]\nOther=true\n", 1, false, true},
        {"settings only", nullptr, 1, false, true},
        {"nowhere: default false", nullptr, -1, false, false},
        {"nowhere: default true", "[Core]\n", -1, true, true},
    };
    const QString additional = QStringLiteral("MyDocs/tuvoMobile/Additional.conf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home_->File(additional));
        if (c.additional)
            Rewrite(additional, c.additional);
        if (c.stored < 0)
            CoreEntry()->Remove(QStringLiteral("Flag"));
        else
            CoreEntry()->SetBool(QStringLiteral("Flag"), c.stored == 1);
        EXPECT_EQ(Core::ReadFlagSetting(QStringLiteral("Core"), QStringLiteral("Flag"), c.defaultValue), c.expected);
    }
}

TEST_F(DirectoriesTest, SwitchesAreReadOnceFromTheOverride)
{
    Rewrite(QStringLiteral("MyDocs/tuvoMobile/Additional.conf"), "[Core]\nHiddenFeatures=true\n");
    CoreEntry()->SetBool(QStringLiteral("HiddenFeatures"), false);
    EXPECT_TRUE(Core::IsHiddenFeatures());
    QFile::remove(home_->File(QStringLiteral("MyDocs/tuvoMobile/Additional.conf")));
    EXPECT_TRUE(Core::IsHiddenFeatures()) << "kept for the life of the process";
}

} // namespace
