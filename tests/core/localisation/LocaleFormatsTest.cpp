#include "core/localisation/LocaleFormats.h"
#include "core/localisation/Localisation.h"
#include "system/strings/UIString.h"

#include <QCoreApplication>
#include <QDate>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each case starts without a translation and with the en_US number locale; Use() installs the
// compiled translation of a language together with the locale it names.
class LocaleFormatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = Core::GetLocale();
        Core::GetLocale() = QLocale(QStringLiteral("en_US"));
        g_translation_session.fetchAndAddOrdered(1);
    }
    void TearDown() override
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        Core::GetLocale() = saved_;
        g_translation_session.fetchAndAddOrdered(1);
    }

    void Use(const char* language)
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        translator_ = std::make_unique<QTranslator>();
        ASSERT_TRUE(translator_->load(QLatin1String(language), QStringLiteral(QZ_TEST_TRANSLATION_DIR)));
        QCoreApplication::installTranslator(translator_.get());
        Core::UpdateApplicationLocale();
        g_translation_session.fetchAndAddOrdered(1);
    }

    static QString Utf8(const char* text) { return QString::fromUtf8(text); }

    QLocale saved_;
    std::unique_ptr<QTranslator> translator_;
};

TEST_F(LocaleFormatsTest, DistanceSwitchesUnitsAtTheRoundingThresholds)
{
    const struct { int metres; const char* text; } cases[] = {
        {-20, "-20 m"}, {0, "0 m"}, {999, "999 m"}, {1000, "1.0 km"}, {1049, "1.0 km"}, {1050, "1.1 km"},
        {9949, "9.9 km"}, {9950, "10 km"}, {10499, "10 km"}, {10500, "11 km"}, {2147483647, "2147484 km"},
    };
    const System::UIString format(QStringLiteral("%1 %2"));
    for (const auto& c : cases)
        EXPECT_EQ(Core::FormatDistance(c.metres, format).toString(), QLatin1String(c.text)) << c.metres;
    EXPECT_EQ(format.toString(), QStringLiteral("%1 %2"));
    EXPECT_EQ(Core::FormatDistance(1500, System::UIString(QStringLiteral("%1%2"))).toString(), QStringLiteral("1.5km"));
}

TEST_F(LocaleFormatsTest, DistanceFollowsTheLanguageShownIn)
{
    const System::UIString near = Core::FormatDistance(1000, System::UIString(QStringLiteral("%1 %2")));
    const System::UIString metres = Core::FormatDistance(999, System::UIString(QStringLiteral("%1 %2")));
    Use("ru");
    EXPECT_EQ(near.toString(), Utf8("1,0 \xd0\xba\xd0\xbc"));
    EXPECT_EQ(metres.toString(), Utf8("999 \xd0\xbc"));
}

