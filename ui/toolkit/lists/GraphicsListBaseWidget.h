#pragma once

#include "ui/framework/ICustomFocus.h"
#include "ui/toolkit/scroll/GraphicsScrollArea.h"

#include <QList>
#include <QSet>

// The base of every list: a scroll area whose content is one panel holding the items one after
// another along the list's orientation, each sized across the list and placed with a fixed
// spacing. Layout is lazy: every change marks items dirty and posts one layout request to the
// panel, and the layout runs when the request is delivered. In bulk mode inserted items are not
// even attached until the batch ends. Items are the panel's child items; the list deletes none
// on its own except through Clear. Answers the scene's arrow-key moves inside itself.
// GUI thread.
class GraphicsListBaseWidget : public GraphicsScrollArea, public ICustomFocus
{
    Q_OBJECT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing)

public:
    // Without a panel the list makes a plain one.
    GraphicsListBaseWidget(QGraphicsItem* parent, Qt::Orientation orientation, QGraphicsVortWidget* panel,
                           Qt::Alignment alignment);
    ~GraphicsListBaseWidget() override;

    virtual void setSpacing(qreal spacing) { spacing_ = int(spacing); }
    virtual qreal spacing() const { return spacing_; }
    // The index the item went to; the stretch is accepted and not used.
    virtual int AddItem(QGraphicsVortWidget* item, int stretch);
    virtual void AddItems(const QList<QGraphicsVortWidget*>& items, int stretch);
    // A negative index appends.
    virtual int InsertItem(int index, QGraphicsVortWidget* item, int stretch);
    // -1 when the item is not in the list.
    virtual int RemoveItem(QGraphicsVortWidget* item);
    // Takes the item out of the list only: it stays the panel's child, shown, for the caller to
    // dispose of. False for an index out of range.
    virtual bool RemoveItemAt(int index);
    virtual void MoveItemToEnd(QGraphicsVortWidget* item);
    // Disposes of every item (widgets made for active objects go back to their factories) and
    // returns to the initial state at offset 0.
    virtual void Clear();
    virtual int Count() const { return items_.size(); }
    virtual void MarkItemDirty(QGraphicsVortWidget* item);

    // Null for an index out of range.
    QGraphicsVortWidget* ItemAt(int index) const;
    Qt::Orientation Orientation() const { return orientation(); }
    int PendingCount() const { return pending_; }
    QGraphicsVortWidget* Panel() const { return panel_; }
    // The panel's size, laid out first when positions are out of date.
    QSizeF ContentSize();
    void SetBulkMode(bool on);
    bool BulkMode() const { return bulk_; }

    // The space around the items inside the panel.
    const QMargins& margins() const override;
    void setMargins(const QMargins& margins) override;
    // The widest of the list's minimum width and its items' widths for `height`.
    QSizeF SizeHintForHeight(int height) const override;

    bool HandleFocusMove(FocusMoveRequest& request) override;
    void EnsureVisible(const QRectF& sceneRect) override;

public slots:
    // Marks every item dirty.
    virtual void UpdateItemsGeometry();
    // Lays out now, outside bulk mode, attaching pending items first when asked.
    virtual void ForceUpdateItemsGeometry(bool attachPending);
    void OnChildVisibleChanged();
    // Brings an offset beyond the maximum back to it.
    void CheckOffset();

protected:
    // Called before the bulk mode changes, and after each layout pass.
    virtual void EventBulkModeChanging(bool on) { Q_UNUSED(on); }
    virtual void EventItemsGeometryUpdated() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void AttachItem(QGraphicsVortWidget* item);
    void AttachPendingItems();
    void PostLayoutRequest();
    void LowerFirstDirty(int index);
    void RelayoutItems();
    void SizeDirtyItems(QSet<QGraphicsVortWidget*>& stillDirty);
    QGraphicsVortWidget* PlaceItems();
    // Along the list's axis: the leading and far coordinates of a rectangle.
    qreal Near(const QRectF& rect) const;
    qreal Far(const QRectF& rect) const;
    // The focus result that scrolls the list by half its extent in `forward` direction.
    bool ScrollStep(FocusMoveRequest& request, bool forward);

    int spacing_ = 0;
    QGraphicsVortWidget* panel_;
    QList<QGraphicsVortWidget*> items_;
    QSet<QGraphicsVortWidget*> dirty_;
    int firstDirty_ = -1;
    bool bulk_ = false;
    int pending_ = 0;
    bool hiding_ = false;
};

// The plain list.
class GraphicsListWidget : public GraphicsListBaseWidget
{
    Q_OBJECT

public:
    GraphicsListWidget(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment);
};
