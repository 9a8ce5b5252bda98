#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QList>
#include <QPointer>

// A panel laying its visible items out in a row or a column, with spacing, margins and
// stretch policies. It owns the widgets added to it (they become its children).
class GraphicsPanelPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing)

public:
    enum StretchPolicy { StretchMinimal = 0, StretchFixed = 1, StretchPreferred = 2, StretchExpanding = 3 };

    explicit GraphicsPanelPrimitive(Qt::Orientation orientation, QGraphicsItem* parent = nullptr,
                                    Qt::WindowFlags flags = {});

    Qt::Orientation Orientation() const { return orientation_; }
    void AddItem(QGraphicsWidget* item, StretchPolicy policy);
    // Removes every item; the widgets are deleted later through the event loop.
    void Clear();
    int ItemCount() const { return items_.size(); }
    QGraphicsWidget* Item(int index) const;
    QGraphicsWidget* ItemAt(int index) const { return Item(index); }
    // Puts `item` at `index` and disposes of the item that stood there; an index outside the
    // list disposes of `item` instead.
    void ReplaceItemAt(int index, QGraphicsWidget* item, StretchPolicy policy);
    // Puts `item` in `old`'s place and hands `old` back out of the scene, not deleted; when
    // `old` is not in the list, `item` is disposed of and null is returned.
    QGraphicsWidget* ReplaceItem(QGraphicsWidget* old, QGraphicsWidget* item, StretchPolicy policy);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing) { spacing_ = spacing; }
    // Lays the visible items out along the orientation.
    virtual void UpdateLayout();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    struct Entry
    {
        QPointer<QGraphicsWidget> item;
        StretchPolicy policy;
    };
    Qt::Orientation orientation_;
    QList<Entry> items_;
    qreal spacing_ = 0;
};
