#include "ui/toolkit/buttons/GraphicsFlowItemPrimitive.h"

#include "core/settings/Theme.h"

GraphicsFlowItemPrimitive::GraphicsFlowItemPrimitive(const QString& objectName, const System::UIString& text)
    : GraphicsTextButtonPrimitive(QString(), text, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    SetObjectNameAndApplyTheme(this, objectName);
}
