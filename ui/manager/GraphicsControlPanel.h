#pragma once

#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <QPointer>

// The bar at the bottom of the screen with a button at its left and one at its right edge.
// The panel owns both buttons; a hidden button leaves the layout and an empty placeholder holds
// its place. Sides: 0 the right button, 1 (and any other value) the left one. GUI thread only.
class GraphicsControlPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT
    Q_PROPERTY(qreal height READ GetHeight WRITE SetHeight)

public:
    // An empty item that takes no room unless the layout stretches it.
    class GraphicsPlaceHolder : public QGraphicsVortWidget
    {
    public:
        explicit GraphicsPlaceHolder(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
        QSizeF SizeHintForWidth(int) const override { return QSizeF(0, 0); }

    protected:
        QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
    };

    GraphicsControlPanel(QObject* screenManager, QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    ~GraphicsControlPanel() override;

    virtual qreal GetHeight() const { return height_; }
    // Stores the height and resizes the panel to its width and that height.
    virtual void SetHeight(qreal height);

    GraphicsButtonPrimitive* Button(int side) const;
    // The label alignment of a side's button: left, right, or centred for other sides.
    static Qt::Alignment TextAlignment(int side);
    bool IsButtonShown(int side) const;
    // 1: the left button is shown; 4: the right one is.
    int ButtonsState() const;
    void SetButtonShown(int side, bool shown);

public slots:
    void OnKeyboardButtonToggled(bool) {}
    void OnKeyboardToggled(bool) {}

private:
    qreal height_ = 40;
    QPointer<GraphicsButtonPrimitive> leftButton_;
    QPointer<GraphicsButtonPrimitive> rightButton_;
};
