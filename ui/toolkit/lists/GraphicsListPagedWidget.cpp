#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include "core/settings/Theme.h"
#include "system/objects/ASyncLoader.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/activeobjects/ActiveObjectButton.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <QCoreApplication>

namespace {

const QEvent::Type kLoadRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

GraphicsListPagedWidget::GraphicsListPagedWidget(QGraphicsItem* parent)
    : GraphicsListWidget(parent, Qt::Vertical, Qt::AlignTop)
{
    connect(this, &GraphicsScrollArea::offsetChanged, this, &GraphicsListPagedWidget::OnOffsetChanged);
    connect(this, &GraphicsScrollArea::maximumOffsetChanged, this, &GraphicsListPagedWidget::OnOffsetChanged);
    connect(this, &GraphicsListPagedWidget::SignalSetFocus, this, &GraphicsListPagedWidget::OnSetFocus,
            Qt::QueuedConnection);
}

GraphicsListPagedWidget::~GraphicsListPagedWidget()
{
    // The placeholders die with the panel, after this part of the list.
    for (const auto& slot : slots_)
        if (slot->placeholder)
            slot->placeholder->Orphan();
}

void GraphicsListPagedWidget::SetLoader(System::ASyncLoader* loader)
{
    if (loader_)
        disconnect(loader_, nullptr, this, nullptr);
    loader_ = loader;
    if (!loader)
        return;
    connect(loader, SIGNAL(SignalPaused()), this, SLOT(OnPaused()), Qt::UniqueConnection);
    connect(loader, SIGNAL(SignalTotalCount(int)), this, SLOT(OnTotalCount(int)), Qt::UniqueConnection);
}

void GraphicsListPagedWidget::PostLoadRequest()
{
    QCoreApplication::postEvent(this, new QEvent(kLoadRequest), Qt::LowEventPriority - 1);
}

bool GraphicsListPagedWidget::event(QEvent* event)
{
    if (event->type() != kLoadRequest)
        return QGraphicsWidget::event(event);
    if (loader_)
        loader_->OnResume();
    QCoreApplication::removePostedEvents(this, kLoadRequest);
    return true;
}

void GraphicsListPagedWidget::OnTotalCount(int count)
{
    totalCount_ = count;
}

bool GraphicsListPagedWidget::FindItemByName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (ItemAt(i)->objectName() == name)
            return true;
    return false;
}

QGraphicsVortWidget* GraphicsListPagedWidget::MoreItem() const
{
    return moreItem_.data();
}

QGraphicsVortWidget* GraphicsListPagedWidget::LoaderItem() const
{
    return loaderItem_.data();
}

bool GraphicsListPagedWidget::IsMoreItemsButtonEnabled() const
{
    return moreItem_ && moreItem_->isEnabled();
}

void GraphicsListPagedWidget::ClickMoreItems()
{
    if (moreItem_ && moreItem_->isEnabled())
        moreItem_->Click();
}

GraphicsAdvButtonPrimitive* GraphicsListPagedWidget::MakeLoadingRow(const QString& name)
{
    auto* row = new GraphicsAdvButtonPrimitive(name, nullptr, nullptr, GraphicsPanelPrimitive::StretchExpanding,
                                               nullptr, GraphicsPanelPrimitive::StretchExpanding, nullptr,
                                               GraphicsPanelPrimitive::StretchExpanding, Qt::Horizontal);
    row->setFlag(QGraphicsItem::ItemIsFocusable, false);
    row->AddItem(new GraphicsPlaceHolderPrimitive, GraphicsPanelPrimitive::StretchExpanding);
    auto* animation = new GraphicsAnimationPrimitive;
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(animation, QStringLiteral("Loading"));
    row->AddItem(animation, GraphicsPanelPrimitive::StretchMinimal);
    row->AddItem(new GraphicsPlaceHolderPrimitive, GraphicsPanelPrimitive::StretchExpanding);
    return row;
}

void GraphicsListPagedWidget::EventBulkModeChanging(bool on)
{
    if (!on || loaderItem_)
        return;
    loaderItem_ = MakeLoadingRow(QStringLiteral("loaderItem"));
    AddItem(loaderItem_, 0);
    RemoveMoreItemButton();
    ForceUpdateItemsGeometry(false);
}

void GraphicsListPagedWidget::CheckPageFull()
{
    if (PendingCount() < pageItemCount_)
        return;
    if (loaderItem_)
        MoveItemToEnd(loaderItem_);
    ForceUpdateItemsGeometry(true);
}

void GraphicsListPagedWidget::OnPaused()
{
    RemoveLoaderItemButton();
    if (moreItem_)
        return;
    moreItem_ = MakeLoadingRow(QStringLiteral("OrganizationListWidget-moreButton"));
    if (loader_)
        connect(moreItem_, SIGNAL(SignalClicked()), loader_, SLOT(OnResume()));
    connect(moreItem_, &GraphicsButtonPrimitive::SignalClicked, this, &GraphicsListPagedWidget::OnMoreItems);
    AddItem(moreItem_, 0);
    SetBulkMode(false);
}

void GraphicsListPagedWidget::OnMoreItems()
{
    if (moreItem_)
        moreItem_->setEnabled(false);
}

