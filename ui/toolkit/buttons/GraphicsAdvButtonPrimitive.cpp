#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

GraphicsAdvButtonPrimitive::GraphicsAdvButtonPrimitive(const QString& objectName, QGraphicsItem* parent,
                                                       QGraphicsVortWidget* first, StretchPolicy firstPolicy,
                                                       QGraphicsVortWidget* second, StretchPolicy secondPolicy,
                                                       QGraphicsVortWidget* third, StretchPolicy thirdPolicy,
                                                       Qt::Orientation orientation)
    : GraphicsButtonPrimitive(orientation, parent), items_{first, second, third}
{
    if (!objectName.isEmpty())
        SetObjectNameAndApplyTheme(this, objectName);
    else
        Core::Theme::ApplyWidgetStyle(this, false);
    AddButtonItem(first, firstPolicy);
    AddButtonItem(second, secondPolicy);
    AddButtonItem(third, thirdPolicy);
}

void GraphicsAdvButtonPrimitive::AddButtonItem(QGraphicsVortWidget* item, StretchPolicy policy)
{
    if (item)
        AddItem(item, policy);
}

void GraphicsAdvButtonPrimitive::Adopt(QGraphicsVortWidget* item)
{
    if (!item)
        return;
    if (auto* image = qobject_cast<GraphicsImagePrimitive*>(item))
        image_ = image;
    else if (auto* text = qobject_cast<GraphicsTextPrimitive*>(item))
        text_ = text;
    Core::Theme::ApplyWidgetStyle(item, false);
}

void GraphicsAdvButtonPrimitive::InsertItem(int index, QGraphicsVortWidget* item, StretchPolicy policy)
{
    GraphicsButtonPrimitive::InsertItem(index, item, policy);
    Adopt(item);
}

void GraphicsAdvButtonPrimitive::ReplaceItemAt(int index, QGraphicsVortWidget* item, StretchPolicy policy)
{
    GraphicsButtonPrimitive::ReplaceItemAt(index, item, policy);
    Adopt(item);
}

QGraphicsVortWidget* GraphicsAdvButtonPrimitive::ReplaceItem(QGraphicsVortWidget* oldItem, QGraphicsVortWidget* newItem,
                                                             StretchPolicy policy)
{
    QGraphicsVortWidget* old = GraphicsButtonPrimitive::ReplaceItem(oldItem, newItem, policy);
    if (old)
        Adopt(newItem);
    return old;
}

System::UIString GraphicsAdvButtonPrimitive::Text() const
{
    return text_ ? text_->text() : System::UIString::null;
}

void GraphicsAdvButtonPrimitive::SetText(const System::UIString& text)
{
    if (text_)
        text_->setText(text);
    updateGeometry();
}

int GraphicsAdvButtonPrimitive::textAlignment() const
{
    return text_ ? text_->alignment() : 0;
}

void GraphicsAdvButtonPrimitive::setTextAlignment(int alignment)
{
    if (text_)
        text_->setAlignment(alignment);
}

QString GraphicsAdvButtonPrimitive::textFontStyleName() const
{
    return text_ ? text_->fontStyleName() : QString();
}

void GraphicsAdvButtonPrimitive::setTextFontStyleName(const QString& name)
{
    if (text_)
        text_->setFontStyleName(name);
}

QMargins GraphicsAdvButtonPrimitive::textMargins() const
{
    return text_ ? text_->margins() : QMargins();
}

void GraphicsAdvButtonPrimitive::setTextMargins(const QMargins& margins)
{
    if (text_)
        text_->setMargins(margins);
}

QString GraphicsAdvButtonPrimitive::imageName() const
{
    return image_ ? image_->imageName() : QString();
}

void GraphicsAdvButtonPrimitive::setImageName(const QString& name)
{
    if (image_)
        image_->setImageName(name);
}

int GraphicsAdvButtonPrimitive::imageAlignment() const
{
    return image_ ? image_->alignment() : 0;
}

void GraphicsAdvButtonPrimitive::setImageAlignment(int alignment)
{
    if (image_)
        image_->setAlignment(alignment);
}

QPointF GraphicsAdvButtonPrimitive::imageOffset() const
{
    return image_ ? image_->imageOffset() : QPointF();
}

void GraphicsAdvButtonPrimitive::setImageOffset(const QPointF& offset)
{
    if (image_)
        image_->setImageOffset(offset);
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text,
                                                         QGraphicsItem* parent)
    : GraphicsTextButtonPrimitive(objectName, text, DefaultAlignment, parent)
{
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text,
                                                         int alignment, QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(objectName, parent, new GraphicsTextPrimitive(text, alignment), StretchExpanding)
{
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const System::UIString& text, int alignment,
                                                         QGraphicsItem* parent)
    : GraphicsTextButtonPrimitive(QString(), text, alignment, parent)
{
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const QString& objectName, QGraphicsItem* parent)
    : GraphicsTextButtonPrimitive(objectName, System::UIString(), DefaultAlignment, parent)
{
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(QGraphicsItem* parent)
    : GraphicsTextButtonPrimitive(QString(), System::UIString(), DefaultAlignment, parent)
{
}
