#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include "core/settings/Theme.h"
#include "ui/framework/SimpleButton.h"

QSimpleButtonGraphicsItem::QSimpleButtonGraphicsItem(Qt::Orientation orientation, QGraphicsItem* parent,
                                                     System::ISimpleButton* button)
    : GraphicsButtonPrimitive(orientation, parent), button_(button)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    if (!button)
        return;
    SetObjectNameAndApplyTheme(this, button->GetObjectName());
    if (auto* object = dynamic_cast<QObject*>(button))
        connect(this, SIGNAL(SignalClicked()), object, SLOT(OnClick()));
    const int state = button->GetCheckState();
    if (state == 1 || state == 2) {
        SetCheckable(true);
        setChecked(state == 1);
    }
}
