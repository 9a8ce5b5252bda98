#include "ui/widgets/GraphicsListPagedWidget.h"

#include "system/objects/ASyncLoader.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const int kLoadRequestEvent = QEvent::registerEventType();

} // namespace

GraphicsListPagedWidget::GraphicsListPagedWidget(QGraphicsItem* parent) : QGraphicsWidget(parent) {}

GraphicsListPagedWidget::~GraphicsListPagedWidget() = default;

void GraphicsListPagedWidget::SetMaxItemCount(int count)
{
    max_item_count_ = count;
}

void GraphicsListPagedWidget::SetLoader(System::ASyncLoader* loader)
{
    loader_ = loader;
    if (!loader)
        return;
    connect(loader, SIGNAL(SignalPaused()), this, SLOT(OnPaused()), Qt::UniqueConnection);
    connect(loader, SIGNAL(SignalTotalCount(int)), this, SLOT(OnTotalCount(int)), Qt::UniqueConnection);
}

void GraphicsListPagedWidget::OnPaused()
{
    RemoveLoadingItem();
    if (more_button_shown_)
        return;
    more_button_shown_ = true;
    more_button_enabled_ = true;
}

void GraphicsListPagedWidget::ClickMoreItems()
{
    if (!more_button_shown_ || !more_button_enabled_)
        return;
    if (loader_)
        loader_->OnResume();
    more_button_enabled_ = false;
}

void GraphicsListPagedWidget::OnTotalCount(int count)
{
    total_count_ = count;
}

void GraphicsListPagedWidget::OnOffsetChanged(qreal buttonY, qreal viewHeight)
{
    if (more_button_shown_ && buttonY >= viewHeight / 2 && buttonY <= viewHeight)
        PostLoadRequest();
}

void GraphicsListPagedWidget::PostLoadRequest()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kLoadRequestEvent)), -2);
}

bool GraphicsListPagedWidget::event(QEvent* e)
{
    if (e->type() != kLoadRequestEvent)
        return QGraphicsWidget::event(e);
    QCoreApplication::removePostedEvents(this, kLoadRequestEvent);
    if (loader_)
        loader_->OnResume();
    return true;
}
