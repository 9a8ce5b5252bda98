#pragma once

#include "system/objects/ASyncLoader.h"

#include <QGraphicsWidget>
#include <QPointer>

#include <climits>

// A list filled page by page by an asynchronous loader. When the loader pauses, the list shows
// a more-items button; clicking it, or scrolling it into the lower half of the view, asks the
// loader for the next page. GUI thread only.
class GraphicsListPagedWidget : public QGraphicsWidget
{
    Q_OBJECT
    // Items per page; the paged loader reads it after every object. Keep it at 1 or more.
    Q_PROPERTY(int pageItemCount READ pageItemCount WRITE setPageItemCount)

public:
    explicit GraphicsListPagedWidget(QGraphicsItem* parent = nullptr);
    ~GraphicsListPagedWidget() override;

    int pageItemCount() const { return page_item_count_; }
    void setPageItemCount(int count) { page_item_count_ = count; }

    // Upper bound of the list's items (INT_MAX by default).
    virtual void SetMaxItemCount(int count);
    int MaxItemCount() const { return max_item_count_; }

    // Keeps a guarded pointer to `loader` and connects its pause and total-count signals.
    virtual void SetLoader(System::ASyncLoader* loader);
    System::ASyncLoader* Loader() const { return loader_; }

    // Posts a load request (priority -2); handling it resumes the loader once for all requests
    // pending at that moment.
    void PostLoadRequest();

    int TotalCount() const { return total_count_; }
    bool IsMoreItemsButtonShown() const { return more_button_shown_; }
    bool IsMoreItemsButtonEnabled() const { return more_button_enabled_; }
    bool IsLoadingItemShown() const { return loading_item_shown_; }

    // The more-items button was clicked: resumes the loader and disables the button.
    void ClickMoreItems();

public slots:
    virtual void OnPaused();
    virtual void OnTotalCount(int count);
    // On every scroll: a more-items button in the lower half of the visible height (`buttonY`
    // relative to the top of the view, `viewHeight` the visible height) asks for more.
    virtual void OnOffsetChanged(qreal buttonY, qreal viewHeight);

protected:
    bool event(QEvent* event) override;
    void RemoveMoreItemsButton() { more_button_shown_ = more_button_enabled_ = false; }
    void RemoveLoadingItem() { loading_item_shown_ = false; }

    QPointer<System::ASyncLoader> loader_;

private:
    int page_item_count_ = 20;
    int max_item_count_ = INT_MAX;
    int total_count_ = 0;
    bool more_button_shown_ = false;
    bool more_button_enabled_ = false;
    bool loading_item_shown_ = true;
};
