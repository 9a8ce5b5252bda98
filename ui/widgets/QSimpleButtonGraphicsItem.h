#pragma once

#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

namespace System {
class ISimpleButton;
}

// The graphics button of a component button: its object name, its click reaching the
// component's OnClick() slot, checkable and on or off as the component's check state says
// (1 on, 2 off). GUI thread only.
class QSimpleButtonGraphicsItem : public GraphicsButtonPrimitive
{
    Q_OBJECT
public:
    enum { Type = UserType + 4 };

    // `button` is not owned and may be null: an ordinary push button then.
    QSimpleButtonGraphicsItem(Qt::Orientation orientation, QGraphicsItem* parent, System::ISimpleButton* button);
    int type() const override { return Type; }
    System::ISimpleButton* Button() const { return button_; }

private:
    System::ISimpleButton* button_;
};
