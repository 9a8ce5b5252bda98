// The text primitive: line breaks, elision, measuring for a width or a height, reuse of the
// laid-out text across paints, and its look.

#include "tests/ui/toolkit/ToolkitPictures.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

GraphicsFontSpec TestFont(int pixelSize = 16)
{
    GraphicsFontSpec spec = GraphicsFontSpec::Named(QStringLiteral("fonts/TextTest"));
    spec.SetFamily(QStringLiteral("DejaVu Sans"));
    spec.SetPixelSize(pixelSize);
    spec.SetColor(Qt::black);
    spec.SetColorDisabled(Qt::gray);
    return spec;
}

// Counts how often the text is laid out.
class CountingText : public GraphicsTextPrimitive
{
public:
    explicit CountingText(const System::UIString& text, int flags = DefaultAlignment)
        : GraphicsTextPrimitive(text, flags)
    {
        setFontSpec(TestFont());
    }
    void LayoutText(const QSizeF& box, bool noElide) override
    {
        ++layouts;
        GraphicsTextPrimitive::LayoutText(box, noElide);
    }
    int layouts = 0;
};

void PaintOnce(QGraphicsWidget* item)
{
    QImage image(item->size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
}

QString Shown(GraphicsTextPrimitive& text, const QSizeF& box)
{
    text.LayoutText(box, false);
    return text.StaticText().text();
}

TEST(GraphicsTextPrimitive, BothLineBreakKindsBecomeLineSeparators)
{
    CountingText text(QStringLiteral("first\r\nsecond\nthird"));
    const QString shown = Shown(text, QSizeF(300, 300));
    EXPECT_EQ(shown.count(QChar(QChar::LineSeparator)), 2);
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r')));
    const qreal line = TestFont().FontMetrics().height();
    EXPECT_NEAR(text.StaticText().size().height(), 3 * line, line / 2);
}

TEST(GraphicsTextPrimitive, WhatDoesNotFitIsElided)
{
    struct Case
    {
        const char* name;
        int flags;
        QSizeF box;
        QString expected;   // empty: only the ending is checked
        QString ending;
    };
    const Case cases[] = {
        {"single line, too long", Qt::AlignLeft | Qt::TextSingleLine, QSizeF(80, 40), QString(), QString(QChar(0x2026))},
        {"wrapped, too tall: cut at a space", Qt::AlignLeft | Qt::TextWordWrap, QSizeF(120, 40), QString(), "..."},
        {"box lower than the font", Qt::AlignLeft | Qt::TextWordWrap, QSizeF(200, 10), "...", "..."},
    };
    for (const Case& c : cases) {
        CountingText text(QStringLiteral("one two three four five six seven eight nine ten"), c.flags);
        const QString shown = Shown(text, c.box);
        if (!c.expected.isEmpty())
            EXPECT_EQ(shown, c.expected) << c.name;
        EXPECT_TRUE(shown.endsWith(c.ending)) << c.name << ": " << shown.toStdString();
        EXPECT_FALSE(shown.endsWith(QStringLiteral(" ..."))) << c.name;
        EXPECT_LE(text.StaticText().size().height(), qMax<qreal>(c.box.height(), 20)) << c.name;
    }
}

TEST(GraphicsTextPrimitive, SingleLineDropsTheWrapFlags)
{
    CountingText text(QStringLiteral("x"));
    text.setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextWordWrap | Qt::TextWrapAnywhere);
    EXPECT_EQ(text.alignment(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine));
    EXPECT_EQ(text.property("alignment").toInt(), text.alignment());
}

TEST(GraphicsTextPrimitive, DegenerateMeasures)
{
    CountingText text(QStringLiteral("Hello"));
    EXPECT_EQ(text.SizeHintForWidth(0), QSizeF(-1, -1));
    EXPECT_EQ(text.SizeHintForWidth(-5), QSizeF(-1, -1));
    EXPECT_EQ(text.SizeHintForHeight(0), QSizeF(-1, -1));
    EXPECT_GT(text.SizeHintForHeight(-3).width(), 0) << "a negative height counts as 1";

    CountingText empty{System::UIString()};
    empty.setMargins(QMargins(2, 3, 4, 5));
    const qreal line = TestFont().FontMetrics().height();
    EXPECT_EQ(empty.SizeHintForWidth(100).height(), std::ceil(3 + 5 + line + 0.001));
    EXPECT_EQ(empty.SizeHintForHeight(100).height(), std::ceil(3 + 5 + line + 0.001));
}

