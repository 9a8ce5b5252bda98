#include "ui/widgets/IndoorElevatorWidget.h"

#include "core/indoor/IIndoorGuiData.h"
#include "system/registry/Resolve.h"

#include <QGraphicsSceneResizeEvent>
#include <QPropertyAnimation>

namespace Cartography {

ElevatorButtonText::ElevatorButtonText(const System::UIString& caption, GraphicsButtonPrimitive* button,
                                       QGraphicsItem* parent)
    : GraphicsTextPrimitive(caption, parent), button_(button)
{
    if (button)
        connect(button, &GraphicsButtonPrimitive::SignalToggled, this, &ElevatorButtonText::ButtonClicked);
    ApplyTheme(this);
}

const GraphicsFontSpec& ElevatorButtonText::fontSpec() const
{
    const auto* button = qobject_cast<const GraphicsButtonPrimitive*>(button_.data());
    if (button && button->IsChecked() && button->isEnabled())
        return checkedFont_;
    return GraphicsTextPrimitive::fontSpec();
}

void ElevatorButtonText::setFontStyleName(const QString& name)
{
    checkedFont_ = GraphicsFontSpec(name + QStringLiteral("-checked"));
    GraphicsTextPrimitive::setFontStyleName(name);
}

void ElevatorButtonText::ButtonClicked() { UpdateText(); }

ElevatorButtonPanel::ElevatorButtonPanel(const System::UIString& caption, GraphicsButtonPrimitive* button,
                                         QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent), caption_(new ElevatorButtonText(caption, button, this))
{
    AddItem(caption_, StretchExpanding);
    pin_ = new GraphicsImagePrimitive(this);
    SetObjectNameAndApplyTheme(pin_, QStringLiteral("IndoorElevatorButtonPin"));
    pin_->setOpacity(0);
}

void ElevatorButtonPanel::SetPinVisible(bool visible)
{
    pin_->setOpacity(visible ? 1 : 0);
    UpdateLayout();
}

void ElevatorButtonPanel::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GraphicsPanelPrimitive::resizeEvent(event);
    const QMargins m = margins();
    const qreal width = size().width();
    const QSizeF pin = pin_->SizeHintForWidth(static_cast<int>(width));
    pin_->setGeometry(m.left() + (width - pin.width()) * 0.5, size().height() - m.bottom() - pin.height(), pin.width(),
                      pin.height());
}

IndoorElevatorButton::IndoorElevatorButton(const System::UIString& caption, const Core::IndoorPlanData& plan,
                                           QGraphicsItem* parent)
    : GraphicsRadioButton(parent, QStringLiteral("IndoorElevatorButton")), plan_(plan),
      panel_(new ElevatorButtonPanel(caption, this, this))
{
    AddItem(panel_, StretchExpanding);
    connect(this, &GraphicsButtonPrimitive::SignalClicked, this, &IndoorElevatorButton::EmitIndoorButtonClicked);
    ApplyTheme(this);
}

void IndoorElevatorButton::SetMarked(bool marked)
{
    if (panel_)
        panel_->SetPinVisible(marked);
    UpdateLayout();
}

void IndoorElevatorButton::EmitIndoorButtonClicked() { emit SignalIndoorButtonClicked(plan_); }

IndoorElevatorButtonTop::IndoorElevatorButtonTop(const System::UIString& caption, const Core::IndoorPlanData& plan,
                                                 QGraphicsItem* parent)
    : IndoorElevatorButton(caption, plan, parent)
{
    ApplyTheme(this);
}

IndoorElevatorButtonBottom::IndoorElevatorButtonBottom(const System::UIString& caption,
                                                       const Core::IndoorPlanData& plan, QGraphicsItem* parent)
    : IndoorElevatorButton(caption, plan, parent)
{
    ApplyTheme(this);
}

IndoorElevatorContentWidgetWithScroll::IndoorElevatorContentWidgetWithScroll(
    const boost::shared_ptr<Core::IBuildingIndoorData>& building, int initialFloorIndex, QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent)
{
    list_ = new FadedListWidget(this);
    connect(list_, &FadedListWidget::SignalGeometryUpdated, this,
            &IndoorElevatorContentWidgetWithScroll::OnListGeometryUpdated);
    auto* clip = new GraphicsPanelPrimitive(Qt::Horizontal);
    SetObjectNameAndApplyTheme(clip, QStringLiteral("IndoorContentPanel"));
    clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    clip->AddItem(list_, StretchPreferred);
    AddItem(clip, StretchPreferred);
    if (building)
        BuildFloors(building, initialFloorIndex);
    ApplyTheme(this);
    setOpacity(0);
}

