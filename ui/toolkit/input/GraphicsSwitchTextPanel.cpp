#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"

#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/framework/TranslateKeyEvent.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QKeyEvent>

namespace {

// The action code of the select keys (space, Enter, Return, Select).
const int kSelectKeys = 14;

} // namespace

GraphicsSwitchTextPanel::GraphicsSwitchTextPanel(const System::UIString& text, QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent)
{
    const auto devices = Resolve<Core::IInputDevices>();
    if (!devices || devices->HasKeyboard())
        setFlag(ItemIsFocusable);
    setSpacing(0);
    setMargins(QMargins(0, 0, 0, 0));
    text_ = new GraphicsTextPrimitive(this);
    switch_ = new GraphicsSwitchButton(this);
    ApplyTheme(this);
    AddItem(text_, StretchExpanding);
    AddItem(switch_, StretchMinimal);
    text_->setText(text);
}

void GraphicsSwitchTextPanel::setFontStyleName(const QString& name)
{
    if (text_)
        text_->setFontStyleName(name);
}

void GraphicsSwitchTextPanel::keyPressEvent(QKeyEvent* event)
{
    if (System::TranslateKeyEvent(event) == kSelectKeys) {
        switch_->Toggle();
        event->accept();
        return;
    }
    GraphicsPanelPrimitive::keyPressEvent(event);
}
