#include "core/settings/ConfFormat.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <gtest/gtest.h>

namespace {

QMap<QString, QVariant> Read(const QByteArray& text, bool* ok = nullptr)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QMap<QString, QVariant> map;
    const bool result = Core::readConfFile(buffer, map);
    if (ok)
        *ok = result;
    return map;
}

// Sets the theme factor for one test and puts the default back.
class FactorScope
{
public:
    explicit FactorScope(float factor) { Core::Theme::theme_factor = factor; }
    ~FactorScope() { Core::Theme::theme_factor = Core::Theme::theme_factor_default; }
};

struct ValueCase
{
    const char* line;       // value text as written after "k="
    QVariant expected;
    const char* what;
};

class ConfValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfValueTest, DecodesValue)
{
    const ValueCase& c = GetParam();
    FactorScope factor(1.5f);
    const QMap<QString, QVariant> map = Read(QByteArray("k=") + c.line + "\n");
    ASSERT_TRUE(map.contains("k")) << c.what;
    const QVariant actual = map.value("k");
    EXPECT_EQ(actual.userType(), c.expected.userType()) << c.what << ": " << actual.typeName();
    EXPECT_EQ(actual, c.expected) << c.what << ": " << actual.toString().toStdString();
}

const QString kShared = QStringLiteral(":/shared/size300/");

INSTANTIATE_TEST_SUITE_P(
    Table, ConfValueTest,
    ::testing::Values(
        ValueCase{"plain text   ; comment", QString("plain text"), "comment and spaces dropped"},
        ValueCase{"\"  quoted  \"", QString("  quoted  "), "quotes keep inner spaces"},
        ValueCase{"1 , 2 ,3", QStringList{"1", "2", "3"}, "list trimmed"},
        ValueCase{"a, @mult(10)", QVariantList{QString("a"), 15.0f}, "list with form"},
        ValueCase{"@@text", QString("@text"), "double at"},
        ValueCase{"@@a, b", QStringList{"@a", "b"}, "list double at"},
        ValueCase{"@Size(@mult(10) 4)", QSize(15, 4), "size with mult"},
        ValueCase{"@Rect(1 2 3 4)", QRect(1, 2, 3, 4), "rect"},
        ValueCase{"@Rect(1 2 3)", QString("@Rect(1 2 3)"), "rect missing argument"},
        ValueCase{"@Rect(1 2 3 4", QString("@Rect(1 2 3 4"), "no closing parenthesis"},
        ValueCase{"@Point(-3 7)", QPoint(-3, 7), "point"},
        ValueCase{"@PointF(0.5 1.25)", QPointF(0.5, 1.25), "pointf"},
        ValueCase{"@RectF(0.1 0.2 0.3 0.4)", QRectF(0.1f, 0.2f, 0.3f, 0.4f), "rectf"},
        ValueCase{"@Margins(1 2 3 4)", QVariant::fromValue(QMargins(1, 2, 3, 4)), "margins"},
        ValueCase{"@Color(red)", QColor(Qt::red), "named colour"},
        ValueCase{"@Color(255 0 0)", QColor(255, 0, 0), "rgb colour"},
        ValueCase{"@Color(255 0 0 255)", QColor(255, 0, 0), "rgba colour"},
        ValueCase{"@Color(10 20 30 40)", QColor(10, 20, 30, 40), "alpha"},
        ValueCase{"@Color(255 0)", QString("@Color(255 0)"), "two colour args"},
        ValueCase{"@Color(nosuchcolour)", QColor(), "unknown colour is invalid"},
        ValueCase{"@Alignment(AlignLeft|AlignVCenter TextWordWrap)",
                  int(Qt::AlignLeft | Qt::AlignVCenter) | 0x1000, "alignment"},
        ValueCase{"@Alignment(Bogus)", 0, "unknown alignment"},
        ValueCase{"@mult(3)", 5.0f, "mult rounds halves up"},
        ValueCase{"@mult(-3)", -4.0f, "negative mult rounds halves up"},
        ValueCase{"@mult(abc)", 0.0f, "mult not a number"},
        ValueCase{"@mult(1e40)", 0.0f, "mult out of range"},
        ValueCase{"@mult( 3 )", QString("@mult( 3 )"), "mult with a blank after its argument: two arguments"},
        ValueCase{"@mult(1 2)", QString("@mult(1 2)"), "mult with two arguments"},
        ValueCase{"@Size(1e30 nan)", QSize(2147483647, 0), "huge and nan integers"},
        ValueCase{"@Size(99999999999 1)", QSize(2147483647, 1), "integer clamped"},
        ValueCase{"@Filepath(img/a.png)", kShared + "img/a.png", "file path"},
        ValueCase{"@ByteArray(ab c)", QByteArray("ab c"), "byte array"},
        ValueCase{"@Invalid()", QVariant(), "invalid"},
        ValueCase{"@rect(1 2 3 4)", QString("@rect(1 2 3 4)"), "case-sensitive prefix"},
        ValueCase{"@Variant(garbage)", QString("@Variant(garbage)"), "unreadable variant"},
        ValueCase{"42", QString("42"), "numbers stay strings"},
        ValueCase{"\\x41\\102\\t|", QString("AB\t|"), "escapes"},
        ValueCase{"\\xffffffffffffffff", QString(QChar(0xffff)), "long hex escape capped"},
        ValueCase{"\xd0\xbf\xd1\x80\xd0\xb8", QString::fromUtf8("\xd0\xbf\xd1\x80\xd0\xb8"), "utf-8"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::to_string(info.index); });

TEST(ConfFormat, VariantOfColourIsRead)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << QVariant(QColor(1, 2, 3));
    }
    const QVariant value = Core::ConfStringToVariant(
        QStringLiteral("@Variant(") + QString::fromLatin1(bytes.constData(), bytes.size()) + QLatin1Char(')'));
    EXPECT_EQ(value.value<QColor>(), QColor(1, 2, 3));
}

