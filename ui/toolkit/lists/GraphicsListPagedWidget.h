#pragma once

#include "system/objects/ASyncLoader.h"
#include "system/objects/IActiveObject.h"
#include "ui/framework/ClassId.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QPointer>

#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GraphicsAdvButtonPrimitive;

// A list of the results of an asynchronous query, shown page by page: a loading item while
// objects arrive, a more button at the end when the loader pauses, which a press or scrolling it
// into the lower half of the view turns into the next page. Each object is a light placeholder in
// the layout; its real widget, made by the factories of widgets for active objects, is attached
// only while the placeholder is measured or in view and is passed on to placeholders of the same
// kind that come into view. The list holds its loader weakly and never deletes it. GUI thread.
class GraphicsListPagedWidget : public GraphicsListWidget
{
    Q_OBJECT
    // Objects per page; the loader reads it to decide where a page ends.
    Q_PROPERTY(int pageItemCount READ pageItemCount WRITE setPageItemCount)

public:
    using ClassId = IGraphicsActiveObject::ClassId;
    class PrototypeWidget;

    // One slot per list item, index-parallel to the items; id 0 for items that show no object.
    struct SharedItem
    {
        int id = 0;
        ClassId classId = nullptr;
        System::IActiveObjectPtr object;
        IGraphicsActiveObject* widget = nullptr;
        bool shown = false;
        PrototypeWidget* placeholder = nullptr;
    };

    explicit GraphicsListPagedWidget(QGraphicsItem* parent = nullptr);
    ~GraphicsListPagedWidget() override;

    // Connects the loader's pause and total count; the previous loader is disconnected.
    virtual void SetLoader(System::ASyncLoader* loader);
    System::ASyncLoader* Loader() const { return loader_; }
    // A placeholder for `object` (not null; -1 otherwise) wanting a widget of `classId`.
    virtual int AddSharedItem(ClassId classId, const System::IActiveObjectPtr& object);
    virtual int InsertSharedItem(int index, ClassId classId, const System::IActiveObjectPtr& object);
    // Hands every item widget back to its factory; the objects count as not shown again.
    virtual void ReleaseSharedWidgets();
    virtual void SetMaxItemCount(int count) { maxItemCount_ = count; }
    int MaxItemCount() const { return maxItemCount_; }
    // Asks the loader for the next page from the event loop; requests queued meanwhile collapse.
    virtual void PostLoadRequest();

    int pageItemCount() const { return pageItemCount_; }
    void setPageItemCount(int count) { pageItemCount_ = count; }
    int TotalCount() const { return totalCount_; }
    int LoadedCount() const { return loadedCount_; }
    void SetLoadedCount(int count) { loadedCount_ = count; }
    bool FindItemByName(const QString& name) const;
    // Leaves bulk mode and removes the more button and the loading item.
    void FinishLoading();
    // 0 no item, 1 a plain item, 2 the more button or the loading item, 3 a placeholder.
    int ItemKind(int index) const;
    // The widget shown for an item: a placeholder's assigned widget, else the item.
    QGraphicsWidget* RealWidget(QGraphicsVortWidget* item) const;
    QList<QGraphicsWidget*> AllItemWidgets() const;
    QList<QGraphicsWidget*> VisibleItemWidgets() const;
    const SharedItem* SharedItemAt(int index) const;

    QGraphicsVortWidget* MoreItem() const;
    QGraphicsVortWidget* LoaderItem() const;
    bool IsMoreItemsButtonShown() const { return MoreItem() != nullptr; }
    bool IsMoreItemsButtonEnabled() const;
    bool IsLoadingItemShown() const { return LoaderItem() != nullptr; }
    // Presses the more button as the user does; nothing without an enabled one.
    void ClickMoreItems();

    int InsertItem(int index, QGraphicsVortWidget* item, int stretch) override;
    bool RemoveItemAt(int index) override;
    // Resets the loader and the counts, then empties the list.
    void Clear() override;

signals:
    void SignalSetFocus();
    void SignalShowObject(System::IActiveObjectPtr object);

public slots:
    virtual void OnPaused();
    void OnMoreItems();
    void OnOffsetChanged();
    virtual void OnTotalCount(int count);
    virtual void EventCreateSharedItem(IGraphicsActiveObject* widget, System::ActiveObjectType type);
    virtual void EventAssignSharedItem(IGraphicsActiveObject* widget, System::IActiveObjectPtr object);
    void RemoveMoreItemButton();
    void RemoveLoaderItemButton();
    void OnSetFocus();

protected:
    // Puts the loading item at the end before bulk mode starts.
    void EventBulkModeChanging(bool on) override;
    void EventItemsGeometryUpdated() override;
    bool event(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // A full page of pending items is shown at once, the loading item after it.
    void CheckPageFull();

    QPointer<System::ASyncLoader> loader_;

private:
    friend class PrototypeWidget;
    GraphicsAdvButtonPrimitive* MakeLoadingRow(const QString& name);
    void DisposeRow(QGraphicsVortWidget* row);
    void AssignSharedWidget(SharedItem& slot);
    void DropSlot(int index);
    bool TakeWidgetFrom(SharedItem& slot, bool fromFirst, int top, int bottom);
    void UpdateVisibleItems();
    void BuildPositionIndex();
    QRect VisibleRange() const;

    int maxItemCount_ = INT_MAX;
    int scrollDirection_ = 2;
    int referenceOffset_ = 0;
    std::vector<std::unique_ptr<SharedItem>> slots_;
    std::map<int, int> idIndex_;
    std::vector<std::pair<int, int>> positionIndex_;   // (bottom, index), item order
    int loadedCount_ = 0;
    int pageItemCount_ = 20;
    int totalCount_ = 0;
    bool focusDone_ = false;
    QPointer<GraphicsAdvButtonPrimitive> moreItem_;
    QPointer<GraphicsAdvButtonPrimitive> loaderItem_;
};

// The placeholder of one object: it takes part in the layout and carries the real widget while
// it is measured or in view.
class GraphicsListPagedWidget::PrototypeWidget : public QGraphicsVortWidget
{
public:
    PrototypeWidget(GraphicsListPagedWidget* owner) : owner_(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFlag(QGraphicsItem::ItemHasNoContents);   // only its widget paints
    }
    void setGeometry(const QRectF& rect) override;
    // The assigned widget's; (0, 0) when no widget could be made.
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    // Cuts the placeholder off its slot and its list, which are going away before it.
    void Orphan()
    {
        slot = nullptr;
        owner_ = nullptr;
    }

    SharedItem* slot = nullptr;

private:
    QGraphicsVortWidget* Assigned() const;
    GraphicsListPagedWidget* owner_;
};

// The paged list fed straight by the loader's object and end-of-list signals.
class GraphicsObjectListPagedWidget : public GraphicsListPagedWidget
{
    Q_OBJECT

public:
    explicit GraphicsObjectListPagedWidget(QGraphicsItem* parent = nullptr);

    // Also connects the loader's object and end-of-list signals.
    void SetLoader(System::ASyncLoader* loader) override;
    // Objects may still arrive: true until the end of the list.
    bool InBulkInsertion() const { return bulk_insertion_; }

public slots:
    // A placeholder for an active-object button of the object, shown a page at a time.
    virtual void OnNewObject(System::IActiveObjectPtr object);
    virtual void OnEOL();

protected:
    bool bulk_insertion_ = true;
};
