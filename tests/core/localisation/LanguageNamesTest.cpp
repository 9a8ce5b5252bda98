#include "core/localisation/LanguageNames.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(LanguageNames, FirstCallsFromSeveralThreadsSeeFullTables)
{
    // The first calls of the process (this test runs first): the tables are built exactly once,
    // and no caller sees one half built.
    std::vector<std::thread> threads;
    std::vector<int> sizes(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&sizes, i] { sizes[i] = Core::CountryNames()->size() + Core::LanguageNames()->size(); });
    for (std::thread& thread : threads)
        thread.join();
    for (int size : sizes)
        EXPECT_EQ(size, 248 + 47);
}

TEST(LanguageNames, TablesHoldEveryCodeOnceWhateverTheCalls)
{
    const Core::NameTable* const languages = Core::LanguageNames();
    const Core::NameTable* const countries = Core::CountryNames();
    EXPECT_EQ(languages->size(), 47);
    EXPECT_EQ(countries->size(), 248);
    EXPECT_EQ(Core::LanguageNames(), languages);
    EXPECT_EQ(Core::CountryNames()->size(), 248);
    EXPECT_EQ(countries->firstKey(), QStringLiteral("AD"));
    EXPECT_EQ(countries->lastKey(), QStringLiteral("ZW"));
    EXPECT_EQ(languages->value(QStringLiteral("za")).toString(), QStringLiteral("Zhuang"));
    EXPECT_EQ(countries->value(QStringLiteral("CI")).toString(), QStringLiteral("Cote d'Ivoire"));
    for (auto it = languages->cbegin(); it != languages->cend(); ++it)
        EXPECT_TRUE(it.key().size() == 2 && it.key() == it.key().toLower()) << it.key().toStdString();
    for (auto it = countries->cbegin(); it != countries->cend(); ++it)
        EXPECT_TRUE(it.key().size() == 2 && it.key() == it.key().toUpper()) << it.key().toStdString();
}

TEST(LanguageNames, CountryNameLooksUpTheUpperCaseCode)
{
    const struct { const char* code; const char* name; } cases[] = {
        {"ru", "Russian Federation"}, {"RU", "Russian Federation"}, {"gB", "United Kingdom"},
        {"xx", "xx"}, {"", ""}, {"rus", "rus"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::CountryName(QLatin1String(c.code)).toString(), QLatin1String(c.name)) << c.code;
    EXPECT_EQ(Core::CountryName(QStringLiteral("ru")).SourceText(), QStringLiteral("Russian Federation"));
}

TEST(LanguageNames, NamesTranslateWhenShown)
{
    const System::UIString russian = Core::LanguageNames()->value(QStringLiteral("ru"));
    const System::UIString unknown = Core::CountryName(QStringLiteral("zz"));
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("cs"), QStringLiteral(QZ_TEST_TRANSLATION_DIR)));
    QCoreApplication::installTranslator(&translator);
    g_translation_session.fetchAndAddOrdered(1);
    EXPECT_EQ(russian.toString(), QString::fromUtf8("Ru\xc5\xa1tina"));
    EXPECT_EQ(unknown.toString(), QStringLiteral("zz"));
    QCoreApplication::removeTranslator(&translator);
    g_translation_session.fetchAndAddOrdered(1);
}

} // namespace
