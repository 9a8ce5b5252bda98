// The map screen's widget: the map widget over the engine's drawing widget.
#include "cartography/screen/frame/CartoFrameMap.h"
#include "cartography/widget/CartoWidget.h"

#include "ui/framework/WidgetFactory.h"

QZ_WIDGET_FACTORY_ITEM(Cartography::CartoWidgetBase, Cartography::CartoWidget, Cartography::CartoFrameMap);
