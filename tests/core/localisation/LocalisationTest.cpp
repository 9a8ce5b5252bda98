#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/localisation/Localisation.h"
#include "core/settings/StaticEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "system/strings/UIString.h"
#include "tests/core/settings/SettingsFakes.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The unpacked resource tree's translation folder (under the current directory).
QString TranslationFolder()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("qzres/VortMobile/Localization"));
}

// The compiled translations, served from an unpacked resource tree under the current directory.
void ProvideTranslations()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString target = TranslationFolder();
        QDir().mkpath(target);
        const QDir compiled(QStringLiteral(QZ_TEST_TRANSLATION_DIR));
        for (const QString& name : compiled.entryList({QStringLiteral("*.qm")}, QDir::Files))
            QFile::copy(compiled.filePath(name), target + QLatin1Char('/') + name);
        QDir::setCurrent(QFileInfo(target).dir().path() + QStringLiteral("/../.."));
    });
}

class LocalisationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProvideTranslations();
        Core::ResetSharedQSettings();
        Core::ResetLanguageCaches();
        // Qt keeps the first user settings path of the process, so earlier tests' values can remain.
        const Core::ISettingEntryPtr entry = Core::StaticEntry(QString(), 1);
        entry->Remove(QStringLiteral("USER_LANGUAGE"));
        entry->Remove(QStringLiteral("APPLICATION_LANGUAGE"));
    }
    void TearDown() override
    {
        Core::UnloadTranslation();
        Core::ResetSharedQSettings();
        Core::ResetLanguageCaches();
    }

    QString Stored(const char* key)
    {
        return Core::StaticEntry(QString(), 1)->GetString(QLatin1String(key));
    }

    TestSupport::TempHome home_;
};

TEST_F(LocalisationTest, LoadsTheUserLanguageAndRetranslatesStrings)
{
    Core::SetUserLanguage(QStringLiteral("ru"));
    EXPECT_EQ(Stored("USER_LANGUAGE"), QStringLiteral("ru"));

    const System::UIString exitText("MainMenuFrame", "Exit");
    EXPECT_TRUE(Core::LoadTranslation());
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(exitText.toString(), QString::fromUtf8("\xd0\x92\xd1\x8b\xd1\x85\xd0\xbe\xd0\xb4"));
    EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(Stored("APPLICATION_LANGUAGE"), QStringLiteral("ru"));
    EXPECT_EQ(Core::GetLocale().name(), QStringLiteral("ru_RU"));
    System::UIString size("LocaleSize", "%1 Mb");
    size.localeArg(12.54, 'f', 1);
    EXPECT_EQ(size.toString(), QString::fromUtf8("12,5 \xd0\x9c\xd0\xb1"));

    Core::UnloadTranslation();
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(exitText.toString(), QStringLiteral("Exit"));

    Core::SetUserLanguage(QStringLiteral("it"));
    EXPECT_TRUE(Core::LoadTranslation());
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(exitText.toString(), QStringLiteral("Esci"));
    EXPECT_EQ(Core::GetLocale().name(), QStringLiteral("it_IT"));
}

TEST_F(LocalisationTest, ReloadAnnouncesTheNewLanguage)
{
    const auto emitter = System::MakeComponentHolder(new Core::LanguageChangeSignalEmitter);
    Core::SetUserLanguage(QStringLiteral("es"));
    Core::LoadTranslation();
    const System::UIString accept("MainWindow", "Accept");
    EXPECT_EQ(accept.toString(), QStringLiteral("Aceptar"));
    Core::SetUserLanguage(QStringLiteral("cs"));
    Core::ReloadTranslation();
    EXPECT_EQ(accept.toString(), QString::fromUtf8("P\xc5\x99ijmout"));
    EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("cs"));
}