TEST_F(LocaleFormatsTest, DataSizeUnitsAndTheirThresholds)
{
    const struct { qint64 bytes; const char* text; } cases[] = {
        {-5, "-5.0 b"}, {0, "0.0 b"}, {1024, "1,024.0 b"}, {1025, "1.0 Kb"},
        {838860, "819.2 Kb"}, {838861, "0.8 Mb"},
        {858993459, "819.2 Mb"}, {858993460, "0.8 Gb"},
        {qint64(5) << 40, "5,120.0 Gb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::FormatDataSize(c.bytes).toString(), QLatin1String(c.text)) << c.bytes;

    Use("ru");
    EXPECT_EQ(Core::FormatDataSize(838861).toString(), Utf8("0,8 \xd0\x9c\xd0\xb1"));
    EXPECT_EQ(Core::FormatDataSize(1025).toString(), Utf8("1,0 \xd0\x9a\xd0\xb1"));
}

TEST_F(LocaleFormatsTest, DurationShowsDaysOrHoursAndMinutes)
{
    const struct { int minutes; const char* source; const char* ru; } cases[] = {
        {-5, "less then a minute", "\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x8c\xd1\x88\xd0\xb5 \xd0\xbc\xd0\xb8\xd0\xbd\xd1\x83\xd1\x82\xd1\x8b"},
        {0, "less then a minute", "\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x8c\xd1\x88\xd0\xb5 \xd0\xbc\xd0\xb8\xd0\xbd\xd1\x83\xd1\x82\xd1\x8b"},
        {1, "1 minutes", "1 \xd0\xbc\xd0\xb8\xd0\xbd\xd1\x83\xd1\x82\xd0\xb0"},
        {60, "1 hours", "1 \xd1\x87\xd0\xb0\xd1\x81"},
        {61, "1 hours 1 minutes", "1 \xd1\x87\xd0\xb0\xd1\x81 1 \xd0\xbc\xd0\xb8\xd0\xbd\xd1\x83\xd1\x82\xd0\xb0"},
        {1439, "23 hours 59 minutes",
         "23 \xd1\x87\xd0\xb0\xd1\x81\xd0\xb0 59 \xd0\xbc\xd0\xb8\xd0\xbd\xd1\x83\xd1\x82"},
        {1440, "1 days", "1 \xd0\xb4\xd0\xb5\xd0\xbd\xd1\x8c"},
        {2879, "1 days", "1 \xd0\xb4\xd0\xb5\xd0\xbd\xd1\x8c"},
        {2880, "2 days", "2 \xd0\xb4\xd0\xbd\xd1\x8f"},
        {7200, "5 days", "5 \xd0\xb4\xd0\xbd\xd0\xb5\xd0\xb9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::FormatDuration(c.minutes).toString(), QLatin1String(c.source)) << c.minutes;
    Use("ru");
    for (const auto& c : cases)
        EXPECT_EQ(Core::FormatDuration(c.minutes).toString(), Utf8(c.ru)) << c.minutes;
    Use("en");
    EXPECT_EQ(Core::FormatDuration(61).toString(), QStringLiteral("1 hour 1 minute"));
    EXPECT_EQ(Core::FormatDuration(0).toString(), QStringLiteral("less than a minute"));
}

TEST_F(LocaleFormatsTest, OrganizationCountTakesThePluralFormOfTheCount)
{
    EXPECT_EQ(Core::FormatOrganizationCount(3), QStringLiteral("3 organization(s)"));
    Use("ru");
    const struct { int count; const char* text; } cases[] = {
        {1, "1 \xd0\xbe\xd1\x80\xd0\xb3\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb7\xd0\xb0\xd1\x86\xd0\xb8\xd1\x8f"},
        {3, "3 \xd0\xbe\xd1\x80\xd0\xb3\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb7\xd0\xb0\xd1\x86\xd0\xb8\xd0\xb8"},
        {11, "11 \xd0\xbe\xd1\x80\xd0\xb3\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb7\xd0\xb0\xd1\x86\xd0\xb8\xd0\xb9"},
        {21, "21 \xd0\xbe\xd1\x80\xd0\xb3\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb7\xd0\xb0\xd1\x86\xd0\xb8\xd1\x8f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::FormatOrganizationCount(c.count), Utf8(c.text)) << c.count;
    Use("en");
    EXPECT_EQ(Core::FormatOrganizationCount(1), QStringLiteral("1 organization"));
}

TEST_F(LocaleFormatsTest, DayAndMonthNamesAndTheirInvalidNumbers)
{
    const struct { int number; const char* shortDay; const char* narrowDay; const char* month; } cases[] = {
        {0, "???", "??", "INVALID MONTH"},  {1, "MON", "MO", "January"}, {7, "SUN", "SU", "July"},
        {8, "???", "??", "August"},         {12, "???", "??", "December"}, {13, "???", "??", "INVALID MONTH"},
        {-1, "???", "??", "INVALID MONTH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Core::ShortWeekdayName(c.number).toString(), QLatin1String(c.shortDay)) << c.number;
        EXPECT_EQ(Core::NarrowWeekdayName(c.number).toString(), QLatin1String(c.narrowDay)) << c.number;
        EXPECT_EQ(Core::MonthName(c.number).toString(), QLatin1String(c.month)) << c.number;
        EXPECT_EQ(Core::MonthNameGenitive(c.number).toString(), QLatin1String(c.month)) << c.number;
    }
    const QDate thursday(2026, 12, 17);
    EXPECT_EQ(Core::ShortWeekdayName(thursday).toString(), QStringLiteral("THU"));
    EXPECT_EQ(Core::NarrowWeekdayName(QDate()).toString(), QStringLiteral("??"));

    // Names made before a change of language show in the new one; invalid numbers never translate.
    const System::UIString may = Core::MonthName(5);
    const System::UIString mayGenitive = Core::MonthNameGenitive(5);
    const System::UIString invalid = Core::MonthName(13);
    Use("ru");
    EXPECT_EQ(may.toString(), Utf8("\xd0\x9c\xd0\xb0\xd0\xb9"));
    EXPECT_EQ(mayGenitive.toString(), Utf8("\xd0\xbc\xd0\xb0\xd1\x8f"));
    EXPECT_EQ(invalid.toString(), QStringLiteral("INVALID MONTH"));
    EXPECT_EQ(Core::NarrowWeekdayName(thursday).toString(), Utf8("\xd0\xa7\xd1\x82"));
}

TEST_F(LocaleFormatsTest, DatesPutDayMonthAndYearInTheLanguagesOrder)
{
    const QDate date(2026, 5, 17);
    const struct { const char* language; const char* monthAndYear; const char* full; } cases[] = {
        {nullptr, "May 2026", "May 17 2026"},
        {"en", "May 2026", "May 17, 2026"},
        {"ru", "\xd0\x9c\xd0\xb0\xd0\xb9 2026", "17 \xd0\xbc\xd0\xb0\xd1\x8f 2026"},
        {"cs", "Kv\xc4\x9b" "ten 2026", "17. kv\xc4\x9b" "tna 2026"},
        {"es", "Mayo de 2026", "17 de mayo de 2026"},
    };
    for (const auto& c : cases) {
        if (c.language)
            Use(c.language);
        EXPECT_EQ(Core::FormatMonthAndYear(date).toString(), Utf8(c.monthAndYear));
        EXPECT_EQ(Core::FormatFullDate(date).toString(), Utf8(c.full));
    }
    // Day and year are plain numbers: no padding, no digit grouping.
    EXPECT_EQ(Core::FormatFullDate(QDate(12026, 1, 2)).toString(), QStringLiteral("2 de enero de 12026"));
}

} // namespace
