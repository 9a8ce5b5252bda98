#include "cartography/widgets/CartoZoomHelpManager.h"

#include "core/common/ICartoHelp.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"

namespace Cartography {

namespace {

const QString zoom_help = QStringLiteral("zoom_help");

} // namespace

bool CartoZoomHelpManager::NeedShowZoomHelp() const
{
    if (shown_)
        return false;
    const auto devices = Resolve<Core::IInputDevices>();
    if (devices && devices->HasTouchScreen())
        return false;
    return Resolve<ICartoHelp>() != nullptr;
}

void CartoZoomHelpManager::ShowZoomHelp()
{
    const auto help = Resolve<ICartoHelp>();
    if (!help)
        return;
    shown_ = true;
    help->Show(zoom_help, -1);
}

CartoLoadingWidget::CartoLoadingWidget(QGraphicsItem* parent) : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    AddItem(new GraphicsPlaceHolderPrimitive(this), StretchExpanding);
    ApplyTheme();
}

} // namespace Cartography
