#pragma once

#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <vector>

// The toggle button of the on-screen keyboard ("KeyboardButton"): a click switches it on and
// off, and of all living keyboard buttons only the newest accepts setChecked. GUI thread only.
class GraphicsKeyboardButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    explicit GraphicsKeyboardButton(QGraphicsItem* parent = nullptr);
    ~GraphicsKeyboardButton() override;

    // Passed on only when this is the newest living keyboard button.
    void setChecked(bool checked) override;

private:
    int id_;
    static int nextId_;              // GUI thread only
    static std::vector<int> ids_;    // the living buttons in creation order; GUI thread only
};
