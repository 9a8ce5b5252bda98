#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/localisation/Localisation.h"
#include "core/settings/StaticEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "system/strings/UIString.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The compiled translations, served from an unpacked resource tree under the current directory.
void ProvideTranslations()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("qzres/VortMobile/Localization"));
        QDir().mkpath(target);
        const QDir compiled(QStringLiteral(QZ_TEST_TRANSLATION_DIR));
        for (const QString& name : compiled.entryList({QStringLiteral("*.qm")}, QDir::Files))
            QFile::copy(compiled.filePath(name), target + QLatin1Char('/') + name);
        QDir::setCurrent(dir.path());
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

TEST(Localisation, CapitalizeFirst)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""}, {"distance", "Distance"}, {"Km", "Km"}, {"\xd0\xb4\xd0\xbe", "\xd0\x94\xd0\xbe"}, {"1st", "1st"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::CapitalizeFirst(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
