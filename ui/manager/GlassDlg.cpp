#include "ui/manager/GlassDlg.h"

#include <QGraphicsTextItem>
#include <QGraphicsWidget>
#include <QTextDocument>
#include <QTextOption>

// The text above the animation, both centred and wrapped to the content's width.
class GlassDlgContent : public QGraphicsWidget
{
public:
    GlassDlgContent() : text_(new QGraphicsTextItem(this)), animation_(new QGraphicsTextItem(this))
    {
        for (QGraphicsTextItem* item : {text_, animation_}) {
            QTextOption option = item->document()->defaultTextOption();
            option.setAlignment(Qt::AlignHCenter);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            item->document()->setDefaultTextOption(option);
        }
    }

    QString Text() const { return text_->toPlainText(); }
    void SetText(const QString& text)
    {
        text_->setPlainText(text);
        LayOut();
    }
    void SetAnimation(const QString& text, bool visible)
    {
        animation_->setPlainText(text);
        animation_->setVisible(visible);
        LayOut();
    }
    QGraphicsTextItem* AnimationItem() const { return animation_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override
    {
        QGraphicsWidget::resizeEvent(event);
        LayOut();
    }
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override
    {
        if (which == Qt::MinimumSize || which == Qt::PreferredSize) {
            const qreal height = text_->boundingRect().height()
                                 + (animation_->isVisible() ? animation_->boundingRect().height() : 0);
            return QSizeF(which == Qt::MinimumSize ? 0 : 300, height);
        }
        return QGraphicsWidget::sizeHint(which, constraint);
    }

private:
    void LayOut()
    {
        const qreal width = size().width() > 0 ? size().width() : 300;
        text_->setTextWidth(width);
        animation_->setTextWidth(width);
        text_->setPos(0, 0);
        animation_->setPos(0, text_->boundingRect().height());
        updateGeometry();
    }

    QGraphicsTextItem* text_;        // child item
    QGraphicsTextItem* animation_;   // child item
};

GlassDlg::GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
                   const QString& secondName, const System::UIString& leftText, const System::UIString& rightText,
                   int leftCloses, int rightCloses)
    : ModalDialogBase(caption, leftText, rightText, leftCloses != 0, rightCloses != 0),
      content_(new GlassDlgContent)
{
    setObjectName(QStringLiteral("GlassDlg"));
    content_->setParent(this);
    content_->setObjectName(QStringLiteral("GlassDlg_content"));
    content_->AnimationItem()->setObjectName(secondName.isEmpty() ? QStringLiteral("animation") : secondName);
    content_->SetText(text.toString());
    ApplyDialogTheme(this);
    OnChangeAnimation(animation);
}

GlassDlg::~GlassDlg() = default;

QGraphicsWidget* GlassDlg::GetWidget()
{
    return content_;
}

QString GlassDlg::Caption() const
{
    return GetCaption().toString();
}

QString GlassDlg::Text() const
{
    return content_ ? content_->Text() : QString();
}

void GlassDlg::OnTextChange(System::UIString text)
{
    if (content_)
        content_->SetText(text.toString());
}

void GlassDlg::OnChangeAnimation(QString name)
{
    animation_ = name;
    // The loading animation is a running ellipsis; other names show nothing here.
    if (content_)
        content_->SetAnimation(name == LoadingAnimation() ? QStringLiteral("...") : QString(), !name.isEmpty());
}