TEST_F(LocalisationTest, FallbackChain)
{
    const struct { const char* chosen; const char* system; const char* fallback; bool loaded; bool direct;
                   const char* language; const char* exit; } cases[] = {
        {"cs", "es", "en", true, true, "cs", "Konec"},
        {"", "es", "en", true, true, "es", "Salir"},
        {"zz", "es", "en", true, true, "es", "Salir"},
        {"zz", "uk", "en", true, false, "ru", "\xd0\x92\xd1\x8b\xd1\x85\xd0\xbe\xd0\xb4"},
        {"zz", "de", "hy", true, false, "hy", "\xd4\xb5\xd5\xac\xd6\x84"},
        {"zz", "de", "qq", false, false, "en", "Exit"},
    };
    for (const auto& c : cases) {
        Core::ResetLanguageCaches();
        Core::StaticEntry(QString(), 1)->Remove(QStringLiteral("APPLICATION_LANGUAGE"));
        QTranslator translator;
        bool direct = !c.direct;
        const bool loaded = Core::LoadTranslationWithFallback(QLatin1String(c.chosen), QLatin1String(c.system),
                                                              QLatin1String(c.fallback), &translator, true, &direct);
        EXPECT_EQ(loaded, c.loaded) << c.chosen << "/" << c.system;
        EXPECT_EQ(direct, c.direct) << c.chosen << "/" << c.system;
        EXPECT_EQ(Core::GetApplicationLanguage(), QLatin1String(c.language)) << c.chosen << "/" << c.system;
        EXPECT_EQ(QCoreApplication::translate("MainWindow", "Exit"), QString::fromUtf8(c.exit));
        if (!loaded)   // no translation names a locale
            EXPECT_EQ(Core::GetLocale().name(), QStringLiteral("ru_RU"));
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(LocalisationTest, LanguagesAreReadOnceAndCached)
{
    EXPECT_EQ(Core::GetUserLanguage(), QString());
    EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("en"));
    Core::StaticEntry(QString(), 1)->SetString(QStringLiteral("APPLICATION_LANGUAGE"), QStringLiteral("cs"));
    EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("en"));
    Core::SetApplicationLanguage(QString());   // ignored
    EXPECT_EQ(Stored("APPLICATION_LANGUAGE"), QStringLiteral("cs"));
    Core::SetApplicationLanguage(QStringLiteral("ru"));
    EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(Core::AvailableLanguages(), QStringList({"ru", "en", "numbers"}));
    Core::SetApplicationLanguage(QStringLiteral("en"));
    EXPECT_EQ(Core::AvailableLanguages(), QStringList({"en", "numbers"}));
}

