#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

// An on/off switch: a track with a knob on the left (off) or the right (on). A tap flips it.
// GUI thread; deleted with its parent item.
class GraphicsSwitchButton : public QGraphicsVortWidget
{
    Q_OBJECT

public:
    // Its natural size whatever the extent offered.
    QSizeF SizeHintForWidth(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    QSizeF SizeHintForHeight(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    explicit GraphicsSwitchButton(QGraphicsItem* parent = nullptr);

    bool IsChecked() const { return checked_; }
    // Sets the state; emits SignalToggled when it changes.
    void SetChecked(bool checked);

signals:
    void SignalToggled(bool checked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    bool checked_ = false;
};
