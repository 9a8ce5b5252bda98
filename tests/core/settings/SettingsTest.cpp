#include "core/settings/ISettings.h"
#include "core/settings/SettingEntry.h"
#include "core/settings/SettingString.h"
#include "core/settings/StaticEntry.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

#include <thread>

namespace {

using Core::ISettingEntryPtr;
using Core::StaticEntry;

class SettingsStoreTest : public TestSupport::SettingsHome
{
protected:
    static ISettingEntryPtr Entry(const QString& group) { return StaticEntry(group, Core::ScopeUser); }

    // What a later start of the program would read: the settings file through a fresh QSettings.
    QVariant Stored(const QString& key)
    {
        Core::SyncSettings();
        QSettings file(Core::SharedQSettings()->fileName(), QSettings::IniFormat);
        return file.value(key);
    }
};

TEST_F(SettingsStoreTest, WithoutSettingsIniTheValuesGoToThePlatformUserFile)
{
    ASSERT_TRUE(Entry(QStringLiteral("Core"))->SetInt(QStringLiteral("x"), 5));
    EXPECT_EQ(QDir::cleanPath(Core::SharedQSettings()->fileName()),
              QDir::cleanPath(home_->File(QStringLiteral(".config/Vellumark/tuvoMobile.ini"))));
    EXPECT_EQ(Stored(QStringLiteral("Core/x")).toInt(), 5);
    EXPECT_TRUE(QDir(DefaultHome()).exists()) << "first use creates the default home";
}

TEST_F(SettingsStoreTest, SettingsIniInTheDefaultHomeIsUsedWhenPresentAtFirstUse)
{
    const QString ini = home_->Write(QStringLiteral("MyDocs/tuvoMobile/settings.ini"), "[Core]\nx=7\n");
    EXPECT_EQ(Entry(QStringLiteral("Core"))->GetInt(QStringLiteral("x"), 0), 7);
    EXPECT_EQ(QDir::cleanPath(Core::SharedQSettings()->fileName()), QDir::cleanPath(ini));
}

TEST_F(SettingsStoreTest, GlobalAndUserScopesShareTheirKeys)
{
    StaticEntry(QStringLiteral("G"), Core::ScopeGlobal)->SetString(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(StaticEntry(QStringLiteral("G"), Core::ScopeUser)->GetString(QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(SettingsStoreTest, StaticEntryRefusesOtherScopes)
{
    for (int scope : {2, 3, 5, 7, -1})
        EXPECT_FALSE(StaticEntry(QStringLiteral("G"), scope)) << scope;
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndReportWhetherTheyExist)
{
    auto entry = Entry(QStringLiteral("Typed"));
    ASSERT_TRUE(entry->SetBool(QStringLiteral("b"), true));
    ASSERT_TRUE(entry->SetDouble(QStringLiteral("d"), 2.5));
    ASSERT_TRUE(entry->SetInt(QStringLiteral("i"), -42));
    ASSERT_TRUE(entry->SetLongLong(QStringLiteral("l"), Q_INT64_C(0x1234567890)));
    ASSERT_TRUE(entry->SetString(QStringLiteral("s"), QStringLiteral("text")));
    ASSERT_TRUE(entry->SetString(QStringLiteral("empty"), QString()));

    bool found = false;
    EXPECT_TRUE(entry->GetBool(QStringLiteral("b"), false, &found));
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(entry->GetDouble(QStringLiteral("d"), 0, &found), 2.5);
    EXPECT_EQ(entry->GetInt(QStringLiteral("i"), 0, &found), -42);
    EXPECT_EQ(entry->GetLongLong(QStringLiteral("l"), 0, &found), Q_INT64_C(0x1234567890));
    EXPECT_EQ(entry->GetString(QStringLiteral("s"), QString(), &found), QStringLiteral("text"));

    EXPECT_EQ(entry->GetString(QStringLiteral("empty"), QStringLiteral("dflt"), &found), QString());
    EXPECT_TRUE(found) << "a key holding an empty string exists";
    EXPECT_EQ(entry->Value(QStringLiteral("missing"), QStringLiteral("dflt"), &found).toString(), QStringLiteral("dflt"));
    EXPECT_FALSE(found);
    EXPECT_EQ(entry->GetInt(QStringLiteral("missing"), 9), 9);

    // The values survive a new start.
    EXPECT_EQ(Stored(QStringLiteral("Typed/l")).toLongLong(), Q_INT64_C(0x1234567890));
    EXPECT_EQ(Stored(QStringLiteral("Typed/i")).toInt(), -42);
}

TEST_F(SettingsStoreTest, GroupsNestBelowTheEntryGroup)
{
    auto entry = Entry(QStringLiteral("G"));
    entry->BeginGroup(QStringLiteral("A"));
    entry->SetInt(QStringLiteral("b"), 3);
    entry->SetInt(QStringLiteral("Deep/c"), 4);
    EXPECT_EQ(entry->ChildKeys(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(entry->ChildGroups(), QStringList{QStringLiteral("Deep")});
    entry->EndGroup();
    entry->SetInt(QStringLiteral("top"), 1);

    auto other = Entry(QStringLiteral("G"));
    EXPECT_EQ(other->AllKeys(), (QStringList{QStringLiteral("A/Deep/c"), QStringLiteral("A/b"), QStringLiteral("top")}));
    EXPECT_EQ(other->ChildGroups(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(other->ChildKeys(), QStringList{QStringLiteral("top")});
    EXPECT_EQ(Entry(QString())->GetInt(QStringLiteral("G/A/b"), 0), 3);
}

TEST_F(SettingsStoreTest, EndGroupNeverPopsTheEntrysOwnGroup)
{
    auto fresh = Entry(QString());
    fresh->EndGroup();   // warns, changes nothing
    fresh->SetInt(QStringLiteral("root"), 1);
    EXPECT_EQ(Stored(QStringLiteral("root")).toInt(), 1);

    auto entry = Entry(QStringLiteral("G"));
    entry->BeginGroup(QStringLiteral("A"));
    entry->EndGroup();
    entry->EndGroup();   // would pop "G": warns instead
    entry->SetInt(QStringLiteral("x"), 2);
    EXPECT_EQ(Stored(QStringLiteral("G/x")).toInt(), 2);
    EXPECT_FALSE(Stored(QStringLiteral("x")).isValid());
}

TEST_F(SettingsStoreTest, RemoveGroupRemovesOnlyTheEntrysGroup)
{
    Entry(QStringLiteral("Keep"))->SetInt(QStringLiteral("k"), 1);
    auto entry = Entry(QStringLiteral("Drop"));
    entry->SetInt(QStringLiteral("a"), 1);
    entry->SetInt(QStringLiteral("Sub/b"), 2);

    Entry(QString())->RemoveGroup();   // top level: warns, removes nothing
    auto blank = Entry(QString());
    blank->BeginGroup(QString());
    blank->RemoveGroup();              // an empty group is still the top level
    EXPECT_TRUE(Entry(QStringLiteral("Drop"))->Contains(QStringLiteral("a")));

    entry->RemoveGroup();
    EXPECT_TRUE(Entry(QString())->Contains(QStringLiteral("Keep/k")));
    EXPECT_TRUE(Entry(QStringLiteral("Drop"))->AllKeys().isEmpty());
}

TEST_F(SettingsStoreTest, RemoveTakesTheKeyAndEverythingBelowIt)
{
    auto entry = Entry(QStringLiteral("G"));
    entry->SetInt(QStringLiteral("a"), 1);
    entry->SetInt(QStringLiteral("a/b"), 2);
    entry->SetInt(QStringLiteral("c"), 3);
    entry->Remove(QStringLiteral("a"));
    EXPECT_FALSE(entry->Contains(QStringLiteral("a")));
    EXPECT_FALSE(entry->Contains(QStringLiteral("a/b")));
    EXPECT_TRUE(entry->Contains(QStringLiteral("c")));
}

TEST_F(SettingsStoreTest, EncodedStringsComeBackExactlyAfterANewStart)
{
    const QStringList texts = {QStringLiteral("password"), QString::fromUtf8("Привет, мир"),
                               QString::fromUtf8("日本語のテキスト"), QString::fromUtf8("emoji 😀 ünïcødé"),
                               QStringLiteral("@Variant(not a variant)"), QStringLiteral("a=b;c\\d\n\"q\"")};
    auto entry = Entry(QStringLiteral("Secret"));
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(entry->SetEncodedString(QString::number(i), texts[i]));

    Core::ResetSharedQSettings();   // syncs; the next use reads the file again
    Core::SharedQSettings();
    auto reread = Entry(QStringLiteral("Secret"));
    for (int i = 0; i < texts.size(); ++i) {
        bool found = false;
        EXPECT_EQ(reread->GetEncodedString(QString::number(i), QString(), &found), texts[i]) << i;
        EXPECT_TRUE(found);
        EXPECT_NE(reread->GetString(QString::number(i)), texts[i]) << "stored in the clear: " << i;
    }
    QFile file(Core::SharedQSettings()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("password"));
}

TEST_F(SettingsStoreTest, EncodedStringOfAMissingKeyIsTheDefaultUnchanged)
{
    bool found = true;
    EXPECT_EQ(Entry(QStringLiteral("Secret"))->GetEncodedString(QStringLiteral("none"), QStringLiteral("plain"), &found),
              QStringLiteral("plain"));
    EXPECT_FALSE(found);
}

TEST(SettingString, DecodingAnEncodedTextGivesItBack)
{
    for (const QString& text : {QString(), QStringLiteral("abc"), QString::fromUtf8("Ωmega ß 漢字 😀")}) {
        EXPECT_EQ(Core::DecodeSettingString(Core::EncodeSettingString(text)), text);
        if (!text.isEmpty())
            EXPECT_NE(Core::EncodeSettingString(text), text);
    }
}

TEST_F(SettingsStoreTest, GarbageSettingsFileReadsAsDefaultsAndCanBeWritten)
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919) % 256));
    garbage += "\n[Core\nx=\xff\xfe\n=\n[]\n@@@";
    home_->Write(QStringLiteral("MyDocs/tuvoMobile/settings.ini"), garbage);

    auto entry = Entry(QStringLiteral("Core"));
    EXPECT_EQ(entry->GetInt(QStringLiteral("y"), 11), 11);
    entry->AllKeys();
    entry->SetInt(QStringLiteral("y"), 12);
    EXPECT_EQ(entry->GetInt(QStringLiteral("y"), 0), 12);
}

TEST_F(SettingsStoreTest, UnwritableSettingsFileMakesSettersAnswerFalse)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    const QString ini = home_->Write(QStringLiteral("MyDocs/tuvoMobile/settings.ini"), "[Core]\nx=1\n");
    QFile::setPermissions(ini, QFileDevice::Permissions());
    auto entry = Entry(QStringLiteral("Core"));
    EXPECT_EQ(entry->GetInt(QStringLiteral("x"), 3), 3) << "an unreadable file reads as empty";
    EXPECT_FALSE(entry->SetInt(QStringLiteral("x"), 2));
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsStoreTest, SettingsIniThatIsNoFileIsNeitherReadNorWritten)
{
    ASSERT_TRUE(QDir().mkpath(home_->File(QStringLiteral("MyDocs/tuvoMobile/settings.ini"))));
    auto entry = Entry(QStringLiteral("Core"));
    EXPECT_EQ(entry->GetInt(QStringLiteral("x"), 3), 3);
    EXPECT_FALSE(entry->SetInt(QStringLiteral("x"), 2));
    Core::SyncSettings();
}

TEST_F(SettingsStoreTest, EntriesOnManyThreadsKeepTheirOwnGroups)
{
    const int threads = 4;
    const int keys = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            auto entry = StaticEntry(QStringLiteral("T%1").arg(t), Core::ScopeUser);
            entry->BeginGroup(QStringLiteral("Sub"));
            for (int k = 0; k < keys; ++k)
                entry->SetInt(QString::number(k), t * 1000 + k);
        });
    }
    for (auto& worker : workers)
        worker.join();
    auto root = Entry(QString());
    EXPECT_EQ(root->ChildGroups().size(), threads);
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < keys; k += 37)
            EXPECT_EQ(root->GetInt(QStringLiteral("T%1/Sub/%2").arg(t).arg(k), -1), t * 1000 + k);
}

} // namespace
