#include "system/strings/UIString.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using System::UIString;

// Translates (context, source) by a table per language; switching the language and raising the
// translation counter is what a language change does.
class TableTranslator : public QTranslator
{
public:
    std::map<std::string, std::map<std::string, QString>> languages;
    std::string language;

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const auto table = languages.find(language);
        if (table == languages.end())
            return QString();
        const auto found = table->second.find(std::string(context) + "|" + source);
        return found == table->second.end() ? QString() : found->second;
    }
};

class UIStringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        translator_.languages["ru"] = {
            {"Units|km", QString::fromUtf8("\xd0\xba\xd0\xbc")},
            {"Units|distance", QStringLiteral("rasstoyanie")},
            {"List|%1 of %2", QStringLiteral("%2: %1")},
            {"List|items", QStringLiteral("predmety")},
        };
        translator_.languages["es"] = {
            {"Units|km", QStringLiteral("km-es")},
            {"List|%1 of %2", QStringLiteral("%1 de %2")},
            {"List|items", QStringLiteral("elementos")},
        };
        SwitchTo("ru");
        QCoreApplication::installTranslator(&translator_);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

    void SwitchTo(const std::string& language)
    {
        translator_.language = language;
        g_translation_session.fetchAndAddOrdered(1);
    }

    TableTranslator translator_;
};

TEST_F(UIStringTest, NullAndEmpty)
{
    const struct { const char* name; UIString value; bool null; bool empty; } cases[] = {
        {"default", UIString(), true, true},
        {"null QString", UIString(QString()), true, true},
        {"empty QString", UIString(QStringLiteral("")), false, true},
        {"context, empty source", UIString("Units", ""), false, true},
        {"only a transform", UIString().append("tail"), true, false},
        {"final text", UIString(QStringLiteral("x")), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.isNull(), c.null) << c.name;
        EXPECT_EQ(c.value.isEmpty(), c.empty) << c.name;
    }
    EXPECT_TRUE(UIString::null.isNull());
}

TEST_F(UIStringTest, TranslatesAgainOnlyAfterALanguageChange)
{
    const UIString km("Units", "km");
    const UIString final_text(QStringLiteral("km"));
    EXPECT_EQ(km.toString(), QString::fromUtf8("\xd0\xba\xd0\xbc"));
    translator_.language = "es";   // no counter change: the cached translation stays
    EXPECT_EQ(km.toString(), QString::fromUtf8("\xd0\xba\xd0\xbc"));
    SwitchTo("es");
    EXPECT_EQ(km.toString(), QStringLiteral("km-es"));
    EXPECT_EQ(final_text.toString(), QStringLiteral("km"));
    EXPECT_EQ(km.SourceText(), QStringLiteral("km"));
}

TEST_F(UIStringTest, TransformsApplyInOrderOnTheTranslatedText)
{
    UIString text("List", "%1 of %2");
    text.arg(3).arg(UIString("List", "items")).append(" !").AddTransform(UIString::Capitalizer::Instance());
    EXPECT_EQ(text.toString(), QStringLiteral("PREDMETY: 3 !"));
    SwitchTo("es");   // the argument that is a UI string follows the language too
    EXPECT_EQ(text.toString(), QStringLiteral("3 DE ELEMENTOS !"));

    UIString cased("Units", "distance");
    cased.AddTransform(UIString::SentenceCaser::Instance()).append(":");
    SwitchTo("none");
    EXPECT_EQ(cased.toString(), QStringLiteral("Distance:"));
}