void IndoorElevatorContentWidgetWithScroll::BuildFloors(const boost::shared_ptr<Core::IBuildingIndoorData>& building,
                                                        int initialFloorIndex)
{
    const QList<Core::IndoorPlanData>& plans = building->GetPlans();
    if (plans.isEmpty())
        return;
    const auto gui = Resolve<Core::IIndoorGuiData>();
    const std::uint32_t chosen = initialFloorIndex >= 0 && initialFloorIndex < plans.size()
                                     ? plans[initialFloorIndex].plan_id
                                     : building->GetCurrentPlan().plan_id;
    for (int i = plans.size() - 1; i >= 0; --i) {
        const Core::IndoorPlanData& plan = plans[i];
        const System::UIString caption = gui ? gui->GetFloorCaption(plan, i) : System::UIString();
        IndoorElevatorButton* button = nullptr;
        if (list_->Count() == 0)
            button = new IndoorElevatorButtonTop(caption, plan, this);
        else if (list_->Count() == plans.size() - 1)
            button = new IndoorElevatorButtonBottom(caption, plan, this);
        else
            button = new IndoorElevatorButton(caption, plan, this);
        connect(button, &IndoorElevatorButton::SignalIndoorButtonClicked, this,
                &IndoorElevatorContentWidgetWithScroll::SignalFloorClicked);
        connect(button, &IndoorElevatorButton::SignalIndoorButtonClicked, this,
                &IndoorElevatorContentWidgetWithScroll::OnButtonClicked);
        list_->AddItem(button, 0);
        buttons_.append(button);
        if (plan.plan_id == chosen) {
            button->setChecked(true);
            list_->SetCheckedIndex(list_->Count() - 1, false);
        }
    }
    if (buttons_.size() == 1) {
        list_->SetCheckedIndex(0, false);
        buttons_.front()->setChecked(false);
        buttons_.front()->SetCheckable(false);
        buttons_.front()->setEnabled(false);
    }
}

QList<IndoorElevatorButton*> IndoorElevatorContentWidgetWithScroll::Buttons() const
{
    QList<IndoorElevatorButton*> result;
    for (const auto& button : buttons_)
        if (button)
            result.append(button);
    return result;
}

void IndoorElevatorContentWidgetWithScroll::OnButtonClicked()
{
    for (int i = 0; i < list_->Count(); ++i) {
        auto* button = dynamic_cast<GraphicsButtonPrimitive*>(list_->ItemAt(i));
        if (button && button->IsChecked()) {
            list_->SetCheckedIndex(i, true);
            return;
        }
    }
}

void IndoorElevatorContentWidgetWithScroll::OnSetMarkedPlans(Core::PlanDataKeysSet plans_keys)
{
    for (IndoorElevatorButton* button : Buttons())
        button->SetMarked(plans_keys.contains(button->Plan().Key()));
}

void IndoorElevatorContentWidgetWithScroll::OnListGeometryUpdated(int new_content_h)
{
    if (static_cast<int>(list_->size().height()) > new_content_h) {
        setGeometry(QRectF(pos(), QSizeF(size().width(), new_content_h)));
        list_->UpdateItemsGeometry();
    }
    auto* animation = new QPropertyAnimation(this, "opacity", this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InQuad);
    animation->setDuration(showAnimationPeriod_);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

IndoorElevatorWidget::IndoorElevatorWidget(int initialFloorIndex, QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent), initialFloorIndex_(initialFloorIndex)
{
    ApplyTheme(this);
}

void IndoorElevatorWidget::SetBuildingIndoorData(const boost::shared_ptr<Core::IBuildingIndoorData>& building)
{
    Clear();
    content_ = new IndoorElevatorContentWidgetWithScroll(building, initialFloorIndex_);
    connect(content_.data(), &IndoorElevatorContentWidgetWithScroll::SignalFloorClicked, this,
            &IndoorElevatorWidget::SignalFloorChosen);
    AddItem(content_, StretchExpanding);
}

void IndoorElevatorWidget::ApplyAlignment(Qt::Alignment alignment)
{
    const bool right = (alignment & Qt::AlignRight) && !disableRightLayout_;
    const QSizeF s = right ? rightAlignSize_ : leftAlignSize_;
    const QMargins m = right ? rightAlignMargins_ : leftAlignMargins_;
    const QSizeF full(s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom());
    setMinimumSize(full);
    setMaximumSize(full);
    GraphicsPanelPrimitive::setMargins(m);
}

void IndoorElevatorWidget::OnSetMarkedPlans(Core::PlanDataKeysSet plans_keys)
{
    if (content_)
        content_->OnSetMarkedPlans(plans_keys);
}

} // namespace Cartography