TEST(ConfFormat, VariantOfHugeContainerIsRefused)
{
    // A polygon claiming four billion points must neither allocate them nor crash.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(QMetaType::QPolygon) << quint8(0) << quint32(0xffffffff);
    const QString text = QStringLiteral("@Variant(") + QString::fromLatin1(bytes.constData(), bytes.size()) + QLatin1Char(')');
    EXPECT_EQ(Core::ConfStringToVariant(text), QVariant(text));
}

TEST(ConfFormat, SectionsAndKeys)
{
    bool ok = false;
    const auto map = Read("top=1\n"
                          "[general]\ng=2\n"
                          "[%General]\nG=3\n"
                          "[GENERAL]\nh=4\n"
                          "[a\\b]\nc\\d=5\n"
                          "[s]\nx%20y=6\n%U0041=7\n%zz=8\n"
                          "[s]\nagain=9\n",
                          &ok);
    EXPECT_TRUE(ok);
    const QMap<QString, QVariant> expected{{"top", "1"},    {"g", "2"},      {"General/G", "3"},
                                           {"h", "4"},      {"a/b/c/d", "5"}, {"s/x y", "6"},
                                           {"s/A", "7"},    {"s/%zz", "8"},  {"s/again", "9"}};
    EXPECT_EQ(map, expected);
}

TEST(ConfFormat, ContinuationAndRepeatedKey)
{
    const auto map = Read("k=one\\\r\ntwo\nk2=a\nk2=b\n");
    EXPECT_EQ(map.value("k").toString(), QString("onetwo"));
    EXPECT_EQ(map.value("k2").toString(), QString("b"));
}

TEST(ConfFormat, UncommentedLineFailsButKeepsSectionKeys)
{
    bool ok = true;
    const auto map = Read("[a]\nx=1\nnot a key\ny=2\n[b]\nz=3\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(map.value("a/x").toString(), QString("1"));
    EXPECT_EQ(map.value("a/y").toString(), QString("2"));
    EXPECT_FALSE(map.contains("b/z"));
}

TEST(ConfFormat, HeaderWithoutBracketIsReadButFaulty)
{
    bool ok = true;
    const auto map = Read("[open\nx=1\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(map.value("open/x").toString(), QString("1"));
}

TEST(ConfFormat, EmptyAndCommentOnlyFiles)
{
    bool ok = false;
    EXPECT_TRUE(Read("", &ok).isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Read("; only a comment\n   \n", &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST(ConfFormat, MalformedInputNeverCrashes)
{
    const QByteArray inputs[] = {"[", "]", "=", "\\", "\"", "k=\"unterminated", "k=\\x", "k=\\",
                                 "%", "k%U12=1", "[%]\n=\n", "k=@Size((((", "k=@Rect())))",
                                 "k=@Variant()", "k=@Variant(\x7f\x7f\x7f\x7f)", "k=@mult()",
                                 QByteArray("k=\0\0\xff\xfe", 6), "k=@Alignment()", "k=,,,,"};
    for (const QByteArray& input : inputs)
        Read(input);
    SUCCEED();
}

TEST(ConfFormat, WriterRefuses)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(Core::writeConfFile(buffer, {{"a", 1}}));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST(ConfFormat, SplitConfArgsNestsAndStopsAtForm)
{
    const QString text = QStringLiteral("@Size(@mult(2)  x (a b))tail)");
    EXPECT_EQ(Core::SplitConfArgs(text, 5), (QStringList{"@mult(2)", " x", "(a b)"}));
}

} // namespace
