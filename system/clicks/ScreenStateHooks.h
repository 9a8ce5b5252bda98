#pragma once

class QGraphicsItem;

namespace System {

// What list clicks and key translation ask of the screen manager, which lives in a higher
// library that installs these hooks. A missing hook answers: no current frame (-1),
// interaction state 0, no focus item. Install and read on the GUI thread.
struct ScreenStateHooks
{
    int (*current_frame_state)() = nullptr;      // state of the current frame; -1 without one
    int (*interaction_state)() = nullptr;        // 2 while a context or overflow menu is open
    QGraphicsItem* (*focus_item)() = nullptr;    // focus item of the screen's scene, or null
};

void SetScreenStateHooks(const ScreenStateHooks& hooks);
int CurrentFrameState();
int InteractionState();
QGraphicsItem* FocusItem();

} // namespace System
