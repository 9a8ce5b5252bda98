#include "system/clicks/IKeyboardAware.h"
#include "system/clicks/ScreenStateHooks.h"
#include "ui/framework/TranslateKeyEvent.h"

#include <QGraphicsRectItem>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class TextInput : public QGraphicsRectItem, public System::IKeyboardAware
{
public:
    int KeyboardKind() const override { return 0; }
};

int g_interaction = 0;
QGraphicsItem* g_focus = nullptr;
int Interaction() { return g_interaction; }
QGraphicsItem* Focus() { return g_focus; }

struct KeyCase
{
    int key;
    const char* text;   // UTF-8
    bool repeat;
    int code;
};

int Translate(const KeyCase& c)
{
    const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromUtf8(c.text), c.repeat);
    return System::TranslateKeyEvent(&event);
}

class TranslateKeyEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_interaction = 0;
        g_focus = nullptr;
        System::ScreenStateHooks hooks;
        hooks.interaction_state = &Interaction;
        hooks.focus_item = &Focus;
        System::SetScreenStateHooks(hooks);
    }
    void TearDown() override { System::SetScreenStateHooks({}); }

    void Check(const std::vector<KeyCase>& cases, const char* situation)
    {
        for (const KeyCase& c : cases)
            EXPECT_EQ(Translate(c), c.code) << situation << ": key " << std::hex << c.key << " text '" << c.text
                                            << "' repeat " << c.repeat;
    }
};

TEST_F(TranslateKeyEventTest, NothingFocused)
{
    Check({
        {Qt::Key_Left, "", false, 1}, {Qt::Key_Right, "", false, 2}, {Qt::Key_Up, "", false, 3},
        {Qt::Key_Down, "", false, 4}, {Qt::Key_Escape, "", false, 7}, {Qt::Key_F1, "", false, 7},
        {Qt::Key_Close, "", false, 7}, {Qt::Key_F2, "", false, 9}, {Qt::Key_TopMenu, "", false, 9},
        {Qt::Key_Menu, "", false, 9}, {Qt::Key_F3, "", false, 12}, {Qt::Key_F4, "", false, 13},
        {Qt::Key_Search, "", false, 13}, {Qt::Key_Return, "", false, 14}, {Qt::Key_Enter, "", false, 14},
        {Qt::Key_Select, "", false, 14}, {Qt::Key_Space, " ", false, 14}, {Qt::Key_PageUp, "", false, 15},
        {Qt::Key_Plus, "+", false, 15}, {Qt::Key_Equal, "=", false, 15}, {Qt::Key_PageDown, "", false, 16},
        {Qt::Key_Minus, "-", false, 16}, {Qt::Key_Underscore, "_", false, 16}, {Qt::Key_F11, "", false, 2562},
        {Qt::Key_F12, "", false, 2561}, {Qt::Key_Asterisk, "*", false, 14}, {Qt::Key_1, "1", false, 13},
        {Qt::Key_2, "2", false, 20}, {Qt::Key_3, "3", false, 12}, {Qt::Key_7, "7", false, 10},
        {Qt::Key_9, "9", false, 11}, {Qt::Key_4, "4", false, 0}, {Qt::Key_V, "v", false, 10},
        {Qt::Key_V, "V", false, 10}, {0x43C, "\xd0\xbc", false, 10}, {0x41C, "\xd0\x9c", false, 10},
        {Qt::Key_N, "n", false, 11}, {0x442, "\xd1\x82", false, 11}, {Qt::Key_R, "R", false, 13},
        {0x43A, "\xd0\xba", false, 13}, {Qt::Key_Y, "y", false, 12}, {0x43D, "\xd0\xbd", false, 12},
        {Qt::Key_X, "x", false, 0}, {Qt::Key_V, "vv", false, 0},
        // auto-repeat silences codes 7 to 14 only
        {Qt::Key_Escape, "", true, 0}, {Qt::Key_Left, "", true, 1}, {Qt::Key_PageUp, "", true, 15},
        {Qt::Key_Return, "", true, 0}, {Qt::Key_2, "2", true, 20}, {Qt::Key_V, "v", true, 0},
    }, "no focus");
}

TEST_F(TranslateKeyEventTest, TextInputFocusedTakesCharacterKeys)
{
    TextInput input;
    g_focus = &input;
    Check({
        {Qt::Key_2, "2", false, 0}, {Qt::Key_V, "v", false, 0}, {Qt::Key_Asterisk, "*", false, 0},
        {Qt::Key_Space, " ", false, 14}, {Qt::Key_Menu, "", false, 9}, {Qt::Key_Left, "", false, 1},
        {Qt::Key_Minus, "-", false, 16},
    }, "text input");
    QGraphicsRectItem plain;
    g_focus = &plain;
    Check({{Qt::Key_2, "2", false, 20}}, "plain item");
}

TEST_F(TranslateKeyEventTest, OpenMenuTurnsMenuKeysIntoBack)
{
    g_interaction = 2;
    Check({{Qt::Key_F2, "", false, 7}, {Qt::Key_Menu, "", false, 7}, {Qt::Key_TopMenu, "", false, 7},
           {Qt::Key_F2, "", true, 0}, {Qt::Key_Up, "", false, 3}}, "menu open");
    g_interaction = 3;
    Check({{Qt::Key_F2, "", false, 9}, {Qt::Key_Menu, "", false, 9}}, "dialog open");
}

} // namespace
