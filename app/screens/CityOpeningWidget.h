#pragma once

#include "app/screens/CityOpeningFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

// The opening screen's picture: a themed image ("CityOpeningWidget-Image"), a spacer
// ("CityOpeningWidget-Spacer") and "city is loading..." ("CityOpeningWidget-Text"), centred
// vertically. No progress, no input.
class CityOpeningWidget : public GraphicsPanelPrimitive,
                          public WidgetFactoryItem<ICityOpeningWidget, CityOpeningWidget, CityOpeningFrame>,
                          public ICityOpeningWidget
{
    Q_OBJECT
public:
    explicit CityOpeningWidget(CityOpeningFrame* frame);
    QGraphicsWidget* GetGraphicsWidget() override { return this; }
};
