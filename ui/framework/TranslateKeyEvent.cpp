#include "ui/framework/TranslateKeyEvent.h"

#include "system/clicks/IKeyboardAware.h"
#include "system/clicks/ScreenStateHooks.h"

#include <QGraphicsItem>
#include <QKeyEvent>

namespace System {

namespace {

// Keys that act whatever has focus; -1 when the key is not one of them.
int CommandKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Left: return 1;
    case Qt::Key_Right: return 2;
    case Qt::Key_Up: return 3;
    case Qt::Key_Down: return 4;
    case Qt::Key_Escape: case Qt::Key_F1: case Qt::Key_Close: return 7;
    case Qt::Key_F2: case Qt::Key_TopMenu: return 9;
    case Qt::Key_F3: return 12;
    case Qt::Key_F4: case Qt::Key_Search: return 13;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Select: case Qt::Key_Space: return 14;
    case Qt::Key_PageUp: case Qt::Key_Plus: case Qt::Key_Equal: return 15;
    case Qt::Key_PageDown: case Qt::Key_Minus: case Qt::Key_Underscore: return 16;
    case Qt::Key_F11: return 2562;
    case Qt::Key_F12: return 2561;
    case Qt::Key_Menu: return 9;
    default: return -1;
    }
}

// Character keys, which a focused text input takes for typing.
int CharacterKeyCode(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Asterisk: return 14;
    case Qt::Key_1: return 13;
    case Qt::Key_2: return 20;
    case Qt::Key_3: return 12;
    case Qt::Key_7: return 10;
    case Qt::Key_9: return 11;
    default: break;
    }
    const QString lower = text.toLower();
    if (lower == QLatin1String("v") || lower == QChar(0x043C))
        return 10;
    if (lower == QLatin1String("n") || lower == QChar(0x0442))
        return 11;
    if (lower == QLatin1String("r") || lower == QChar(0x043A))
        return 13;
    if (lower == QLatin1String("y") || lower == QChar(0x043D))
        return 12;
    return 0;
}

int KeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    const bool menuKey = key == Qt::Key_Menu || key == Qt::Key_TopMenu || key == Qt::Key_F2;
    if (menuKey && InteractionState() == 2)
        return 7;
    const int command = CommandKeyCode(key);
    if (command >= 0)
        return command;
    if (dynamic_cast<IKeyboardAware*>(FocusItem()))
        return 0;
    return CharacterKeyCode(key, event.text());
}

} // namespace

int TranslateKeyEvent(const QKeyEvent* event)
{
    if (!event)
        return 0;
    const int code = KeyCode(*event);
    if (event->isAutoRepeat() && code >= 7 && code <= 14)
        return 0;
    return code;
}

} // namespace System
