#include "cartography/widgets/CartoHelp.h"

#include "core/settings/Theme.h"
#include "system/registry/ComponentRegistry.h"

#include <algorithm>
#include <climits>

namespace Cartography {

CartoHelp::CartoHelp() : QZComponentBase("CartoHelp") {}

void CartoHelp::Initialize()
{
    Core::Theme::ApplyStyle(this, nullptr, false);
    timer_.setSingleShot(true);
    connect(&timer_, SIGNAL(timeout()), this, SLOT(OnShowHelpTimeout()));
}

void CartoHelp::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICartoHelp>(this, "route_point_picker");
    System::ComponentPrivate::RegisterInterface<CartoHelp>(this);
}

void CartoHelp::Show(const QString& name, int seconds)
{
    if (name == imageName_)
        return;
    imageName_ = name;
    emit SignalChangeImage(imageName_);
    emit SignalStatusChanged();
    const qint64 time = seconds < 1 ? showTimeout_ : seconds;
    // A time too long for the timer is the longest it can wait.
    timer_.start(int(std::clamp<qint64>(time * 1000, 0, INT_MAX)));
}

void CartoHelp::Hide(const QString& name)
{
    if (!name.isEmpty() && name != imageName_)
        return;
    timer_.stop();
    if (!imageName_.isNull())
        imageName_ = QString();
    emit SignalChangeImage(QString());
    emit SignalStatusChanged();
}

bool CartoHelp::IsShown()
{
    return !imageName_.isEmpty();
}

CartoHelpGraphicsWidget* CartoHelp::CreateWidget(QGraphicsItem* parent)
{
    auto* widget = new CartoHelpGraphicsWidget(parent);
    connect(this, SIGNAL(SignalChangeImage(QString)), widget, SLOT(OnSignalChangeImage(QString)));
    if (timer_.isActive() && !imageName_.isEmpty()) {
        emit SignalChangeImage(imageName_);
        emit SignalStatusChanged();
    }
    return widget;
}

void CartoHelp::OnShowHelpTimeout()
{
    Hide(QString());
}

CartoHelpGraphicsWidget::CartoHelpGraphicsWidget(QGraphicsItem* parent) : GraphicsImagePrimitive(parent)
{
    setAlignment(0x1084);
    Core::Theme::ApplyWidgetStyle(this, false);
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(4.0);
    setEnabled(false);
    hide();
}

QString CartoHelpGraphicsWidget::ImageNameForState() const
{
    return defaultSuffix;
}

void CartoHelpGraphicsWidget::ApplyTheme()
{
    GraphicsImagePrimitive::ApplyTheme();
    Core::Theme::ApplyWidgetStyle(this, false);
}

void CartoHelpGraphicsWidget::SetParentObject(QObject* parent)
{
    setParent(parent);
}

void CartoHelpGraphicsWidget::OnSignalChangeImage(const QString& name)
{
    setImageName(name);
}

} // namespace Cartography