TEST_F(LocalisationTest, DamagedTranslationIsNotInstalledAndTheChainGoesOn)
{
    const struct { const char* code; QByteArray content; } damaged[] = {
        {"xg", QByteArray("not a translation at all, just text of some length")},
        {"xe", QByteArray()},
    };
    for (const auto& d : damaged) {
        QFile file(TranslationFolder() + QLatin1Char('/') + QLatin1String(d.code) + QStringLiteral(".qm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(d.content);
        file.close();

        Core::ResetLanguageCaches();
        Core::StaticEntry(QString(), 1)->Remove(QStringLiteral("APPLICATION_LANGUAGE"));
        QTranslator translator;
        EXPECT_FALSE(Core::TryLoadTranslation(QLatin1String(d.code), &translator, true)) << d.code;
        EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("en")) << "a damaged file is not the application language";

        bool direct = false;
        EXPECT_TRUE(Core::LoadTranslationWithFallback(QLatin1String(d.code), QStringLiteral("it"), QStringLiteral("en"),
                                                      &translator, true, &direct));
        EXPECT_TRUE(direct);
        EXPECT_EQ(Core::GetApplicationLanguage(), QStringLiteral("it")) << d.code;
        EXPECT_EQ(QCoreApplication::translate("MainWindow", "Exit"), QStringLiteral("Esci"));
        EXPECT_EQ(Core::GetLocale().name(), QStringLiteral("it_IT"));
        QCoreApplication::removeTranslator(&translator);
    }
}

// Every shipped translation names its own locale, or the application locale would stay "ru_RU",
// and gives the plural forms of its language.
TEST_F(LocalisationTest, EveryTranslationNamesItsLocaleAndItsPluralForms)
{
    const struct { const char* code; const char* locale; const char* towns[4]; } cases[] = {
        {"cs", "cs_CZ", {"1 m\xc4\x9bsto", "2 m\xc4\x9bsta", "5 m\xc4\x9bst", "21 m\xc4\x9bst"}},
        {"en", "en_US", {"1 town", "2 towns", "5 towns", "21 towns"}},
        {"es", "es_ES", {"1 ciudad", "2 ciudades", "5 ciudades", "21 ciudades"}},
        {"hy", "hy_AM", {"1 \xd6\x84\xd5\xa1\xd5\xb2\xd5\xa1\xd6\x84", "2 \xd6\x84\xd5\xa1\xd5\xb2\xd5\xa1\xd6\x84",
                         "5 \xd6\x84\xd5\xa1\xd5\xb2\xd5\xa1\xd6\x84", "21 \xd6\x84\xd5\xa1\xd5\xb2\xd5\xa1\xd6\x84"}},
        {"it", "it_IT", {"1 citt\xc3\xa0", "2 citt\xc3\xa0", "5 citt\xc3\xa0", "21 citt\xc3\xa0"}},
        {"ru", "ru_RU", {"1 \xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4", "2 \xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4\xd0\xb0",
                         "5 \xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4\xd0\xbe\xd0\xb2",
                         "21 \xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4"}},
    };
    const int counts[] = {1, 2, 5, 21};
    const QDir compiled(QStringLiteral(QZ_TEST_TRANSLATION_DIR));
    EXPECT_EQ(compiled.entryList({QStringLiteral("*.qm")}, QDir::Files).size(), int(sizeof(cases) / sizeof(cases[0])));
    for (const auto& c : cases) {
        QTranslator translator;
        ASSERT_TRUE(Core::TryLoadTranslation(QLatin1String(c.code), &translator, false)) << c.code;
        EXPECT_EQ(QCoreApplication::translate("Locale", "ru_RU", "Default locale codename for this language."),
                  QLatin1String(c.locale));
        EXPECT_EQ(Core::GetLocale().name(), QLatin1String(c.locale));
        EXPECT_EQ(Core::GetLocale().name().left(2), QLatin1String(c.code));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(QCoreApplication::translate("CountryButton", "%n town(s)", nullptr, counts[i]),
                      QString::fromUtf8(c.towns[i])) << c.code << " " << counts[i];
        EXPECT_NE(QCoreApplication::translate("EasterEggsNewYear", "Happy new year! We love you!"), QString());
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST(Localisation, CLocaleGivesTheDefaultLanguageAndNoCountry)
{
    if (QLocale::system().name() != QLatin1String("C"))
        GTEST_SKIP() << "the system locale is " << QLocale::system().name().toStdString();
    EXPECT_EQ(Core::GetSystemLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(Core::GetSystemCountry().isNull());
}

TEST_F(LocalisationTest, KeyboardLanguagesFollowTheOpenCity)
{
    struct City : TestSupport::FakeComponent<TestSupport::NullDataFile>
    {
        City() : FakeComponent("datafile") {}
        void Register() override
        {
            RegisterComponent();
            System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
        }
        QString GetAreaLanguages() override { return area; }
        QString GetLocalLanguage() override { return country; }
        QString GetDataLanguage() override { return data; }
        QString area, country, data;
    };
    const struct { const char* area; const char* country; const char* data; const char* app; QStringList expected; } cases[] = {
        {"", "en", "en", "ru", {"en", "ru", "numbers"}},           // no city open
        {"", "el", "ru", "ru", {"el", "ru", "en", "numbers"}},     // no area languages: the country's
        {"HY,,RU", "el", "ru", "en", {"hy", "ru", "en", "numbers"}},
        {"uk,be", "el", "uk", "cs", {"uk", "be", "cs", "en", "numbers"}},
    };
    for (const auto& c : cases) {
        auto* city = new City;
        city->area = QLatin1String(c.area);
        city->country = QLatin1String(c.country);
        city->data = QLatin1String(c.data);
        const auto holder = System::MakeComponentHolder(city);
        Core::SetApplicationLanguage(QLatin1String(c.app));
        EXPECT_EQ(Core::AvailableLanguages(), c.expected) << c.area;
    }
}

TEST(Localisation, CapitalizeFirst)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""}, {"distance", "Distance"}, {"Km", "Km"}, {"\xd0\xb4\xd0\xbe", "\xd0\x94\xd0\xbe"}, {"1st", "1st"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::CapitalizeFirst(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
