#include "ui/widgets/GraphicsTextButtonPrimitive.h"

#include "ui/widgets/GraphicsTextPrimitive.h"

GraphicsTextButtonPrimitive::GraphicsTextButtonPrimitive(const QString& objectName, QGraphicsItem* parent)
    : GraphicsButtonPrimitive(parent), text_(new GraphicsTextPrimitive(System::UIString(), this))
{
    AddItem(text_, StretchExpanding);
    SetObjectNameAndApplyTheme(this, objectName);
}

void GraphicsTextButtonPrimitive::SetText(const System::UIString& text)
{
    text_->SetText(text);
    UpdateLayout();
}

System::UIString GraphicsTextButtonPrimitive::Text() const
{
    return text_->Text();
}
