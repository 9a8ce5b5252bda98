#pragma once

#include "ui/framework/SimpleButton.h"

#include <QList>

#include <boost/shared_ptr.hpp>

namespace System {
class IScreenFrame;
}

namespace Core {

// The buttons of a screen's action-overflow menu, in menu order: the shown buttons published
// under the frame's action-overflow categories ("action_overflow_menu" for every screen, then
// the frame's own), each once, sorted by sort key (byte order). A null frame, or one that is
// no ScreenFrame, gets the common category only. GUI thread.
QList<boost::shared_ptr<System::ISimpleButton>> CollectActionOverflowButtons(System::IScreenFrame* frame);

} // namespace Core
