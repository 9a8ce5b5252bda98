#pragma once

class QKeyEvent;

namespace System {

// The action code of a key event (0 when the key means nothing): arrows 1-4, back 7, menu 9,
// 10-16 and 20 for the shortcuts, 2561/2562 for F12/F11. Character keys give 0 while a text
// input (IKeyboardAware) has focus; auto-repeats of codes 7 to 14 give 0. GUI thread only.
int TranslateKeyEvent(const QKeyEvent* event);

} // namespace System
