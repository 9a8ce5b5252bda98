#include "carto/qt/EventConversion.h"

#include <gtest/gtest.h>

#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QTouchEvent>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_messages;

void record_message(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages.push_back(text.toStdString());
}

struct MessageCatcher
{
    QtMessageHandler previous;
    MessageCatcher() : previous(qInstallMessageHandler(record_message)) { g_messages.clear(); }
    ~MessageCatcher() { qInstallMessageHandler(previous); }
};

std::string describe(const boost::optional<Carto::TouchEvent>& e)
{
    if (!e)
        return "-";
    std::string text;
    for (const Carto::TouchPoint& p : e->touch_points())
        text += std::to_string(p.state) + "@" + std::to_string(p.position.x) + "," + std::to_string(p.position.y) + " ";
    return text;
}

std::string scene(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent e(type);
    e.setPos(at);
    e.setButton(button);
    e.setButtons(buttons);
    return describe(Carto::to_touch_event(&e));
}

std::string mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, button, buttons, Qt::NoModifier);
    return describe(Carto::to_touch_event(&e));
}

std::string touch(QEvent::Type type, const std::vector<std::pair<Qt::TouchPointState, QPointF>>& at)
{
    QList<QTouchEvent::TouchPoint> points;
    Qt::TouchPointStates states;
    for (const auto& p : at) {
        QTouchEvent::TouchPoint point;
        point.setState(p.first);
        point.setPos(p.second);
        points.append(point);
        states |= p.first;
    }
    QTouchEvent e(type, nullptr, Qt::NoModifier, states, points);
    return describe(Carto::to_touch_event(&e));
}

TEST(CartoEventConversion, SingleButtonMouseBecomesTouches)
{
    using E = QEvent;
    EXPECT_EQ(scene(E::GraphicsSceneMousePress, {10.9, 20.2}, Qt::LeftButton, Qt::LeftButton), "1@10,20 ");
    EXPECT_EQ(scene(E::GraphicsSceneMousePress, {1, 1}, Qt::RightButton, Qt::LeftButton | Qt::RightButton), "-");
    EXPECT_EQ(scene(E::GraphicsSceneMouseMove, {1, 1}, Qt::NoButton, Qt::NoButton), "-");
    EXPECT_EQ(scene(E::GraphicsSceneMouseMove, {5.5, 6.5}, Qt::NoButton, Qt::LeftButton), "4@5,6 ");
    EXPECT_EQ(scene(E::GraphicsSceneMouseRelease, {1, 1}, Qt::LeftButton, Qt::MiddleButton), "-");
    EXPECT_EQ(scene(E::GraphicsSceneMouseRelease, {7, 8}, Qt::LeftButton, Qt::NoButton), "2@7,8 ");
    EXPECT_EQ(mouse(E::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton), "1@3,4 ");
    EXPECT_EQ(mouse(E::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton), "1@3,4 ");
    EXPECT_EQ(mouse(E::MouseButtonRelease, {3, 4}, Qt::LeftButton, Qt::NoButton), "2@3,4 ");
    QEvent other(QEvent::Wheel);
    EXPECT_FALSE(Carto::to_touch_event(&other));
}

TEST(CartoEventConversion, TouchSequencesSilenceTheMouse)
{
    using E = QEvent;
    EXPECT_EQ(touch(E::TouchBegin, {{Qt::TouchPointPressed, {10.7, 10.2}}}), "1@10,10 ");
    EXPECT_EQ(mouse(E::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton), "-");
    EXPECT_EQ(touch(E::TouchUpdate, {{Qt::TouchPointStationary, {10, 10}}, {Qt::TouchPointMoved, {30, 10}}}),
              "4@10,10 4@30,10 ");
    EXPECT_EQ(touch(E::TouchEnd, {{Qt::TouchPointReleased, {10, 10}}}), "2@10,10 ");
    EXPECT_EQ(mouse(E::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton), "1@3,4 ");

    // A cancelled sequence gives the mouse back too.
    EXPECT_EQ(touch(E::TouchBegin, {{Qt::TouchPointPressed, {1, 1}}}), "1@1,1 ");
    EXPECT_EQ(touch(E::TouchCancel, {}), "-");
    EXPECT_EQ(mouse(E::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton), "1@3,4 ");
}

TEST(CartoEventConversion, OddTouchInputIsReported)
{
    MessageCatcher catcher;
    EXPECT_EQ(touch(QEvent::TouchBegin, {{Qt::TouchPointState(0), {1, 1}}}), "-");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], "Strange touch point state: 0");
    // The sequence did not start: the mouse still converts.
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton), "1@3,4 ");
    QEvent notTouch(QEvent::TouchBegin);
    EXPECT_FALSE(Carto::to_touch_event(&notTouch));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], "Touch event casting failed!");
}

TEST(CartoEventConversion, ButtonsModifiersAndKeys)
{
    EXPECT_EQ(Carto::to_mouse_button(Qt::LeftButton), 1);
    EXPECT_EQ(Carto::to_mouse_button(Qt::MiddleButton), 4);
    EXPECT_EQ(Carto::to_mouse_button(Qt::BackButton), 8);
    EXPECT_EQ(Carto::to_mouse_buttons(Qt::LeftButton | Qt::BackButton | Qt::RightButton), 3);
    EXPECT_EQ(Carto::to_modifiers(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier), 9);
    EXPECT_EQ(Carto::to_modifiers(Qt::ControlModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier), 6);
    const struct
    {
        int key;
        int code;
    } keys[] = {{Qt::Key_Escape, 1},  {Qt::Key_AltGr, 2},       {Qt::Key_Alt, 2},           {Qt::Key_Meta, 5},
                {Qt::Key_Down, 9},    {Qt::Key_Space, 10},      {Qt::Key_Minus, 12},        {Qt::Key_BracketRight, 14},
                {Qt::Key_A, 15},      {Qt::Key_Z, 40},          {Qt::Key_Enter, 0},         {Qt::Key_1, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(Carto::to_key(k.key), k.code) << k.key;
}

} // namespace
