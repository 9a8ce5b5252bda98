#include "ui/manager/ModalDialogFrame.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsScene>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

QObject* ScreenManagerObject()
{
    return dynamic_cast<QObject*>(Resolve<System::IScreenManager>().get());
}

GraphicsTextPrimitive* MakeButtonLabel(GraphicsButtonPrimitive* button, const System::UIString& text, int side)
{
    auto* label = new GraphicsTextPrimitive(text);
    label->setFontStyleName(button->fontStyleName());
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(label, side == 1 ? QStringLiteral("ContextPanelButtonLeft-Android")
                                                                     : QStringLiteral("ContextPanelButtonRight-Android"));
    return label;
}

} // namespace

DialogControlPanel::DialogControlPanel(ModalDialogFrame* frame, QObject* receiver, const char* slot)
    : GraphicsControlPanel(ScreenManagerObject(), frame)
    , frame_(frame)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(this, QStringLiteral("ContextPanel-Android"));
    if (receiver && slot && *slot)
        connect(this, SIGNAL(SignalButtonClicked(System::IModalDialog::PanelButton)), receiver, slot);
    for (int side : {1, 0}) {
        GraphicsButtonPrimitive* button = Button(side);
        Core::Theme::ApplyWidgetStyle(button, false);
        connect(button, SIGNAL(SignalClicked()), this, side == 1 ? SLOT(OnClickLeft()) : SLOT(OnClickRight()));
        button->AddItem(MakeButtonLabel(button, System::UIString(), side), StretchPreferred);
    }
    resize(50, GetHeight());
    UpdateButtons();
}

void DialogControlPanel::UpdateButtons()
{
    System::IModalDialog* dialog = frame_ ? frame_->Dialog() : nullptr;
    for (int panelButton : {System::IModalDialog::LeftButton, System::IModalDialog::RightButton}) {
        const int side = panelButton == System::IModalDialog::LeftButton ? 1 : 0;
        GraphicsButtonPrimitive* button = Button(side);
        const System::UIString text = dialog ? dialog->GetButtonText(panelButton) : System::UIString();
        if (text.isEmpty()) {
            SetButtonShown(side, false);
            continue;
        }
        button->ReplaceItemAt(0, MakeButtonLabel(button, text, side), StretchExpanding);
        button->setEnabled(dialog->IsButtonEnabled(panelButton));
        SetButtonShown(side, true);
        button->UpdateLayout();
    }
    UpdateLayout();
}

void DialogControlPanel::OnClickLeft()
{
    emit SignalButtonClicked(System::IModalDialog::LeftButton);
}

void DialogControlPanel::OnClickRight()
{
    emit SignalButtonClicked(System::IModalDialog::RightButton);
}

ModalDialogFrame::ModalDialogFrame(System::IModalDialogPtr dialog) : dialog_(std::move(dialog))
{
    const System::UIString caption = dialog_->GetCaption();
    if (!caption.isEmpty())
        caption_ = new DialogCaption(caption, this);
    controlPanel_ =
        new DialogControlPanel(this, this, SLOT(OnButtonClicked(System::IModalDialog::PanelButton)));
    if (QGraphicsWidget* widget = dialog_->GetWidget())
        widget->setParentItem(this);
    setZValue(7.0);
    setVisible(false);
}

ModalDialogFrame::~ModalDialogFrame()
{
    if (QGraphicsWidget* widget = dialog_ ? dialog_->GetWidget() : nullptr) {
        if (widget->scene())
            widget->scene()->removeItem(widget);
        widget->setParentItem(nullptr);
    }
    dialog_.reset();
}

void ModalDialogFrame::Update(int flags)
{
    if (flags & 2)
        controlPanel_->UpdateButtons();
    if (flags & 1)
        OnResize();
}

void ModalDialogFrame::OnButtonClicked(System::IModalDialog::PanelButton btn)
{
    if (closing_)
        return;
    if (auto* object = dynamic_cast<QObject*>(dialog_.get())) {
        QMetaObject::invokeMethod(object, "SignalButtonClicked", Qt::DirectConnection,
                                  Q_ARG(System::IModalDialog*, dialog_.get()),
                                  Q_ARG(System::IModalDialog::PanelButton, btn));
    }
}

void ModalDialogFrame::OnResize()
{
    if (scene())
        setGeometry(scene()->sceneRect());
}

void ModalDialogFrame::OnDialogAnimationFinished()
{
    if (dialog_)
        dialog_->OnAnimationFinished();
    emit DialogAnimationFinished();
    closing_ = false;
}

void ModalDialogFrame::StartAnimation(bool show)
{
    auto* group = new QParallelAnimationGroup(this);
    auto* geometry = new QPropertyAnimation(this, "intGeometry", group);
    group->addAnimation(geometry);
    const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
    geometry->setDuration(managers.empty() ? 0 : managers.front()->defaultAnimationPeriod());
    geometry->setEasingCurve(QEasingCurve::Linear);
    const QRectF shown = scene() ? scene()->sceneRect() : QRectF();
    QRectF away = shown;
    away.moveTop(shown.x() + shown.width());
    if (show) {
        geometry->setStartValue(away);
        geometry->setEndValue(shown);
    } else {
        geometry->setStartValue(shown);
        geometry->setEndValue(away);
        connect(group, SIGNAL(finished()), this, SLOT(deleteLater()));
        closing_ = true;
    }
    setVisible(true);
    connect(group, SIGNAL(finished()), this, SLOT(OnDialogAnimationFinished()));
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ModalDialogFrame::sceneEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
        return true;
    default:
        return false;
    }
}

void ModalDialogFrame::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    const qreal width = size().width();
    const qreal height = size().height();
    const qreal panel = controlPanel_->GetHeight();
    qreal top = 0;
    if (caption_) {
        const qreal own = caption_->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)).height();
        caption_->resize(width, own);
        caption_->setPos(0, 0);
        top = own;
    }
    if (QGraphicsWidget* widget = dialog_ ? dialog_->GetWidget() : nullptr) {
        widget->resize(width, std::max<qreal>(0, height - top - panel));
        widget->setPos(0, top);
    }
    controlPanel_->resize(width, panel);
    controlPanel_->setPos(0, height - panel);
}
