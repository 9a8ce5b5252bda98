#pragma once

#include "ui/widgets/GraphicsButtonPrimitive.h"

// An on/off switch: a checkable button whose tap flips it; a change emits SignalToggled(bool).
class GraphicsSwitchButton : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    explicit GraphicsSwitchButton(QGraphicsItem* parent = nullptr);

    void SetChecked(bool checked) { setChecked(checked); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
};