TEST_F(UIStringTest, NumberArgumentsFollowQStringArg)
{
    const struct { const char* name; UIString value; const char* expected; } cases[] = {
        {"int", UIString("%1").arg(-42), "-42"},
        {"int width base fill", UIString("[%1]").arg(255, 6, 16, QLatin1Char('0')), "[0000ff]"},
        {"unsigned above int range", UIString("%1").arg(2147483648u), "2147483648"},
        {"unsigned max", UIString("%1").arg(4294967295u), "4294967295"},
        {"double", UIString("%1").arg(2.5, 0, 'f', 2), "2.50"},
        {"no marker", UIString("plain").arg(1), "plain"},
        {"markers in order", UIString("%2-%1").arg(1).arg(2), "2-1"},
        {"QByteArray and C string", UIString("%1%2").arg(QByteArray("ab")).arg("cd"), "abcd"},
        {"from int", UIString(17), "17"},
        {"from double", UIString(1.26, 'f', 1), "1.3"},
        {"sum", UIString("a") + UIString("b"), "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromLatin1(c.expected)) << c.name;
}

QLocale& GermanLocale()
{
    static QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

TEST_F(UIStringTest, LocaleArgumentsUseTheInstalledLocale)
{
    UIString::SetLocaleSource(&GermanLocale);
    UIString size("%1 Mb");
    size.localeArg(1234.56, 'f', 1);
    EXPECT_EQ(size.toString(), QStringLiteral("1.234,6 Mb"));
    UIString ints("%1 %2");
    ints.AddTransform(boost::make_shared<UIString::LocaleArg>(12345))
        .AddTransform(boost::make_shared<UIString::LocaleArg>(3000000000u));
    EXPECT_EQ(ints.toString(), QStringLiteral("12.345 3.000.000.000"));
    UIString::SetLocaleSource(nullptr);
}

TEST_F(UIStringTest, AbsentArgumentAndAppendLeaveTheTextAlone)
{
    UIString text("%1 x");
    text.AddTransform(boost::make_shared<UIString::Arg>()).AddTransform(boost::make_shared<UIString::Append>());
    EXPECT_EQ(text.toString(), QStringLiteral("%1 x"));
    const UIString copy(text);
    EXPECT_EQ(copy.toString(), QStringLiteral("%1 x"));
}

TEST_F(UIStringTest, CopiesAreIndependent)
{
    UIString first("%1 %2");
    first.arg(1);
    UIString second(first);
    second.arg(2);
    EXPECT_EQ(first.toString(), QStringLiteral("1 %2"));
    EXPECT_EQ(second.toString(), QStringLiteral("1 2"));
    first = second;
    second.append("!");
    EXPECT_EQ(first.toString(), QStringLiteral("1 2"));
    first = first;
    EXPECT_EQ(first.toString(), QStringLiteral("1 2"));
    first.clear();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(first.isEmpty());
}

TEST_F(UIStringTest, ChainStopsAtTheFirstEmptyTransformAfterTheFirst)
{
    const UIString::TransformPtr upper = UIString::Capitalizer::Instance();
    const UIString::TransformPtr tail = boost::make_shared<UIString::Append>(UIString("-t"));
    const UIString::Chain chain{upper, tail, UIString::TransformPtr(), tail};
    EXPECT_EQ(chain.Apply(QStringLiteral("a")), QStringLiteral("A-t"));
    const UIString::Chain leading_empty{UIString::TransformPtr(), tail, tail};
    EXPECT_EQ(leading_empty.Apply(QStringLiteral("a")), QStringLiteral("a-t-t"));
}

TEST_F(UIStringTest, ComparesFinalTexts)
{
    const UIString a("%1");
    UIString b = a;
    b.arg("b");
    EXPECT_TRUE(UIString("b") == b);
    EXPECT_TRUE(UIString("a") < b);
    EXPECT_TRUE(b >= UIString("b"));
    EXPECT_TRUE(b != UIString("%1"));
    EXPECT_EQ(UIString("b").compare(b), 0);
}

TEST_F(UIStringTest, SentenceCaserKeepsEmptyTexts)
{
    UIString::SentenceCaser caser;
    EXPECT_EQ(caser.Apply(QStringLiteral("distance")), QStringLiteral("Distance"));
    EXPECT_EQ(caser.Apply(QString()), QString());
    EXPECT_EQ(caser.Apply(QString::fromUtf8("\xd0\xb4\xd0\xbe")), QString::fromUtf8("\xd0\x94\xd0\xbe"));
}

TEST_F(UIStringTest, TravelsInQVariant)
{
    qRegisterMetaType<UIString>("System::UIString");
    UIString text("Units", "km");
    text.append("!");
    const QVariant variant = QVariant::fromValue(text);
    EXPECT_EQ(variant.value<UIString>().toString(), QString::fromUtf8("\xd0\xba\xd0\xbc!"));
}

} // namespace
