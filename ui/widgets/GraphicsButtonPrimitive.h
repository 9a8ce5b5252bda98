#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

// A button: a horizontal panel that reports taps. A left-button release inside the pressed
// button of a checkable one first flips the checked state (through setChecked), then clicks.
class GraphicsButtonPrimitive : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    explicit GraphicsButtonPrimitive(QGraphicsItem* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    bool IsChecked() const { return checked_; }
    bool IsCheckable() const { return checkable_; }
    void SetCheckable(bool checkable) { checkable_ = checkable; }
    virtual void setChecked(bool checked);
    // Performs a click: emits SignalClicked().
    virtual void Click();

signals:
    void SignalClicked();
    void SignalToggled(bool checked);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Sets the state and reports a change.
    void SetCheckedState(bool checked);

private:
    bool checked_ = false;
    bool checkable_ = false;
    bool pressed_ = false;
};
