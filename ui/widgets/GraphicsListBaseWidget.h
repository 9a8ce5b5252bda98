#pragma once

#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/widgets/GraphicsScrollArea.h"

// A scrolling list of widgets laid out in an item panel (the scroll area's content). The list
// keeps its own margins at zero and gives them to the panel. Items become the panel's children.
class GraphicsListBaseWidget : public GraphicsScrollArea
{
    Q_OBJECT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing)

public:
    GraphicsListBaseWidget(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment);

    void AddItem(QGraphicsVortWidget* item, int flags);
    QGraphicsVortWidget* ItemAt(int index) const;
    int Count() const;
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing) { spacing_ = static_cast<int>(spacing); }
    const QMargins& margins() const override;
    void setMargins(const QMargins& margins) override;

public slots:
    // Lays the items out, resizes the panel, then runs OnItemsGeometryUpdated.
    void UpdateItemsGeometry();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    virtual void OnItemsGeometryUpdated() {}
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    GraphicsPanelPrimitive* panel_;
    int spacing_ = 0;
};

// The ordinary list.
class GraphicsListWidget : public GraphicsListBaseWidget
{
    Q_OBJECT

public:
    GraphicsListWidget(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment)
        : GraphicsListBaseWidget(parent, orientation, alignment)
    {
    }
};
