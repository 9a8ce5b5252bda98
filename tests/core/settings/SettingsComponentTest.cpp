#include "core/settings/ISettings.h"
#include "core/settings/Settings.h"
#include "tests/core/settings/SettingsFakes.h"
#include "tests/core/settings/SettingsFixture.h"

namespace {

using TestSupport::FakeCartoData;
using TestSupport::FakeDataFile;

class SettingsComponentTest : public TestSupport::SettingsComponentHome
{
protected:
    QVariant Raw(const QString& key) { return Core::StaticEntry(QString(), Core::ScopeUser)->Value(key); }
};

TEST_F(SettingsComponentTest, UnknownScopesAreServedLikeTheUserScope)
{
    Core::GetSettingEntry(QStringLiteral("G"), 7)->SetInt(QStringLiteral("a"), 1);
    Core::GetSettingEntry(QStringLiteral("G"), -1)->SetInt(QStringLiteral("b"), 2);
    auto user = Core::GetSettingEntry(QStringLiteral("G"), Core::ScopeUser);
    EXPECT_EQ(user->GetInt(QStringLiteral("a")), 1);
    EXPECT_EQ(user->GetInt(QStringLiteral("b")), 2);
    EXPECT_EQ(Core::GetSettingEntry(QStringLiteral("G"), Core::ScopeGlobal)->GetInt(QStringLiteral("a")), 1);
}

TEST_F(SettingsComponentTest, UserSettingStringsGoThroughTheComponent)
{
    EXPECT_TRUE(Core::SetUserSettingString(QStringLiteral("G"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(Core::GetUserSettingString(QStringLiteral("G"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("v"));
    EXPECT_EQ(Core::GetUserSettingString(QStringLiteral("G"), QStringLiteral("none"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(Raw(QStringLiteral("G/k")).toString(), QStringLiteral("v"));
}

TEST_F(SettingsComponentTest, WithoutTheComponentLookupsFallBack)
{
    holder_.reset();
    EXPECT_FALSE(Core::GetSettingEntry(QStringLiteral("G"), Core::ScopeUser));
    EXPECT_FALSE(Core::SetUserSettingString(QStringLiteral("G"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(Core::GetUserSettingString(QStringLiteral("G"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(SettingsComponentTest, CityScopeLivesBelowTheOpenCitysName)
{
    EXPECT_FALSE(settings_->GetEntry(QStringLiteral("Bookmarks"), Core::ScopeCity)) << "no data-file component";
    FakeDataFile* dataFile = Add(new FakeDataFile);
    EXPECT_FALSE(settings_->GetEntry(QStringLiteral("Bookmarks"), Core::ScopeCity)) << "no city open";

    dataFile->city = QStringLiteral("X");
    settings_->GetEntry(QStringLiteral("Bookmarks"), Core::ScopeCity)->SetInt(QStringLiteral("n"), 3);
    settings_->GetEntry(QString(), Core::ScopeCity)->SetInt(QStringLiteral("top"), 4);
    EXPECT_EQ(Raw(QStringLiteral("X/Bookmarks/n")).toInt(), 3);
    EXPECT_EQ(Raw(QStringLiteral("X/top")).toInt(), 4);

    dataFile->city = QStringLiteral("Y");
    EXPECT_FALSE(settings_->GetEntry(QStringLiteral("Bookmarks"), Core::ScopeCity)->Contains(QStringLiteral("n")));
}

TEST_F(SettingsComponentTest, CityDataScopeFollowsTheOpenCity)
{
    FakeDataFile* dataFile = Add(new FakeDataFile);
    FakeCartoData* carto = Add(new FakeCartoData(*dataFile));
    carto->files[QStringLiteral("A/settings.ini")] = "[Map]\nstyle=alpha\n";
    carto->files[QStringLiteral("B/settings.ini")] = "[Map]\nstyle=beta\n";

    EXPECT_FALSE(settings_->GetEntry(QStringLiteral("Map"), Core::ScopeCityData)) << "no city open yet";

    dataFile->city = QStringLiteral("A");
    auto entry = settings_->GetEntry(QStringLiteral("Map"), Core::ScopeCityData);
    ASSERT_TRUE(entry) << "asked again once a city is open";
    EXPECT_EQ(entry->GetString(QStringLiteral("style")), QStringLiteral("alpha"));
    EXPECT_FALSE(entry->SetString(QStringLiteral("style"), QStringLiteral("x"))) << "read-only";
    const int reads = carto->reads;
    settings_->GetEntry(QStringLiteral("Map"), Core::ScopeCityData);
    EXPECT_EQ(carto->reads, reads) << "one city's tree is read once";

    dataFile->city = QStringLiteral("B");
    entry = settings_->GetEntry(QStringLiteral("Map"), Core::ScopeCityData);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetString(QStringLiteral("style")), QStringLiteral("beta"));

    dataFile->city = QStringLiteral("C");
    EXPECT_FALSE(settings_->GetEntry(QStringLiteral("Map"), Core::ScopeCityData)) << "C has no settings.ini";
}

TEST_F(SettingsComponentTest, ThemeAndKeyboardScopesAreReadOnlyTrees)
{
    for (int scope : {Core::ScopeTheme, Core::ScopeKeyboard}) {
        auto entry = settings_->GetEntry(QStringLiteral("VortMobile"), scope);
        ASSERT_TRUE(entry) << scope;
        EXPECT_FALSE(entry->SetInt(QStringLiteral("x"), 1)) << scope;
        EXPECT_FALSE(entry->Contains(QStringLiteral("x"))) << scope;
    }
    EXPECT_FALSE(Raw(QStringLiteral("VortMobile/x")).isValid());
}

} // namespace
