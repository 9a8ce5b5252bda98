#pragma once

#include "system/strings/UIString.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace System {

// A dialog's button with the text, appended to its button row; null (no button) for a null text.
inline QPushButton* MakeDialogButton(const UIString& text, QWidget* parent, QHBoxLayout* row)
{
    if (text.isNull())
        return nullptr;
    auto* button = new QPushButton(text.toString(), parent);
    row->addWidget(button);
    return button;
}

} // namespace System
