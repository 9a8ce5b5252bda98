#include "ui/manager/GlassDlg.h"

#include "core/settings/Theme.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace {

// An item's room in the column: its margins and size.
struct Room
{
    qreal top = 0, bottom = 0;
    QSizeF size;
    qreal Height() const { return top + size.height() + bottom; }
};

Room RoomOf(QGraphicsVortWidget* item, const QSizeF& size)
{
    Room room;
    if (!item)
        return room;
    room.top = item->margins().top();
    room.bottom = item->margins().bottom();
    room.size = size;
    return room;
}

} // namespace

GlassDlgWidget::GlassDlgWidget(const System::UIString& text, const QString& animation, const QString& picture)
{
    if (!picture.isEmpty()) {
        picture_ = new GraphicsImagePrimitive(this);
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(picture_, picture);
    }
    text_ = new GraphicsTextPrimitive(text, this);
    if (!animation.isEmpty()) {
        animation_ = new GraphicsAnimationPrimitive(this);
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(animation_, animation);
    }
    Core::Theme::ApplyWidgetStyle(this, false);
}

QString GlassDlgWidget::fontStyleName() const
{
    return text_ ? text_->fontStyleName() : QString();
}

void GlassDlgWidget::setFontStyleName(const QString& name)
{
    if (text_)
        text_->setFontStyleName(name);
}

void GlassDlgWidget::SetText(const System::UIString& text)
{
    text_->setText(text);
    LayOut();
}

void GlassDlgWidget::SetAnimation(const QString& name)
{
    if (animation_ && !name.isEmpty() && animation_->imageName() == name)
        return;
    if (animation_) {
        animation_->hide();
        System::DisposeGraphicsItem(animation_);
        animation_ = nullptr;
    }
    if (!name.isEmpty()) {
        animation_ = new GraphicsAnimationPrimitive(this);
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(animation_, name);
    }
    LayOut();
}

void GlassDlgWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GlassDlgWidgetBase::resizeEvent(event);
    LayOut();
}

void GlassDlgWidget::LayOut()
{
    const qreal width = size().width();
    const qreal height = size().height();
    const Room picture = RoomOf(picture_, picture_ ? picture_->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)) : QSizeF());
    const Room animation =
        RoomOf(animation_, animation_ ? animation_->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)) : QSizeF());
    const QSizeF textSize(width, text_->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)).height());
    const Room text = RoomOf(text_, textSize);
    const qreal column = picture.Height() + animation.Height() + text.Height();
    qreal y = qRound(qRound(height / 2) - column / 2);
    const std::pair<QGraphicsVortWidget*, const Room*> items[] = {
        {picture_, &picture}, {animation_, &animation}, {text_, &text}};
    for (const auto& item : items) {
        if (!item.first)
            continue;
        const Room& room = *item.second;
        const qreal x = qRound(qRound(width / 2) - room.size.width() / 2);
        item.first->setGeometry(QRectF(x, y + room.top, room.size.width(), room.size.height()));
        y += room.Height();
    }
}

GlassDlg::GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
                   const QString& picture, const System::UIString& leftText, const System::UIString& rightText,
                   bool closeOnLeft, bool closeOnRight)
    : GlassDlg(new GlassDlgWidget(text, animation, picture), caption, leftText, rightText, closeOnLeft, closeOnRight)
{
}

GlassDlg::GlassDlg(GlassDlgWidgetBase* widget, const System::UIString& caption, const System::UIString& leftText,
                   const System::UIString& rightText, bool closeOnLeft, bool closeOnRight)
    : ModalDialogBase(caption, leftText, rightText, closeOnLeft, closeOnRight)
    , widget_(widget)
{
    setObjectName(QStringLiteral("GlassDlg"));
    widget_->setParent(this);
    widget_->setFocusPolicy(Qt::StrongFocus);
    ApplyDialogTheme(this);
}

QString GlassDlg::GetBackgroundName() const
{
    return widget_->property("backgroundName").toString();
}

void GlassDlg::SetBackgroundName(const QString& name)
{
    widget_->setProperty("backgroundName", name);
}

void GlassDlg::OnTextChange(System::UIString txt)
{
    widget_->SetText(txt);
}

void GlassDlg::OnChangeAnimation(QString anim)
{
    widget_->SetAnimation(anim);
}

MessageDlgWidget::MessageDlgWidget(const System::UIString& text1, const System::UIString& text2)
    : GraphicsPanelPrimitive(Qt::Vertical)
{
    for (const auto& entry : {std::make_pair("text1", &text1), std::make_pair("text2", &text2)}) {
        auto* text = new GraphicsTextPrimitive(*entry.second);
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(text, QLatin1String(entry.first));
        AddItem(text, StretchFixed);
    }
    Core::Theme::ApplyWidgetStyle(this, false);
}

MessageDlg::MessageDlg(const System::UIString& caption, const System::UIString& text1, const System::UIString& text2,
                       const System::UIString& leftText, const System::UIString& rightText, bool closeOnLeft,
                       bool closeOnRight)
    : ModalDialogBase(caption, leftText, rightText, closeOnLeft, closeOnRight)
    , widget_(new MessageDlgWidget(text1, text2))
{
    widget_->setParent(this);
    ApplyDialogTheme(this);
}

QString MessageDlg::GetBackgroundName() const
{
    return widget_ ? widget_->property("backgroundName").toString() : QString();
}

void MessageDlg::SetBackgroundName(const QString& name)
{
    if (widget_)
        widget_->setProperty("backgroundName", name);
}
