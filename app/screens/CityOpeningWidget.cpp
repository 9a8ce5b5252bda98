#include "app/screens/CityOpeningWidget.h"

#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

QZ_WIDGET_FACTORY_ITEM(ICityOpeningWidget, CityOpeningWidget, CityOpeningFrame);

CityOpeningWidget::CityOpeningWidget(CityOpeningFrame*)
    : GraphicsPanelPrimitive(Qt::Vertical)
{
    AddItem(new GraphicsPlaceHolderPrimitive, StretchExpanding);
    AddItem(new GraphicsImagePrimitive(nullptr, QStringLiteral("CityOpeningWidget-Image")), StretchPreferred);
    AddItem(new GraphicsPlaceHolderPrimitive(QStringLiteral("CityOpeningWidget-Spacer")), StretchPreferred);
    AddItem(new GraphicsTextPrimitive(QStringLiteral("CityOpeningWidget-Text"),
                                      System::UIString("CityOpeningFrame", "city is loading...")),
            StretchPreferred);
    AddItem(new GraphicsPlaceHolderPrimitive, StretchExpanding);
    Core::Theme::ApplyWidgetStyle(this, false);
}
