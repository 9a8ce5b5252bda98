#include "ui/toolkit/panels/NumberedTextPanelPrimitive.h"

#include <gtest/gtest.h>

namespace {

// The first line's text, whether the second line shows, and its text.
struct Lines
{
    QString first;
    bool secondShown;
    QString second;
    bool operator==(const Lines& o) const { return first == o.first && secondShown == o.secondShown && second == o.second; }
};

// The child item of that object name at any depth below `panel`, or null.
QGraphicsWidget* ChildNamed(const QGraphicsItem& panel, const QString& name)
{
    for (QGraphicsItem* child : panel.childItems()) {
        QGraphicsWidget* widget = child->isWidget() ? static_cast<QGraphicsWidget*>(child) : nullptr;
        if (widget && widget->objectName() == name)
            return widget;
        if (QGraphicsWidget* below = ChildNamed(*child, name))
            return below;
    }
    return nullptr;
}

Lines LinesOf(const DoubleLineTextPanelPrimitive& panel)
{
    const QGraphicsWidget* text2 = ChildNamed(panel, QStringLiteral("text2"));
    return {panel.GetFirstText().toString(), text2 && text2->isVisibleTo(&panel), panel.GetSecondText().toString()};
}

void PrintTo(const Lines& l, std::ostream* os)
{
    *os << l.first.toStdString() << " / " << (l.secondShown ? "shown " : "hidden ") << l.second.toStdString();
}

TEST(DoubleLineTextPanel, TheSecondLineShowsOnlyWhenItAddsSomething)
{
    const struct
    {
        const char *first, *second;
        Lines shown;
    } setTexts[] = {
        {"Cafe", "Cafe", {"Cafe", false, "Cafe"}},
        {"Cafe", "", {"Cafe", false, ""}},
        {"Cafe", "Main st. 5", {"Cafe", true, "Main st. 5"}},
        {"", "Main st. 5", {"", true, "Main st. 5"}},
    };
    for (const auto& c : setTexts) {
        DoubleLineTextPanelPrimitive panel(c.first, c.second, nullptr, QStringLiteral("Row"));
        EXPECT_EQ(LinesOf(panel), c.shown) << c.first << " / " << c.second;
    }

    DoubleLineTextPanelPrimitive panel;
    panel.SetSecondText("Main st. 5");   // an empty first line takes the text
    EXPECT_EQ(LinesOf(panel), (Lines{"Main st. 5", false, ""}));
    panel.SetSecondText("Open till 22");
    EXPECT_EQ(LinesOf(panel), (Lines{"Main st. 5", true, "Open till 22"}));
    panel.SetSecondText("Main st. 5");
    EXPECT_EQ(LinesOf(panel), (Lines{"Main st. 5", false, ""}));
    panel.SetTexts("A", "B");
    panel.SetSingleText("Only");
    EXPECT_EQ(LinesOf(panel), (Lines{"Only", false, ""}));
}

// Counts the panel's relayouts.
class CountingNumberedPanel : public NumberedTextPanelPrimitive
{
public:
    using NumberedTextPanelPrimitive::NumberedTextPanelPrimitive;
    void UpdateLayout() override
    {
        ++layouts;
        NumberedTextPanelPrimitive::UpdateLayout();
    }
    int layouts = 0;
};

bool NumberShown(const NumberedTextPanelPrimitive& panel)
{
    const QGraphicsWidget* number = ChildNamed(panel, QStringLiteral("NumberedTextPanelPrimitive-text2"));
    return number && number->isVisibleTo(&panel);
}

TEST(NumberedTextPanel, TheNumberShowsOnlyWithATextAndTheSameTextChangesNothing)
{
    for (const bool centred : {false, true}) {
        CountingNumberedPanel panel(nullptr, centred);
        EXPECT_FALSE(NumberShown(panel)) << centred;
        panel.SetTexts("Stops", "", 0);
        EXPECT_TRUE(NumberShown(panel)) << centred;
        EXPECT_EQ(panel.GetNumberText().toString(), QStringLiteral("0"));
        const int layouts = panel.layouts;
        panel.SetNumberText("0");
        EXPECT_EQ(panel.layouts, layouts);
        panel.SetNumberText("");
        EXPECT_FALSE(NumberShown(panel)) << centred;

        panel.SetLineText(1, "Line 5");
        panel.SetLineText(2, "ignored");
        EXPECT_EQ(LinesOf(*panel.GetTextPanel()), (Lines{"Stops", true, "Line 5"}));
    }
}

} // namespace