void GraphicsListPagedWidget::OnOffsetChanged()
{
    if (moreItem_) {
        const QRectF button = moreItem_->mapRectToItem(this, QRectF(QPointF(0, 0), moreItem_->size()));
        const qreal y = button.top();
        const qreal h = size().height();
        if (0.5 * h < y && y <= h)
            PostLoadRequest();
    }
    const int now = int(offset());
    if (now > referenceOffset_)
        scrollDirection_ = 2;
    else if (now < referenceOffset_)
        scrollDirection_ = 1;
    UpdateVisibleItems();
}

void GraphicsListPagedWidget::DisposeRow(QGraphicsVortWidget* row)
{
    RemoveItem(row);
    System::DisposeGraphicsItem(row);
}

void GraphicsListPagedWidget::RemoveMoreItemButton()
{
    if (!moreItem_)
        return;
    DisposeRow(moreItem_);
    moreItem_.clear();
    ForceUpdateItemsGeometry(false);
}

void GraphicsListPagedWidget::RemoveLoaderItemButton()
{
    if (!loaderItem_)
        return;
    DisposeRow(loaderItem_);
    loaderItem_.clear();
    ForceUpdateItemsGeometry(true);
    UpdateVisibleItems();
}

void GraphicsListPagedWidget::FinishLoading()
{
    SetBulkMode(false);
    RemoveMoreItemButton();
    RemoveLoaderItemButton();
}

void GraphicsListPagedWidget::OnSetFocus()
{
    if (focusDone_)
        return;
    if (const auto manager = Resolve<System::IScreenManager>())
        focusDone_ = manager->FocusFirstItem(this);
}

int GraphicsListPagedWidget::InsertItem(int index, QGraphicsVortWidget* item, int stretch)
{
    const int at = GraphicsListBaseWidget::InsertItem(index, item, stretch);
    if (at < 0)
        return at;
    auto* placeholder = dynamic_cast<PrototypeWidget*>(item);
    auto slot = std::make_unique<SharedItem>();
    if (placeholder)
        slot->placeholder = placeholder;
    slots_.insert(slots_.begin() + at, std::move(slot));
    for (int i = at + 1; i < int(slots_.size()); ++i)
        if (slots_[i]->id != 0)
            idIndex_[slots_[i]->id] = i;
    positionIndex_.clear();
    if (!placeholder)
        OnSetFocus();
    return at;
}

bool GraphicsListPagedWidget::RemoveItemAt(int index)
{
    if (!GraphicsListBaseWidget::RemoveItemAt(index))
        return false;
    if (index < int(slots_.size())) {
        DropSlot(index);
        for (int i = index; i < int(slots_.size()); ++i)
            if (slots_[i]->id != 0)
                idIndex_[slots_[i]->id] = i;
    }
    positionIndex_.clear();
    return true;
}

void GraphicsListPagedWidget::DropSlot(int index)
{
    SharedItem& slot = *slots_[index];
    idIndex_.erase(slot.id);
    if (slot.placeholder)
        slot.placeholder->Orphan();   // it stays the panel's child, with its widget
    slots_.erase(slots_.begin() + index);
}

void GraphicsListPagedWidget::Clear()
{
    if (loader_)
        loader_->Reset();
    totalCount_ = 0;
    scrollDirection_ = 2;
    referenceOffset_ = 0;
    loadedCount_ = 0;
    idIndex_.clear();
    GraphicsListBaseWidget::Clear();
    positionIndex_.clear();
    while (!slots_.empty())
        DropSlot(int(slots_.size()) - 1);
    focusDone_ = false;
}

QVariant GraphicsListPagedWidget::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged || (change == ItemVisibleHasChanged && isVisible()))
        UpdateVisibleItems();
    else if (change == ItemVisibleHasChanged)
        ReleaseSharedWidgets();
    return GraphicsListWidget::itemChange(change, value);
}

void GraphicsListPagedWidget::EventItemsGeometryUpdated()
{
    positionIndex_.clear();   // the pass may have moved placeholders
    if (isVisible())
        UpdateVisibleItems();
}

// The object list.

GraphicsObjectListPagedWidget::GraphicsObjectListPagedWidget(QGraphicsItem* parent) : GraphicsListPagedWidget(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsObjectListPagedWidget::SetLoader(System::ASyncLoader* loader)
{
    GraphicsListPagedWidget::SetLoader(loader);
    if (!loader)
        return;
    connect(loader, SIGNAL(SignalNewObject(System::IActiveObjectPtr)), this,
            SLOT(OnNewObject(System::IActiveObjectPtr)), Qt::UniqueConnection);
    connect(loader, SIGNAL(SignalEOL()), this, SLOT(OnEOL()), Qt::UniqueConnection);
}

void GraphicsObjectListPagedWidget::OnNewObject(System::IActiveObjectPtr object)
{
    if (!object)
        return;
    SetLoadedCount(LoadedCount() + 1);
    SetBulkMode(true);
    AddSharedItem(&ClassIdOf<ActiveObjectButton>(), object);
    CheckPageFull();
    RemoveMoreItemButton();
}

void GraphicsObjectListPagedWidget::OnEOL()
{
    bulk_insertion_ = false;
    FinishLoading();
}
