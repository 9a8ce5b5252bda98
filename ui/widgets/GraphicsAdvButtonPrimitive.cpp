#include "ui/widgets/GraphicsAdvButtonPrimitive.h"

#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

GraphicsAdvButtonPrimitive::GraphicsAdvButtonPrimitive(const QString& objectName, QGraphicsItem* parent,
                                                       QGraphicsVortWidget* first, StretchPolicy firstPolicy,
                                                       QGraphicsVortWidget* second, StretchPolicy secondPolicy,
                                                       QGraphicsVortWidget* third, StretchPolicy thirdPolicy)
    : GraphicsButtonPrimitive(parent)
{
    if (!objectName.isEmpty())
        SetObjectNameAndApplyTheme(this, objectName);
    AddButtonItem(first, firstPolicy);
    AddButtonItem(second, secondPolicy);
    AddButtonItem(third, thirdPolicy);
}

void GraphicsAdvButtonPrimitive::AddButtonItem(QGraphicsVortWidget* item, StretchPolicy policy)
{
    if (!item)
        return;
    AddItem(item, policy);
    if (auto* text = dynamic_cast<GraphicsTextPrimitive*>(item))
        text_ = text;
    ApplyTheme(item);
}

System::UIString GraphicsAdvButtonPrimitive::GetText() const
{
    return text_ ? text_->text() : System::UIString::null;
}

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text,
                                                         int alignment, QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(objectName, parent, new GraphicsTextPrimitive(text), StretchExpanding)
    , alignment_(alignment)
{
}
