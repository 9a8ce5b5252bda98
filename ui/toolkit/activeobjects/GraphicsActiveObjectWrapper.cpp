#include "ui/toolkit/activeobjects/GraphicsActiveObjectWrapper.h"

#include "ui/framework/DeferredDeleter.h"

#include <QGraphicsSceneResizeEvent>

GraphicsActiveObjectWrapper::GraphicsActiveObjectWrapper(QGraphicsItem* parent) : QGraphicsVortWidget(parent) {}

void GraphicsActiveObjectWrapper::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == object_)
        return;
    QGraphicsWidget* previous = content_;
    object_ = BuildContent(object);
    if (!content_)
        return;
    if (content_->parentItem() != this)
        content_->setParentItem(this);
    if (content_ != previous) {
        ApplyTheme(content_);
        content_->setGeometry(QRectF(QPointF(0, 0), size()));
    }
}

void GraphicsActiveObjectWrapper::ReleaseContent()
{
    if (!content_)
        return;
    QGraphicsWidget* content = content_;
    content_.clear();
    if (auto* made = dynamic_cast<IGraphicsActiveObject*>(content))
        made->DeferredDelete(false);
    else
        System::DisposeGraphicsItem(content);
}

void GraphicsActiveObjectWrapper::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    if (content_)
        content_->setGeometry(QRectF(QPointF(0, 0), event->newSize()));
}

QSizeF GraphicsActiveObjectWrapper::SizeHintForWidth(int width) const
{
    const auto* inner = qobject_cast<const QGraphicsVortWidget*>(content_.data());
    return inner ? inner->SizeHintForWidth(width) : QSizeF(0, 0);
}

QSizeF GraphicsActiveObjectWrapper::SizeHintForHeight(int height) const
{
    const auto* inner = qobject_cast<const QGraphicsVortWidget*>(content_.data());
    return inner ? inner->SizeHintForHeight(height) : QSizeF(0, 0);
}
