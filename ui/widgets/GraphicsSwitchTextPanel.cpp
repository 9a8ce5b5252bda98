#include "ui/widgets/GraphicsSwitchTextPanel.h"

#include "ui/widgets/GraphicsSwitchButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

GraphicsSwitchTextPanel::GraphicsSwitchTextPanel(const System::UIString& text, QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent),
      text_(new GraphicsTextPrimitive(text, this)),
      switch_(new GraphicsSwitchButton(this))
{
    AddItem(text_, StretchExpanding);
    AddItem(switch_, StretchMinimal);
    ApplyTheme(this);
}
