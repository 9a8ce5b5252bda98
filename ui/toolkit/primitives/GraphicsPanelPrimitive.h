#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QVector>

#include <functional>

// A row or a column of items between the margins, separated by `spacing`, sharing the room by
// each item's stretch policy and the items' own size hints; no Qt layout. The panel is each
// item's parent item and disposes of the items it drops; items that go back to their factory
// are handed back detached when the panel is destroyed. Items are laid out only by
// UpdateLayout (on resize, on showing or hiding, after Clear and ApplyTheme, or when an owner
// calls it). GUI thread.
class GraphicsPanelPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)

public:
    enum StretchPolicy { StretchMinimal = 0, StretchFixed = 1, StretchPreferred = 2, StretchExpanding = 3 };
    Q_ENUM(StretchPolicy)

    explicit GraphicsPanelPrimitive(Qt::Orientation orientation, QGraphicsItem* parent = nullptr,
                                    Qt::WindowFlags flags = {});
    // Applies only the object name's theme entries, not the class-wide ones.
    GraphicsPanelPrimitive(const QString& objectName, Qt::Orientation orientation, QGraphicsItem* parent = nullptr,
                           Qt::WindowFlags flags = {});
    ~GraphicsPanelPrimitive() override;

    virtual Qt::Orientation Orientation() const { return orientation_; }
    virtual int spacing() const { return spacing_; }
    virtual void setSpacing(int spacing);
    virtual bool IsRecursiveLayout() const { return recursiveLayout_; }
    // Every layout of this panel then also lays out the panels nested below it, innermost first.
    virtual void SetRecursiveLayout(bool on) { recursiveLayout_ = on; }
    // An index outside the list appends. No layout.
    virtual void InsertItem(int index, QGraphicsVortWidget* item, StretchPolicy policy);
    // Disposes of the item that stood at `index`; a bad index disposes of `item` instead.
    virtual void ReplaceItemAt(int index, QGraphicsVortWidget* item, StretchPolicy policy);
    virtual void AddItem(QGraphicsVortWidget* item, StretchPolicy policy) { InsertItem(-1, item, policy); }
    // Hands the item back out of its scene; null when it is not in the panel.
    virtual QGraphicsVortWidget* TakeItem(QGraphicsVortWidget* item);
    virtual int IndexOf(QGraphicsVortWidget* item) const;
    // Disposes of the item; false when it is not in the panel.
    virtual bool RemoveItem(QGraphicsVortWidget* item);
    // Disposes of every item, then lays out.
    virtual void Clear();
    virtual void UpdateLayout();
    // Puts `newItem` in `oldItem`'s place and hands `oldItem` back out of its scene; when
    // `oldItem` is not in the panel, disposes of `newItem` and returns null.
    virtual QGraphicsVortWidget* ReplaceItem(QGraphicsVortWidget* oldItem, QGraphicsVortWidget* newItem,
                                             StretchPolicy policy);

    int ItemCount() const { return items_.size(); }
    QGraphicsVortWidget* ItemAt(int index) const;
    int VisibleItemCount() const;

    void SetFlags(int flags) override;
    void SetFlag(int mask, bool on) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    void ApplyTheme() override;
    using QGraphicsVortWidget::ApplyTheme;

    // One size per item for the room along a row; hidden items get (0, 0). Invalid sizes for a
    // column.
    QVector<QSizeF> ComputeWidths(int available) const;
    // One size per item for the room along a column, at the given width (0: unknown).
    QVector<QSizeF> ComputeHeights(int available, int width) const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    // An item the panel holds; null once the item was deleted behind the panel's back.
    struct ItemInfo
    {
        QPointer<QGraphicsVortWidget> item;
        StretchPolicy policy;
    };
    struct Counts
    {
        int fixed = 0, preferred = 0, expanding = 0;
    };
    using Measure = std::function<QSizeF(QGraphicsVortWidget*, int)>;
    Counts CountVisible() const;
    // Spacing gaps between visible items.
    int Gaps() const;
    // The offered extent within the minimum and maximum size, less the margins on that axis.
    int InnerExtent(int offered, Qt::Orientation axis) const;
    QSizeF RaisedToMinimum(const QSizeF& size) const;
    // Shares what remains along the axis among preferred and expanding items: `offered` is
    // what an item asks when offered a share, `grown` its size once grown to an extent.
    void ShareFlexible(QVector<QSizeF>& sizes, int remaining, const Counts& counts, Qt::Orientation axis,
                       const Measure& offered, const Measure& grown) const;
    QSizeF SizeHintForHeightOnce(int height, int* restartAt) const;
    bool IsItemShown(int index) const;
    static void RelayoutNestedPanels(QGraphicsItem* item);

    QVector<ItemInfo> items_;
    bool recursiveLayout_ = false;
    int spacing_ = 8;
    Qt::Orientation orientation_;
};

// An empty spacer of a fixed size for panels: both size hints answer `spaceSize`.
class GraphicsPlaceHolderPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QSizeF spaceSize READ spaceSize WRITE setSpaceSize)

public:
    explicit GraphicsPlaceHolderPrimitive(const QString& objectName, QGraphicsItem* parent = nullptr,
                                          Qt::WindowFlags flags = {});
    explicit GraphicsPlaceHolderPrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    QSizeF spaceSize() const { return spaceSize_; }
    // Only stores the size: no repaint, no relayout.
    void setSpaceSize(const QSizeF& size) { spaceSize_ = size; }
    QSizeF SizeHintForWidth(int) const override { return spaceSize_; }
    QSizeF SizeHintForHeight(int) const override { return spaceSize_; }

private:
    QSizeF spaceSize_;
};
