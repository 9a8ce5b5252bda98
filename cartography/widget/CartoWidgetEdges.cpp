// The map widget's controls on the map's edges.
#include "cartography/widget/CartoWidget.h"

#include "cartography/edges/EdgeWidgetsContainer.h"
#include "cartography/edges/ICartoEdgeWidgets.h"

#include "core/settings/Directories.h"
#include "core/settings/ISettings.h"
#include "location/device/IInputDevices.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QFileInfo>

namespace Cartography {

namespace {

const int edgeTop = 0;
const int edgeBottom = 1;
const int edgeRight = 3;

GraphicsAdvButtonPrimitive* MakeTopButton(const QString& name)
{
    return new GraphicsAdvButtonPrimitive(name, nullptr, new GraphicsImagePrimitive(), GraphicsPanelPrimitive::StretchPreferred);
}

} // namespace

bool CartoWidget::HasTouchScreen()
{
    const auto devices = Resolve<Core::IInputDevices>();
    return devices && devices->HasTouchScreen();
}

void CartoWidget::RemoveEdgeWidgets(const QList<int>& ids)
{
    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (!edges)
        return;
    const QList<int> copy = ids;
    for (int id : copy)
        edges->DeleteWidget(id);
}

int CartoWidget::AddEdgeWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority,
                               QList<int>& ids)
{
    const auto edges = Resolve<ICartoEdgeWidgets>();
    const int id = edges ? edges->AddWidget(widget, edge, alignment, priority) : -1;
    if (id >= 0)
        ids.append(id);
    else
        delete widget;
    return id;
}

void CartoWidget::BuildZoomPanel()
{
    RemoveEdgeWidgets(rightIds_);
    rightIds_.clear();
    zoomPanel_ = nullptr;
    if (!HasTouchScreen() || !Resolve<ICartoEdgeWidgets>())
        return;
    auto* panel = new ZoomPanel;
    connect(panel, &ZoomPanel::SignalZoomPressed, this, &CartoWidget::OnZoomPressed);
    connect(panel, &ZoomPanel::SignalZoomReleased, this, &CartoWidget::OnZoomReleased);
    if (AddEdgeWidget(panel, edgeRight, Qt::AlignTop, 2, rightIds_) >= 0)
        zoomPanel_ = panel;
}

void CartoWidget::RemoveJamWidgets()
{
    RemoveEdgeWidgets(jamIds_);
    jamIds_.clear();
    jamPanelId_ = -1;
}

void CartoWidget::BuildTopButtons()
{
    RemoveEdgeWidgets(topIds_);
    topIds_.clear();
    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (!edges)
        return;
    if (!HasTouchScreen()) {
        edges->SetEdgeVisible(edgeTop, false);
        return;
    }
    auto* screenFrame = dynamic_cast<System::IScreenFrame*>(frame_.data());
    if (!screenFrame || screenFrame->GetAnimationSettings().contextMenu != 2) {
        auto* mainMenu = MakeTopButton(QStringLiteral("CartoWidget_MainMenuButton"));
        connect(mainMenu, &GraphicsButtonPrimitive::SignalClicked, this, &CartoWidget::OnGotoMainMenu);
        AddEdgeWidget(mainMenu, edgeTop, Qt::AlignLeft, 0, topIds_);
    }
    auto* action = MakeTopButton(QStringLiteral("CartoWidget_ActionButton"));
    if (auto* manager = dynamic_cast<QObject*>(Resolve<System::IScreenManager>().get()))
        connect(action, SIGNAL(SignalClicked()), manager, SIGNAL(SignalActionButtonClicked()));
    AddEdgeWidget(action, edgeTop, Qt::AlignRight, 0, topIds_);
}

QString CartoWidget::ReadTestButtonText(const QString& group, const QString& key, const QString& defaultValue)
{
    const QString additional = Core::AdditionalConfPath();
    if (!additional.isEmpty() && QFileInfo::exists(additional)) {
        if (const auto entry = Core::MakeFileSettingEntry(additional, QString())) {
            entry->BeginGroup(group);
            bool found = false;
            const QString value = entry->GetString(key, QString(), &found);
            if (found)
                return value;
            entry->EndGroup();
        }
    }
    const auto entry = Core::GetSettingEntry(group, 0);
    return entry ? entry->GetString(key, defaultValue) : defaultValue;
}

void CartoWidget::BuildTestButtons()
{
    RemoveEdgeWidgets(bottomIds_);
    bottomIds_.clear();
    if (!Resolve<ICartoEdgeWidgets>() || !Core::IsDeveloperBuild() || !Core::IsTestability())
        return;
    for (const char* key : {"Button1", "Button2"}) {
        const QString label = ReadTestButtonText(QStringLiteral("CartoTagLogButtons"), QLatin1String(key), QString());
        if (label.isEmpty())
            continue;
        auto* text = new GraphicsTextPrimitive();
        text->setText(System::UIString(label));
        text->setAlignment(0x1084);
        auto* button = new GraphicsAdvButtonPrimitive(QStringLiteral("CartoWidget_TestButton"), nullptr, text,
                                                      GraphicsPanelPrimitive::StretchFixed);
        button->setOpacity(0.65);
        connect(button, &GraphicsButtonPrimitive::SignalClicked, this, &CartoWidget::OnTestButtonClicked);
        AddEdgeWidget(button, edgeBottom, Qt::AlignLeft, 0, bottomIds_);
    }
}

void CartoWidget::OnTestButtonClicked()
{
    auto* button = qobject_cast<GraphicsAdvButtonPrimitive*>(sender());
    if (!button || !Core::IsTestability())
        return;
    QString label;
    for (QGraphicsItem* child : button->childItems())
        if (auto* text = dynamic_cast<GraphicsTextPrimitive*>(child))
            label = text->text().toString();
    QZ_LOG(-1, "ButtonClicked", QStringLiteral("CartoTagLogButtons click ") + label);
}

void CartoWidget::NotifyPositionTrackers(bool byUser)
{
    CartoWidgetBase::NotifyPositionTrackers(byUser);
    if (!zoomPanel_)
        return;
    const float scale = GetMapPosition().scale;
    zoomPanel_->EnableZoomIn(scale > GetMinScale());
    zoomPanel_->EnableZoomOut(scale < GetMaxScale());
}

void CartoWidget::OnZoomPressed(ZoomPanel::ZoomDirection direction)
{
    if (direction == ZoomPanel::ZoomIn)
        ZoomInTap().Press();
    else if (direction == ZoomPanel::ZoomOut)
        ZoomOutTap().Press();
}

void CartoWidget::OnZoomReleased(ZoomPanel::ZoomDirection direction)
{
    if (direction == ZoomPanel::ZoomIn)
        ZoomInTap().Release();
    else if (direction == ZoomPanel::ZoomOut)
        ZoomOutTap().Release();
}

void CartoWidget::OnGotoMainMenu()
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->ShowMainMenu(false);
}

} // namespace Cartography
