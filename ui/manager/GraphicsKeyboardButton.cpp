#include "ui/manager/GraphicsKeyboardButton.h"

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <algorithm>

int GraphicsKeyboardButton::nextId_ = 0;
std::vector<int> GraphicsKeyboardButton::ids_;

GraphicsKeyboardButton::GraphicsKeyboardButton(QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(QString(), parent, new GraphicsImagePrimitive(nullptr), StretchExpanding)
    , id_(nextId_++)
{
    ids_.push_back(id_);
    SetCheckable(true);
    SetObjectNameAndApplyTheme(this, QStringLiteral("KeyboardButton"));
}

GraphicsKeyboardButton::~GraphicsKeyboardButton()
{
    ids_.erase(std::remove(ids_.begin(), ids_.end(), id_), ids_.end());
}

void GraphicsKeyboardButton::setChecked(bool checked)
{
    if (!ids_.empty() && ids_.back() == id_)
        GraphicsAdvButtonPrimitive::setChecked(checked);
}
