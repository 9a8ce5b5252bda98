#include "system/clicks/ScreenStateHooks.h"

namespace System {

namespace {
ScreenStateHooks g_hooks;   // GUI thread only
} // namespace

void SetScreenStateHooks(const ScreenStateHooks& hooks) { g_hooks = hooks; }

int CurrentFrameState() { return g_hooks.current_frame_state ? g_hooks.current_frame_state() : -1; }

int InteractionState() { return g_hooks.interaction_state ? g_hooks.interaction_state() : 0; }

QGraphicsItem* FocusItem() { return g_hooks.focus_item ? g_hooks.focus_item() : nullptr; }

} // namespace System