// A text given the height it asked for is shown whole, not elided.
TEST(GraphicsTextPrimitive, TheSizeForAHeightHoldsTheText)
{
    const QString words = QStringLiteral("Alpha beta gamma delta epsilon zeta eta theta iota kappa");
    for (const int height : {20, 60, 200}) {
        CountingText text(words, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        const QSizeF wanted = text.SizeHintForHeight(height);
        EXPECT_GE(wanted.height(), TestFont().FontMetrics().height()) << height;
        text.resize(wanted);
        EXPECT_EQ(Shown(text, wanted), words) << height;
    }
}

TEST(GraphicsTextPrimitive, RepaintsReuseTheLayout)
{
    CountingText text(QStringLiteral("Some words to lay out"));
    text.resize(200, 40);
    for (int i = 0; i < 5; ++i)
        PaintOnce(&text);
    EXPECT_EQ(text.layouts, 1);

    text.setText(QStringLiteral("Some words to lay out"));   // the same final text: nothing to redo
    PaintOnce(&text);
    EXPECT_EQ(text.layouts, 1);

    text.setText(QStringLiteral("Other words"));
    PaintOnce(&text);
    EXPECT_EQ(text.layouts, 2);
    EXPECT_EQ(text.currentText(), QStringLiteral("Other words"));

    text.resize(150, 40);
    PaintOnce(&text);
    EXPECT_EQ(text.layouts, 3);
}

TEST(GraphicsTextPrimitive, SameTextKeepsItsTranslationSource)
{
    CountingText text(System::UIString("TextTest", "Hello"));
    text.setText(System::UIString(QStringLiteral("Hello")));
    EXPECT_EQ(text.untranslatedText(), QStringLiteral("Hello"));
    EXPECT_FALSE(text.text().isNull());
    System::UIString kept = text.text();
    EXPECT_EQ(kept.SourceText(), System::UIString("TextTest", "Hello").SourceText());
}

TEST(DialogCaption, EmptyCaptionTakesNoRoom)
{
    DialogCaption empty{System::UIString()};
    EXPECT_EQ(empty.geometry(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(empty.focusPolicy(), Qt::ClickFocus);
    DialogCaption caption{System::UIString(QStringLiteral("Title"))};
    EXPECT_EQ(caption.alignment(), GraphicsTextPrimitive::DefaultAlignment);
    EXPECT_STREQ(caption.metaObject()->className(), "DialogCaption");
}

// Centred and wrapped, left-aligned single line elided, bottom-aligned, disabled, with a shadow.
TEST(GraphicsTextPrimitive, Look)
{
    struct Case
    {
        int flags;
        bool enabled;
        bool shadow;
        const char* text;
    };
    const Case cases[] = {
        {GraphicsTextPrimitive::DefaultAlignment, true, false, "Centred text wrapped at words"},
        {Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, true, false, "A single line far too long to fit"},
        {Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, true, false, "Right and bottom"},
        {GraphicsTextPrimitive::DefaultAlignment, false, false, "Disabled text"},
        {GraphicsTextPrimitive::DefaultAlignment, true, true, "Shadowed text"},
    };
    QImage sheet(160, 60 * int(std::size(cases)), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const Case& c : cases) {
        auto* text = new CountingText(QString::fromLatin1(c.text), c.flags);
        GraphicsFontSpec font = TestFont();
        if (c.shadow)
            font.SetShadow(QPointF(2, 2), QColor(255, 160, 0), Qt::gray);
        text->setFontSpec(font);
        text->setMargins(QMargins(6, 4, 6, 4));
        text->setEnabled(c.enabled);
        text->resize(160, 60);
        painter.drawImage(0, y, toolkitpictures::Render(text));
        painter.setPen(Qt::lightGray);
        painter.drawLine(0, y + 59, 159, y + 59);
        y += 60;
        delete text;
    }
    painter.end();
    const QString difference = toolkitpictures::Compare(sheet, QStringLiteral("text_primitive"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

} // namespace
