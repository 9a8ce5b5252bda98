#include "ui/location/NavigatorWidget.h"

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/panels/GraphicsRotatedImage.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

QZ_WIDGET_FACTORY_ITEM(Location::INavigatorGraphicsWidgetVertical, NavigatorWidgetVertical, QGraphicsItem);
QZ_WIDGET_FACTORY_ITEM(Location::INavigatorGraphicsWidgetHorizontal, NavigatorWidgetHorizontal, QGraphicsItem);

namespace {

constexpr float kRenderStepDegrees = 5.0f;

} // namespace

NavigatorWidget::NavigatorWidget(QGraphicsItem* parent, Qt::Orientation orientation, const QString& insteadName)
    : GraphicsPanelPrimitive(orientation, parent),
      distanceLabel_(new GraphicsTextPrimitive(System::UIString(), nullptr)),
      compassImage_(new GraphicsRotatedImage(QStringLiteral("NavigatorWidget-compass"), this, true, kRenderStepDegrees)),
      insteadImage_(new GraphicsImagePrimitive(this, insteadName))
{
    compassImage_->SetAngle(0.0f);
    compassImage_->SetRotationMode(0);
    compassImage_->hide();
    insteadImage_->setVisible(!insteadName.isEmpty());
    if (orientation == Qt::Horizontal) {
        AddItem(distanceLabel_, StretchMinimal);
        AddItem(compassImage_, StretchMinimal);
        AddItem(insteadImage_, StretchMinimal);
    } else {
        AddItem(insteadImage_, StretchMinimal);
        AddItem(compassImage_, StretchMinimal);
        AddItem(distanceLabel_, StretchMinimal);
    }
    ApplyThemeToAll();
}

void NavigatorWidget::ApplyThemeToAll()
{
    ApplyTheme(distanceLabel_);
    ApplyTheme(compassImage_);
    ApplyTheme(insteadImage_);
    ApplyTheme(this);
}

void NavigatorWidget::SetActiveObject(boost::shared_ptr<System::IActiveObject> object)
{
    if (!object) {
        compassImage_->SetAngle(0.0f);
        compassImage_->SetRotationMode(0);
        compassImage_->hide();
        insteadImage_->show();
    }
    Location::NavigatorGraphicsBase::SetActiveObject(std::move(object));
}

void NavigatorWidget::SetAngle(float angle)
{
    insteadImage_->hide();
    compassImage_->show();
    compassImage_->SetAngle(angle);
    UpdateLayout();
}

void NavigatorWidget::SetDistanceText(const System::UIString& text)
{
    distanceLabel_->setText(text);
    UpdateLayout();
}

NavigatorWidgetVertical::NavigatorWidgetVertical(QGraphicsItem* parent)
    : NavigatorWidget(parent, Qt::Vertical, QStringLiteral("NavigatorWidgetVertical_image_instead_compass"))
{
    ApplyThemeToAll();
}

NavigatorWidgetHorizontal::NavigatorWidgetHorizontal(QGraphicsItem* parent)
    : NavigatorWidget(parent, Qt::Horizontal, QString())
{
    ApplyThemeToAll();
}
