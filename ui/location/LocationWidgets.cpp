#include "ui/location/LocationWidgets.h"

#include "location/position/LocationModule.h"
#include "ui/location/DetermineLocDlg.h"
#include "ui/location/LocationStateIndicatorWidget.h"
#include "ui/location/NavigatorWidget.h"

namespace Location {

namespace {

System::QZComponentBase* MakeDetermineLocDlg()
{
    return new DetermineLocDlg;
}

template <class IWidget, class Widget>
void InstallWidget()
{
    using Item = WidgetFactoryItem<IWidget, Widget, QGraphicsItem>;
    Item::Info::instance() = &Item::Create;
}

// The widgets are installed when this library loads, before any module is created.
const bool g_installed = (InstallLocationWidgets(), true);

} // namespace

void InstallLocationWidgets()
{
    InstalledDetermineLocDlgMaker() = &MakeDetermineLocDlg;
    LocationStateIndicatorController::InstalledViewMaker() = &LocationStateIndicatorWidget::MakeView;
    InstallWidget<INavigatorGraphicsWidgetVertical, NavigatorWidgetVertical>();
    InstallWidget<INavigatorGraphicsWidgetHorizontal, NavigatorWidgetHorizontal>();
}

} // namespace Location
