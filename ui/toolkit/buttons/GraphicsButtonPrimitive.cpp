#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"

#include <QGraphicsSceneMouseEvent>

GraphicsButtonPrimitive::GraphicsButtonPrimitive(Qt::Orientation orientation, QGraphicsItem* parent,
                                                 Qt::WindowFlags flags)
    : GraphicsPanelPrimitive(orientation, parent)
{
    if (flags)
        setWindowFlags(flags);
    const auto devices = Resolve<Core::IInputDevices>();
    setFlag(ItemIsFocusable, !devices || devices->HasKeyboard());
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsButtonPrimitive::GraphicsButtonPrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : GraphicsButtonPrimitive(Qt::Horizontal, parent, flags)
{
}

GraphicsButtonPrimitive::~GraphicsButtonPrimitive()
{
    clicked_.disconnect_all_slots();
}

boost::signals2::connection GraphicsButtonPrimitive::ConnectClicked(const std::function<void()>& callback)
{
    return clicked_.connect(callback);
}

void GraphicsButtonPrimitive::Click()
{
    clicked_();
    emit SignalClicked();
}

bool GraphicsButtonPrimitive::SetPressed(bool pressed)
{
    if (pressed == IsPressed())
        return false;
    SetFlag(FlagPressed, pressed);
    if (pressed)
        EmitPressed();
    else
        EmitReleased();
    return true;
}

void GraphicsButtonPrimitive::ToggleIfCheckable()
{
    if (IsCheckable())
        setChecked(!IsChecked());
}

void GraphicsButtonPrimitive::setChecked(bool checked)
{
    SetCheckedState(checked);
}

void GraphicsButtonPrimitive::SetCheckedState(bool checked)
{
    if (checked == IsChecked())
        return;
    SetFlag(FlagChecked, checked);
    update();
    EmitToggled(checked);
}

namespace {

bool IsStateMask(int mask)
{
    return (mask & (QGraphicsVortWidget::FlagChecked | QGraphicsVortWidget::FlagPressed
                    | GraphicsButtonPrimitive::FlagPassedOn)) != 0;
}

} // namespace

void GraphicsButtonPrimitive::SetFlags(int flags)
{
    QGraphicsVortWidget::SetFlags(flags);
    for (int i = 0; i < ItemCount(); ++i) {
        QGraphicsVortWidget* item = ItemAt(i);
        if (item && !(IsStateMask(flags) && qobject_cast<GraphicsButtonPrimitive*>(item)))
            item->SetFlags(flags);
    }
}

void GraphicsButtonPrimitive::SetFlag(int mask, bool on)
{
    QGraphicsVortWidget::SetFlag(mask, on);
    for (int i = 0; i < ItemCount(); ++i) {
        QGraphicsVortWidget* item = ItemAt(i);
        if (item && !(IsStateMask(mask) && qobject_cast<GraphicsButtonPrimitive*>(item)))
            item->SetFlag(mask, on);
    }
}

QSharedPointer<GraphicsBackground> GraphicsButtonPrimitive::StateBackground(int key, const QString& suffix)
{
    const auto cached = stateBackgrounds_.constFind(key);
    if (cached != stateBackgrounds_.constEnd())
        return *cached;
    QSharedPointer<GraphicsBackground> background;
    if (const auto manager = Resolve<System::IBackgroundManager>())
        background = manager->GetBackground(backgroundName() + QLatin1Char(';') + suffix);
    if (!background)
        background = GraphicsPanelPrimitive::Background();
    stateBackgrounds_.insert(key, background);
    return background;
}

QSharedPointer<GraphicsBackground> GraphicsButtonPrimitive::Background()
{
    if (!isEnabled())
        return GraphicsPanelPrimitive::Background();
    if (IsPressed())
        return StateBackground(FlagPressed, pressedSuffix);
    if (isHighLighted() || !IsChecked())
        return GraphicsPanelPrimitive::Background();
    if (HasActiveFocus())
        return StateBackground(FlagPassedOn, focusedSuffix + QLatin1Char('-') + checkedSuffix);
    return StateBackground(FlagChecked, checkedSuffix);
}

bool GraphicsButtonPrimitive::sceneEvent(QEvent* event)
{
    if (event->type() == QEvent::UngrabMouse && SetPressed(false))
        update();
    return GraphicsPanelPrimitive::sceneEvent(event);
}

void GraphicsButtonPrimitive::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!contains(event->pos())) {
        event->ignore();
        return;
    }
    if (SetPressed(true))
        update();
    event->accept();
}

void GraphicsButtonPrimitive::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = IsPressed();
    if (SetPressed(false))
        update();
    if (!wasPressed || !contains(event->pos()))
        return;
    ToggleIfCheckable();
    Click();
    event->accept();
}
