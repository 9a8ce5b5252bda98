// Text, check, radio and two-line buttons: their content and the radio group's logic.

#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"

#include <gtest/gtest.h>

namespace {

struct RadioGroup
{
    RadioGroup()
    {
        for (int i = 0; i < 3; ++i) {
            radios[i] = new GraphicsRadioButton(&parent, QString(i < 2 ? "choice" : "other"));
            QObject::connect(radios[i], &GraphicsButtonPrimitive::SignalToggled,
                             [this, i](bool on) { log << QString("%1 %2").arg(i).arg(on ? "on" : "off"); });
            QObject::connect(radios[i], &GraphicsButtonPrimitive::SignalClicked, [this, i] { log << QString("%1 click").arg(i); });
        }
    }
    std::vector<bool> Checked() const
    {
        return {radios[0]->IsChecked(), radios[1]->IsChecked(), radios[2]->IsChecked()};
    }
    QGraphicsWidget parent;
    GraphicsRadioButton* radios[3];
    QStringList log;
};

TEST(GraphicsRadioButton, OneCheckedMemberPerObjectName)
{
    RadioGroup group;
    group.radios[2]->setChecked(true);
    group.radios[0]->setChecked(true);
    group.radios[1]->setChecked(true);
    EXPECT_EQ(group.Checked(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(group.log, (QStringList{"2 on", "0 on", "0 off", "1 on"}));

    group.log.clear();
    group.radios[1]->setChecked(false);
    EXPECT_TRUE(group.radios[1]->IsChecked()) << "the last checked member stays checked";
    group.radios[1]->ToggleIfCheckable();
    group.radios[1]->Click();
    EXPECT_EQ(group.log, QStringList{"1 click"}) << "clicking the checked member only clicks";

    group.radios[0]->ClearGroupSelection();
    EXPECT_EQ(group.Checked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group.log, QStringList{"1 click"}) << "cleared silently";

    GraphicsRadioButton alone(nullptr, QStringLiteral("choice"));
    alone.setChecked(true);
    alone.setChecked(false);
    EXPECT_FALSE(alone.IsChecked()) << "without a parent it unchecks freely";
}

TEST(ConcreteButtons, Content)
{
    GraphicsCheckedButtonPrimitive withoutImage(nullptr, Qt::Horizontal, true, System::UIString(QStringLiteral("Wi-Fi")));
    EXPECT_TRUE(withoutImage.IsCheckable());
    EXPECT_TRUE(withoutImage.ExtraFlag());
    EXPECT_EQ(withoutImage.ItemCount(), 1);
    withoutImage.setImageName(QStringLiteral(":/check.png"));
    EXPECT_TRUE(withoutImage.imageName().isEmpty());

    GraphicsCheckedButtonPrimitive check(System::UIString(QStringLiteral("Parking")), Qt::AlignLeft);
    ASSERT_TRUE(check.ImageChild());
    check.ToggleIfCheckable();
    EXPECT_TRUE(check.ImageChild()->TestFlag(QGraphicsVortWidget::FlagChecked)) << "the picture shows the state";
    EXPECT_EQ(check.ImageChild()->ImageNameForState(), QStringLiteral("checked"));
    EXPECT_EQ(check.textAlignment(), int(Qt::AlignLeft));

    GraphicsTextButtonPrimitive empty(QStringLiteral("ok_button"), nullptr);
    EXPECT_TRUE(empty.Text().toString().isEmpty());
    empty.SetText(System::UIString(QStringLiteral("OK")));
    EXPECT_EQ(empty.Text().toString(), QStringLiteral("OK"));
    EXPECT_EQ(empty.property("alignment").toInt(), GraphicsTextButtonPrimitive::DefaultAlignment);

    GraphicsDoubleLineButtonPrimitive lines(System::UIString(QStringLiteral("Praha")), System::UIString(QStringLiteral("Praha")));
    ASSERT_EQ(lines.DoubleLinePanel()->ItemCount(), 2);
    EXPECT_FALSE(lines.DoubleLinePanel()->ItemAt(1)->isVisible()) << "a repeated second line is not shown";
    lines.SetTexts(System::UIString(QStringLiteral("Praha")), System::UIString(QStringLiteral("Czechia")));
    EXPECT_EQ(lines.SecondLine().toString(), QStringLiteral("Czechia"));
    EXPECT_TRUE(lines.DoubleLinePanel()->ItemAt(1)->isVisible());

    GraphicImageTwoLineButton right(nullptr, QStringLiteral("city"), System::UIString(QStringLiteral("Brno")),
                                    System::UIString(QStringLiteral("12 MB")), true);
    ASSERT_EQ(right.ItemCount(), 2);
    EXPECT_EQ(right.ItemAt(1), right.Image()) << "the picture stands right of the text";
    EXPECT_EQ(right.Image()->objectName(), QStringLiteral("city"));
    EXPECT_EQ(right.ItemAt(0)->objectName(), QStringLiteral("city"));
    right.setProperty("imageName", QStringLiteral(":/icons/city.png"));
    EXPECT_EQ(right.Image()->imageName(), QStringLiteral(":/icons/city.png"));
    EXPECT_EQ(right.SecondLine().toString(), QStringLiteral("12 MB"));
    GraphicImageTwoLineButton plain(nullptr, QStringLiteral("city"), System::UIString(QStringLiteral("Brno")),
                                    System::UIString(), false);
    EXPECT_EQ(plain.ItemCount(), 1);
    EXPECT_TRUE(plain.imageName().isEmpty());

    GraphicsLeftImageTwoLineButton left(QStringLiteral("lang"), System::UIString(QStringLiteral("Deutsch")),
                                        System::UIString(QStringLiteral("German")));
    ASSERT_EQ(left.ItemCount(), 2);
    EXPECT_TRUE(qobject_cast<GraphicsImagePrimitive*>(left.ItemAt(0))) << "the picture stands left";
    EXPECT_EQ(left.FirstLine().toString(), QStringLiteral("Deutsch"));
}

} // namespace
