#pragma once

#include "ui/framework/SimpleButton.h"

#include <QList>

#include <boost/shared_ptr.hpp>

namespace System {
class IScreenFrame;
}

// Menu entries in menu order: each button once, ascending by order key (byte order); null
// entries last.
void SortMenuEntries(QList<boost::shared_ptr<System::ISimpleButton>>& entries);

// The entries of a frame's action overflow menu, in menu order: the available buttons
// published under the frame's action-overflow names, each once, sorted by order key (byte
// order). Resolving "action_overflow_menu" first creates the standard entries. Empty for a
// null frame. GUI thread.
QList<boost::shared_ptr<System::ISimpleButton>> CollectActionOverflowItems(
    const boost::shared_ptr<System::IScreenFrame>& frame);
