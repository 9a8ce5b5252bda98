#include "ui/manager/ModalDialogFrame.h"

#include "ui/manager/ModalDialogBase.h"

#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

constexpr qreal kPadding = 12;
constexpr qreal kBarHeight = 56;

// One button of the bar: a framed text that reports a release inside it.
class FrameButton : public QGraphicsWidget
{
public:
    FrameButton(QGraphicsItem* parent, std::function<void()> onClick) : QGraphicsWidget(parent), onClick_(std::move(onClick))
    {
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    void SetText(const QString& text)
    {
        text_ = text;
        update();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(QColor(200, 200, 200));
        painter->setBrush(QColor(60, 60, 60));
        painter->drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
        painter->setPen(Qt::white);
        painter->drawText(rect(), Qt::AlignCenter, text_);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (rect().contains(event->pos()) && onClick_)
            onClick_();
    }

private:
    std::function<void()> onClick_;
    QString text_;
};

} // namespace

ModalDialogFrame::ModalDialogFrame(ModalDialogBase* dialog, QGraphicsWidget* content)
    : dialog_(dialog), content_(content)
{
    setObjectName(QStringLiteral("ModalDialogFrame"));
    caption_ = new QGraphicsSimpleTextItem(this);
    caption_->setBrush(Qt::white);
    const System::IModalDialog::PanelButton kinds[2] = {System::IModalDialog::LeftButton,
                                                         System::IModalDialog::RightButton};
    for (int i = 0; i < 2; ++i) {
        const System::IModalDialog::PanelButton kind = kinds[i];
        buttons_[i] = new FrameButton(this, [this, kind] {
            if (dialog_ && !closed_)
                emit dialog_->SignalButtonClicked(dialog_.data(), kind);
        });
    }
    if (content_)
        content_->setParentItem(this);
    Refresh();
}

QGraphicsWidget* ModalDialogFrame::Button(System::IModalDialog::PanelButton button) const
{
    QGraphicsWidget* shown = buttons_[button == System::IModalDialog::LeftButton ? 0 : 1];
    return shown->isVisibleTo(this) ? shown : nullptr;
}

void ModalDialogFrame::Refresh()
{
    if (!dialog_)
        return;
    caption_->setText(dialog_->GetCaption().toString());
    for (int i = 0; i < 2; ++i) {
        const QString text = dialog_->GetButtonText(i).toString();
        static_cast<FrameButton*>(buttons_[i])->SetText(text);
        buttons_[i]->setVisible(!text.isEmpty());
        buttons_[i]->setEnabled(dialog_->IsButtonEnabled(i));
    }
    LayOut();
}

void ModalDialogFrame::NotifyClosed()
{
    if (closed_)
        return;
    closed_ = true;
    setVisible(false);
    emit SignalDialogClosed();
}

void ModalDialogFrame::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayOut();
}

void ModalDialogFrame::LayOut()
{
    const QSizeF area = size();
    const qreal captionHeight = QFontMetrics(caption_->font()).height() + kPadding;
    caption_->setPos(kPadding, kPadding / 2);
    const qreal barTop = std::max<qreal>(captionHeight, area.height() - kBarHeight);
    if (content_)
        content_->setGeometry(QRectF(kPadding, captionHeight, std::max<qreal>(0, area.width() - 2 * kPadding),
                                     std::max<qreal>(0, barTop - captionHeight)));
    int shown = 0;
    for (QGraphicsWidget* button : buttons_)
        shown += button->isVisible() ? 1 : 0;
    const qreal width = shown ? (area.width() - kPadding * (shown + 1)) / shown : 0;
    qreal left = kPadding;
    for (QGraphicsWidget* button : buttons_) {
        if (!button->isVisible())
            continue;
        button->setGeometry(QRectF(left, barTop + 4, std::max<qreal>(0, width), kBarHeight - 8));
        left += width + kPadding;
    }
}

void ModalDialogFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(30, 30, 30, 240));
    painter->drawRoundedRect(rect(), 10, 10);
}
